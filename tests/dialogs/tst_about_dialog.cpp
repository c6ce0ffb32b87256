/*
 * Opens the About dialog over a running game, reads its texts and closes it in one of three ways.
 * OpenAbout() blocks while the dialog is open, so the OnModal object has to be armed first and
 * does its work from inside that call.
 */
#include "dialog_fixture.h"

#include "catalogue/game_ids.h"
#include "dialogs/about_dialog.h"
#include "dialogs/dialogs.h"
#include "test_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestAboutDialog : public QObject {
    Q_OBJECT
private slots:
    // frmAbout: "Tavrenne" as plain text; OK, Enter and Esc each close it,
    // and the game in progress goes on untouched.
    void showsNameAndCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << QStringLiteral("OK");
        QTest::newRow("Enter") << QStringLiteral("Enter");
        QTest::newRow("Esc") << QStringLiteral("Esc");
    }
    void showsNameAndCloses()
    {
        QFETCH(QString, how);
        DialogFixture f;
        mGen::StartGame(GameID::Spider, GameNumberValue(5.0));
        QString title, name;
        Qt::TextFormat format = Qt::AutoText;
        OnModal act([&](QWidget* modal) {
            auto* about = qobject_cast<frmAbout*>(modal);
            // Some other modal window is closed too, or OpenAbout() would not return; the title
            // then stays empty and the comparison below fails.
            if (!about) {
                modal->close();
                return;
            }
            // Copied out now, because the dialog is expected to be gone once OpenAbout() returns.
            title = about->windowTitle();
            name = about->Label1->text();
            format = about->Label1->textFormat();
            if (how == QLatin1String("OK"))
                QTest::mouseClick(about->cmdOK, Qt::LeftButton);
            else
                QTest::keyClick(about, how == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        });
        Dialogs::OpenAbout(nullptr);
        QVERIFY(act.ran());
        QCOMPARE(title, QStringLiteral("About Tavrenne"));
        QCOMPARE(name, QStringLiteral("Tavrenne"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        // The one title comes from StartGame(); a second would mean the dialog had started or
        // renamed a game.
        QCOMPARE(f.hooks.titles.size(), 1);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmAbout*>(w));
    }
};

TAVRENNE_TEST(TestAboutDialog)
#include "tst_about_dialog.moc"

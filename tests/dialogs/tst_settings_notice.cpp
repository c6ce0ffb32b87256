#include "dialogs/settings_notice.h"

#include "play_fixture.h"
#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "app/main_window.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

// The notices open, as "title|text|buttons|owner", with whether they show
// plain text and no icon.
QStringList openNotices()
{
    QStringList seen;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible())
            continue;
        const bool plain = box->textFormat() == Qt::PlainText && box->icon() == QMessageBox::NoIcon;
        seen << QStringLiteral("%1|%2|%3|%4%5")
                    .arg(box->windowTitle(), box->text(),
                         box->buttons().size() == 1 && box->button(QMessageBox::Ok) ? QStringLiteral("OK")
                                                                                     : QStringLiteral("other buttons"),
                         box->parentWidget() ? box->parentWidget()->metaObject()->className() : "none",
                         plain ? "" : " (rich text or an icon)");
    }
    return seen;
}

void closeNotices()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w))
            delete box;
}

// A folder where the store's lock file goes: no write can take the lock.
bool blockLock()
{
    return QDir().mkpath(cRegistry::StorePath() + QStringLiteral(".lock"));
}

const QRegularExpression Unsaved(QStringLiteral("^settings: cannot write "));

} // namespace

class TestSettingsNotice : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        closeNotices();
        InstallCannotSaveNotice({});
    }

    // The notice names the file, in plain text: a path is user text.
    void text()
    {
        QCOMPARE(SettingsNotice::Text(QStringLiteral("/home/<b>kim</b>/.config/Tavrenne/Tavrenne.conf")),
                 QStringLiteral("Settings cannot be saved to the file\n/home/<b>kim</b>/.config/Tavrenne/Tavrenne.conf\n\n"
                                "Changes made from now on last only until Tavrenne is closed."));
    }

    // The write that fails does not wait for the player; the notice opens
    // from the event loop, once however many writes fail.
    void shownOnceWithoutBlocking()
    {
        SettingsSandbox sandbox;
        QWidget owner;
        owner.show();
        SettingsNotice::Install(&owner);
        QVERIFY(blockLock());
        QTest::ignoreMessage(QtWarningMsg, Unsaved);
        Registry.SetColorIndex(5);
        QCOMPARE(openNotices(), QStringList{});
        QCoreApplication::processEvents();
        const QString expected = QStringLiteral("Tavrenne|%1|OK|QWidget").arg(SettingsNotice::Text(cRegistry::StorePath()));
        QCOMPARE(openNotices(), QStringList{expected});
        QTest::ignoreMessage(QtWarningMsg, Unsaved);
        Registry.SetColorIndex(6);
        QCoreApplication::processEvents();
        QCOMPARE(openNotices(), QStringList{expected});
        QCOMPARE(Registry.ColorIndex(), 6);
    }

    // frmMain::Load installs the notice before it makes sure a player
    // exists: a store that cannot be saved from the start is told, and the
    // default player stays in memory.
    void mainWindowLoadTells()
    {
        PlayFixture play;
        SettingsSandbox sandbox;
        SettingsSandbox::writeText(QStringLiteral("Data"), QStringLiteral("ColorIndex"), QStringLiteral("9"));
        const QString file = cRegistry::StorePath();
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();
        QVERIFY(blockLock());
        QTest::ignoreMessage(QtWarningMsg, Unsaved);
        {
            frmMain window;
            window.Load();
            QCOMPARE(Registry.GetPlayerName(1), QStringLiteral("Player 1"));
            QCoreApplication::processEvents();
            QCOMPARE(openNotices(), QStringList{QStringLiteral("Tavrenne|%1|OK|frmMain").arg(SettingsNotice::Text(file))});
            closeNotices();
            // Deleting one dialog can delete another: hold them by QPointer.
            QList<QPointer<QWidget>> dialogs;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &window && w->inherits("QDialog"))
                    dialogs.append(w);
            for (const QPointer<QWidget>& w : dialogs)
                delete w.data();
        }
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), before);
    }
};

TAVRENNE_TEST(TestSettingsNotice)
#include "tst_settings_notice.moc"

/*
 * Tests the dialog that takes a typed game number and deals the last game type with it. Some tests
 * build frmChooseGame themselves and press Select through PressSelect(), which also answers the
 * message box of a refused number; closing() goes through Dialogs::OpenChooseGame() and acts on
 * the dialog while that call blocks. Results are read from the shared game state in mGen and
 * CurGame, the window titles kept by the fixture's hooks, and the table layout. The type to deal
 * comes from Registry, so it is set, or a game is started, before Select is pressed.
 */
#include "dialog_fixture.h"

#include "arranged_table.h"
#include "catalogue/game_ids.h"
#include "dialogs/choose_game_dialog.h"
#include "dialogs/dialogs.h"
#include "player_counts.h"
#include "records/settings_store.h"
#include "test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

using GameID::SeeSawSpider;  // deals its tableau in a random pattern
using GameID::Spider;

// The defaults describe the case where no message box opened, so an accepted number gives back
// shown = false.
struct Refusal {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Presses Select (or types Enter) and, when a refusal opens, notes it and
// closes it with its OK button.
Refusal PressSelect(frmChooseGame& dialog, bool byEnter = false)
{
    Refusal seen;
    // Armed before the press, because a message box runs its own event loop inside the click and
    // the code after the click waits until it closes. When no box opens, the timer goes away with
    // this object on return.
    OnModal answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // An unexpected modal window is closed so the test cannot hang; it is not counted as a
        // refusal.
        if (!box) {
            modal->close();
            return;
        }
        seen = {true, box->windowTitle(), box->text(), box->icon(), box->textFormat()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    if (byEnter)
        QTest::keyClick(dialog.Text1, Qt::Key_Return);
    else
        QTest::mouseClick(dialog.cmdSelect, Qt::LeftButton);
    return seen;
}

// Focus checks such as hasFocus() need an active window, so this waits for activation. A failure
// only warns, since not each caller depends on it.
void ShowAndWait(QWidget& w)
{
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("the number dialog was not activated");
}

} // namespace

class TestChooseGameDialog : public QObject {
    Q_OBJECT
private slots:
    // Opened with a new number, all of it selected so that typing replaces it.
    void preset()
    {
        DialogFixture f;
        frmChooseGame dialog(nullptr);
        ShowAndWait(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select a Game Number"));
        // Equal limits mean that the window cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QCOMPARE(dialog.Label1->text(),
                 QStringLiteral("Select a Game Number between\n0 and 999,999,999,999,999"));
        QVERIFY(dialog.cmdSelect->isDefault());
        const QString preset = dialog.Text1->text();
        // One to 15 digits, with no sign, separator or point.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{1,15}$")).match(preset).hasMatch(), qPrintable(preset));
        QCOMPARE(dialog.Text1->selectedText(), preset);
        QVERIFY(dialog.Text1->hasFocus());
        // Typing works on the selection: had the preset not been selected, the box would hold its
        // digits as well as 42.
        QTest::keyClicks(dialog.Text1, QStringLiteral("42"));
        QCOMPARE(dialog.Text1->text(), QStringLiteral("42"));
    }

    // Accepted texts deal the last type with the text as typed (the title
    // shows it) and the number it reads as; refused ones are reported and
    // leave "0" in the box, with the focus, and no game started.
    void numbers_data()
    {
        // Both ends of the range named in the message are refused: 0 and 999999999999999 fail,
        // while 0.5 and 999999999999998 pass. One plus sign, one decimal point, leading zeros and
        // outer blanks are allowed. Refused rows carry 0.0 as a filler, which numbers() does not
        // compare.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::newRow("1") << QStringLiteral("1") << true << 1.0;
        QTest::newRow("999999999999998") << QStringLiteral("999999999999998") << true << 999999999999998.0;
        QTest::newRow("12.5") << QStringLiteral("12.5") << true << 12.5;
        QTest::newRow("0012") << QStringLiteral("0012") << true << 12.0;
        QTest::newRow("blanks around") << QStringLiteral("  42\t") << true << 42.0;
        QTest::newRow("a plus sign") << QStringLiteral("+7") << true << 7.0;
        QTest::newRow("a point at the end") << QStringLiteral("8.") << true << 8.0;
        QTest::newRow("a point at the start") << QStringLiteral(".5") << true << 0.5;
        QTest::newRow("0") << QStringLiteral("0") << false << 0.0;
        QTest::newRow("0.0") << QStringLiteral("0.0") << false << 0.0;
        QTest::newRow("999999999999999") << QStringLiteral("999999999999999") << false << 0.0;
        QTest::newRow("above the range") << QStringLiteral("1000000000000000") << false << 0.0;
        QTest::newRow("-5") << QStringLiteral("-5") << false << 0.0;
        QTest::newRow("abc") << QStringLiteral("abc") << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("blanks only") << QStringLiteral("   ") << false << 0.0;
        QTest::newRow("a point only") << QStringLiteral(".") << false << 0.0;
        // From here on come forms that a general number parser might take, such as exponents,
        // hexadecimal, separators and nan; here they are refused.
        QTest::newRow("exponent") << QStringLiteral("1e3") << false << 0.0;
        QTest::newRow("hexadecimal") << QStringLiteral("0x10") << false << 0.0;
        QTest::newRow("thousands separator") << QStringLiteral("1,000") << false << 0.0;
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << false << 0.0;
        QTest::newRow("blank inside") << QStringLiteral("1 000") << false << 0.0;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << false << 0.0;
        QTest::newRow("two signs") << QStringLiteral("+-5") << false << 0.0;
        QTest::newRow("nan") << QStringLiteral("nan") << false << 0.0;
        QTest::newRow("inf") << QStringLiteral("inf") << false << 0.0;
        QTest::newRow("other digits") << QStringLiteral("\u0661\u0662") << false << 0.0;
        QTest::newRow("markup") << QStringLiteral("<b>5</b>") << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        DialogFixture f;
        // The dialog offers no choice of game type, so this decides what an accepted number deals.
        Registry.SetLastGameID(Spider);
        frmChooseGame dialog(nullptr);
        ShowAndWait(dialog);
        dialog.Text1->setText(typed);
        dialog.cmdCancel->setFocus();  // tabbed away from the box
        const Refusal refusal = PressSelect(dialog);

        QCOMPARE(refusal.shown, !accepted);
        if (accepted) {
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(mGen::GameInProgress, int16_t(-1));
            QCOMPARE(CurGame.Name(), QStringLiteral("Spider"));
            QVERIFY(mGen::GameNumber.IsText());
            // The text is kept exactly as typed, outer blanks included: "  42\t" stays that way
            // here and in the title, while the value is 42.
            QCOMPARE(mGen::GameNumber.Text(), typed);
            QCOMPARE(mGen::GameNumber.Value(), value);
            // Comparing the whole list also proves that the title was set just once.
            QCOMPARE(f.hooks.titles, QStringList{QStringLiteral("Tavrenne [Spider] [Player 1] [%1]").arg(typed)});
            return;
        }
        QCOMPARE(refusal.title, QStringLiteral("Tavrenne"));
        QCOMPARE(refusal.text, QStringLiteral("Please Enter a valid number between 0 and 999,999,999,999,999"));
        QCOMPARE(refusal.icon, QMessageBox::Information);
        QCOMPARE(refusal.format, Qt::PlainText);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Text1->text(), QStringLiteral("0"));
        // focusWidget() names the child that holds the focus within the dialog even if the window
        // itself is not active after the message box closed.
        QCOMPARE(dialog.focusWidget(), dialog.Text1);
        // 0 means that no game is running, -1 that one is.
        QCOMPARE(mGen::GameInProgress, int16_t(0));
        QVERIFY(f.hooks.titles.isEmpty());

        // The "0" left in the box is itself refused.
        QVERIFY(PressSelect(dialog).shown);
        QCOMPARE(dialog.Text1->text(), QStringLiteral("0"));
    }

    // A typed number deals what the same number drawn deals.
    void typedNumberDealsItsValue()
    {
        DialogFixture f;
        // This type is used because its pattern depends on the number, so equal layouts show that
        // "0012" was read as 12. The layout is noted before EndGame(), and ending the game lets
        // the dialog start from an idle table.
        mGen::StartGame(SeeSawSpider, GameNumberValue(12.0));
        const QStringList drawn = arranged::Layout();
        mGen::EndGame(0);

        Registry.SetLastGameID(SeeSawSpider);
        frmChooseGame dialog(nullptr);
        ShowAndWait(dialog);
        dialog.Text1->setText(QStringLiteral("0012"));
        QVERIFY(!PressSelect(dialog).shown);
        QCOMPARE(arranged::Layout(), drawn);
        QCOMPARE(mGen::GameNumber.Text(), QStringLiteral("0012"));
    }

    // Select (button or Enter) starts the typed number, ending a game in
    // progress as lost; Cancel (button, Esc or the close box) changes nothing.
    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("starts");
        QTest::newRow("Select") << QStringLiteral("Select") << true;
        QTest::newRow("Enter") << QStringLiteral("Enter") << true;
        QTest::newRow("Cancel") << QStringLiteral("Cancel") << false;
        QTest::newRow("Esc") << QStringLiteral("Esc") << false;
        QTest::newRow("close box") << QStringLiteral("close") << false;
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(bool, starts);
        DialogFixture f;
        mGen::StartGame(Spider, GameNumberValue(5.0));
        const QStringList deal = arranged::Layout();

        // act.ran() would be true for whichever modal window came up; this records that it was the
        // number dialog.
        bool opened = false;
        OnModal act([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmChooseGame*>(modal);
            opened = dialog != nullptr;
            if (!dialog) {
                modal->close();
                return;
            }
            // Typed in each case, also before a cancel, so the Cancel rows prove that a typed
            // number is dropped.
            dialog->Text1->setText(QStringLiteral("777"));
            if (how == QLatin1String("Select"))
                QTest::mouseClick(dialog->cmdSelect, Qt::LeftButton);
            else if (how == QLatin1String("Enter"))
                QTest::keyClick(dialog->Text1, Qt::Key_Return);
            else if (how == QLatin1String("Cancel"))
                QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
            else if (how == QLatin1String("Esc"))
                QTest::keyClick(dialog->Text1, Qt::Key_Escape);
            else
                dialog->close();
        });
        Dialogs::OpenChooseGame(nullptr);
        QVERIFY(opened);

        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        // Player 1 gets one counted game when the running one is ended by the new deal; the new
        // game itself is not counted yet.
        QCOMPARE(countsOf(1).games, starts ? 1 : 0);
        // After a cancel the number is still the 5.0 the first game was started with, which reads
        // as "5".
        QCOMPARE(mGen::GameNumber.Text(), starts ? QStringLiteral("777") : QStringLiteral("5"));
        // One title comes from the StartGame() above and a second from the new deal.
        QCOMPARE(f.hooks.titles.size(), starts ? 2 : 1);
        if (!starts)
            QCOMPARE(arranged::Layout(), deal);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<frmChooseGame*>(w));
    }
};

TAVRENNE_TEST(TestChooseGameDialog)
#include "tst_choose_game_dialog.moc"

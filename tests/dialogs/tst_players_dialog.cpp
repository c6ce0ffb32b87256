/*
 * Drives the real Players dialog through New, Edit, Delete and Close and compares three things:
 * the modal boxes it opens, the rows it lists and the player slots it leaves in the settings. A
 * test stores slots from short strings, opens the dialog and performs a click inside answerBoxes,
 * which answers the boxes from a timer while the click is still blocked in them. The stored slots
 * are then read back in the same string form, so expectations are plain text. Slots, current
 * player and ID draw are shared state reached through Registry and mPlayers, which is why a
 * Fixture has to exist before players are stored or a dialog is built. Changes by a second program
 * instance come from a child process working on the same settings folder.
 */
#include "dialogs/players_dialog.h"

#include "play_fixture.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "test_registry.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <set>

namespace {

// Marks an answer as a dismissal instead of text to type. It is compared as an ordinary string, so
// no test can use this exact text as a player name.
const QString Cancel = QStringLiteral("<cancel>");

// Stores players given as "slot:name:uid:games:wins:score:moves"; an empty
// name leaves the slot free with its ID and numbers.
void storePlayers(const QStringList& players)
{
    // The colon is the separator, so a name given here must not contain one, and all seven fields
    // must be present because they are read by index. Slots that are not listed keep what they
    // hold.
    for (const QString& p : players) {
        const QStringList f = p.split(u':');
        const auto slot = PlayerSlot(f[0].toInt());
        Registry.SetPlayerName(slot, f[1]);
        Registry.SetPlayerUID(slot, int16_t(f[2].toInt()));
        Registry.SetPlayerGames(slot, int16_t(f[3].toInt()));
        Registry.SetPlayerWin(slot, int16_t(f[4].toInt()));
        Registry.SetPlayerScore(slot, f[5].toInt());
        Registry.SetPlayerMoves(slot, f[6].toInt());
    }
}

// Every slot as it is stored, in the same form.
QStringList stored()
{
    // The list covers used and free slots alike, in slot order, so callers find slot n at index n
    // - 1; a test for slot 3 reads stored()[2].
    QStringList all;
    for (PlayerSlot s = FirstPlayerSlot; s <= LastPlayerSlot; ++s)
        all << QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                     .arg(s)
                     .arg(Registry.GetPlayerName(s))
                     .arg(Registry.GetPlayerUID(s))
                     .arg(Registry.GetPlayerGames(s))
                     .arg(Registry.GetPlayerWin(s))
                     .arg(Registry.GetPlayerScore(s))
                     .arg(Registry.GetPlayerMoves(s));
    return all;
}

// The rows as "name|id|slot", a "*" after the selected one.
QStringList rowsOf(const frmPlayers& d)
{
    // The selection mark follows the slot number directly, as in "Ann|100|1*". Whoever takes the
    // third field as a number has to remove the star first; the first two fields are never
    // affected by it.
    QStringList rows;
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = d.ListView1->topLevelItem(i);
        rows << r->text(0) + u'|' + r->text(1) + u'|' + QString::number(r->data(0, frmPlayers::SlotRole).toInt())
                    + (r->isSelected() ? QStringLiteral("*") : QString());
    }
    return rows;
}

// Answers, in turn, the modal boxes that `action` opens (running
// `whileFirstBoxOpen` before the first answer) and returns what each showed:
// "input|title|prompt|preset" or "box|title|text|buttons". An answer is a
// text to type and accept, Cancel, or the button to press.
QStringList answerBoxes(const QStringList& answers, const std::function<void()>& action,
                        const std::function<void()>& whileFirstBoxOpen = {})
{
    QStringList seen;
    int next = 0;
    // Declared before it is assigned because the lambda calls itself through this variable to arm
    // the next answer.
    std::function<void()> arm;
    arm = [&] {
        // A modal box blocks its caller in a nested event loop. The zero timer fires inside that
        // loop, which is the only chance to act on the box before the click returns.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Runs when the dialog has already opened its first box but has no answer yet, so a
            // change made here falls between the dialog's check before the box and its work after
            // it.
            if (next == 0 && whileFirstBoxOpen)
                whileFirstBoxOpen();
            // A box beyond the given answers is cancelled, not left open. The test then fails on
            // the longer list of boxes and does not hang.
            const QString answer = next < answers.size() ? answers[next] : Cancel;
            ++next;
            if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                // Recorded before the answer is typed, so the last field is the text the dialog
                // preset and not the answer.
                seen << QStringLiteral("input|%1|%2|%3").arg(input->windowTitle(), input->labelText(), input->textValue());
                if (answer == Cancel) {
                    input->reject();
                } else {
                    input->setTextValue(answer);
                    input->accept();
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The order of this table decides the order of the names in the result, so "Yes
                // No" says nothing about how the buttons are placed on the screen.
                const std::pair<QMessageBox::StandardButton, QString> kinds[] = {
                    {QMessageBox::Yes, QStringLiteral("Yes")},
                    {QMessageBox::No, QStringLiteral("No")},
                    {QMessageBox::Ok, QStringLiteral("OK")}};
                QStringList buttons;
                for (const auto& [kind, name] : kinds)
                    if (box->button(kind))
                        buttons << name;
                // A plain box adds nothing to the record; any other gets a remark appended, which
                // makes the comparison with notice() or Question fail. Comparing the two counts
                // reveals a button outside the three kinds.
                const bool plain = box->icon() == QMessageBox::NoIcon && box->textFormat() == Qt::PlainText
                                   && box->buttons().size() == buttons.size();
                seen << QStringLiteral("box|%1|%2|%3%4")
                            .arg(box->windowTitle(), box->text(), buttons.join(u' '),
                                 plain ? QString() : QStringLiteral(" (an icon, rich text or another button)"));
                // An answer that names no button of this box presses nothing. For example, "Kim"
                // given to the notice about ten players matches neither Yes, No nor OK.
                for (const auto& [kind, name] : kinds)
                    if (name == answer && box->button(kind))
                        box->button(kind)->click();
                // Still visible means that no button was pressed, so the box is dismissed here;
                // otherwise its event loop would never end.
                if (box->isVisible())
                    box->reject();
            } else {
                // Any other modal widget is recorded by class name and closed, so that it shows up
                // in the comparison instead of blocking the run.
                seen << QStringLiteral("unknown %1").arg(modal->metaObject()->className());
                modal->close();
            }
            // Armed again while the answered box is still unwinding, so a second box opened by the
            // same action, such as "Player Exists !" after the prompt, finds a timer waiting. The
            // chain ends at the first firing that sees no modal widget.
            arm();
        });
    };
    arm();
    // Returns only after the boxes it opened are closed. The timer left over afterwards refers to
    // this function's local variables, so it has to fire in the processEvents call below, before
    // they go out of scope.
    action();
    QCoreApplication::processEvents();  // the last armed answer finds no box
    return seen;
}

// Builds the record that answerBoxes makes for New's input box; an empty preset leaves the text
// after the last bar empty.
QString prompt(const QString& preset = QString())
{
    return QStringLiteral("input|Tavrenne|Enter Player Name :|") + preset;
}
QString notice(const QString& text) { return QStringLiteral("box|Tavrenne|%1|OK").arg(text); }
const QString Question = QStringLiteral("box|Tavrenne|Are you sure you want to delete this player|Yes No");

// Selects through a real click, so the dialog's own selection handling runs. The dialog must be
// shown and the row inside the visible part of the list, because nothing is scrolled. QFAIL leaves
// only this helper, with the failure recorded.
void selectSlot(frmPlayers& d, PlayerSlot slot)
{
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = d.ListView1->topLevelItem(i);
        if (row->data(0, frmPlayers::SlotRole).toInt() == slot) {
            QTest::mouseClick(d.ListView1->viewport(), Qt::LeftButton, {}, d.ListView1->visualItemRect(row).center());
            return;
        }
    }
    QFAIL("no row for the slot");
}

// Another instance of the program on the same settings file changes player
// slots, each "slot:name:id" one change (an empty name frees the slot).
bool otherInstanceChanges(const QString& folder, const QStringList& changes)
{
    // Waiting blocks without running this process's event loop, so the open dialog handles no
    // events while the child writes. The result is true only after a normal exit with code 0
    // within 30 seconds.
    QProcess child;
    child.start(QStringLiteral(TAVRENNE_SETTINGS_CHILD), QStringList{folder, QStringLiteral("players")} + changes);
    return child.waitForFinished(30000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

const QString Changed = QStringLiteral(
    "box|Tavrenne|This player was changed in another window of Tavrenne. The list shows the players as they are now.|OK");

// The ID draw is global, and playerId installs one that refers to its own local variables.
// Resetting it at both ends keeps such a function from reaching another test. Tests declare the
// dialog after the fixture, so the dialog is destroyed first, while the settings sandbox still
// exists.
struct Fixture {
    Fixture() { mPlayers::SetIdDraw({}); }
    ~Fixture() { mPlayers::SetIdDraw({}); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    PlayFixture play;
    SettingsSandbox sandbox;
};

// Her numbers are all different from zero, so a comparison of the stored slots notices if an
// action wrongly resets them.
const QStringList Ann{"1:Ann:100:3:2:40:50"};

QStringList tenPlayers()
{
    // Slot 3 becomes "3:P3:33:0:0:0:0". The IDs 11 to 110 are distinct, and no slot stays free.
    QStringList players;
    for (int s = 1; s <= 10; ++s)
        players << QStringLiteral("%1:P%1:%2:0:0:0:0").arg(s).arg(s * 11);
    return players;
}

} // namespace

class TestPlayersDialog : public QObject {
    Q_OBJECT
private slots:
    // New: the notices and the prompt, and where the new player goes.
    void newPlayer_data()
    {
        // The expected boxes are listed in the order they open, so a row with a prompt and then a
        // notice also fixes that the name is checked after it was typed.
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("newSlot");  // 0: nothing changes

        QTest::newRow("ten players: refused before the prompt")
            << tenPlayers() << "Kim" << QStringList{notice("Maximum 10 Players Only!")} << 0;
        QTest::newRow("prompt cancelled") << Ann << Cancel << QStringList{prompt()} << 0;
        QTest::newRow("nothing typed") << Ann << "" << QStringList{prompt()} << 0;
        // Only the empty text is refused: a name of blanks is a player.
        QTest::newRow("blanks only") << Ann << "   " << QStringList{prompt()} << 2;
        // Names are compared exactly: "Ann" is refused here, while "ann" and " Ann" in the next
        // two rows count as new players.
        QTest::newRow("a name that a slot holds") << Ann << "Ann" << QStringList{prompt(), notice("Player Exists !")} << 0;
        QTest::newRow("differs only in case") << Ann << "ann" << QStringList{prompt()} << 2;
        QTest::newRow("a leading blank") << Ann << " Ann" << QStringList{prompt()} << 2;
        QTest::newRow("a very long name") << Ann << QString(5000, u'x') << QStringList{prompt()} << 2;
        QTest::newRow("the lowest free slot, its old numbers zeroed")
            << QStringList{"1:Ann:100:3:2:40:50", "2:Bob:7:1:1:1:1", "3::4242:9:9:99:999", "4:Cy:8:0:0:0:0"} << "Eve"
            << QStringList{prompt()} << 3;
    }
    void newPlayer()
    {
        QFETCH(QStringList, players);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(int, newSlot);
        Fixture f;
        storePlayers(players);
        // Both snapshots are taken before the click, since New overwrites the ID and numbers of
        // the slot it fills. The set includes IDs left in free slots, such as 4242 in slot 3.
        const QStringList before = stored();
        std::set<int> ids;
        for (PlayerSlot s = FirstPlayerSlot; s <= LastPlayerSlot; ++s)
            ids.insert(Registry.GetPlayerUID(s));
        frmPlayers d;
        d.show();

        QCOMPARE(answerBoxes({typed}, [&] { QTest::mouseClick(d.cmdAdd, Qt::LeftButton); }), boxes);

        // A refused or cancelled New must leave every slot as it was, and the list must still have
        // one row for each player.
        if (newSlot == 0) {
            QCOMPARE(stored(), before);
            QCOMPARE(d.ListView1->topLevelItemCount(), int(mScore::PlayerCount()));
            return;
        }
        const auto slot = PlayerSlot(newSlot);
        // The ID is drawn at random, so it is read back and put into the expected line; its range
        // and its novelty are checked separately, as that comparison cannot prove them.
        const int16_t id = Registry.GetPlayerUID(slot);
        QVERIFY(id >= 1 && id <= 10000);
        QVERIFY2(!ids.count(id), "the new ID is one that a slot held");
        QStringList expected = before;
        expected[newSlot - 1] = QStringLiteral("%1:%2:%3:0:0:0:0").arg(newSlot).arg(typed).arg(id);
        QCOMPARE(stored(), expected);
        // The expected row carries no star, so this also requires that the new player's row is not
        // selected.
        QVERIFY(rowsOf(d).contains(QStringLiteral("%1|%2|%3").arg(typed).arg(id).arg(newSlot)));
    }

    // New draws again while the ID is held by any slot, a freed slot's old
    // ID too; draws 0 and just under 1 map to IDs 1 and 10000.
    void playerId_data()
    {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<int>("id");
        // (id - 0.5) / 10000 draws id.
        const auto r = [](int id) { return (id - 0.5) / 10000.0; };
        // The 10000 IDs share the range 0 to 1 evenly, so 5001 covers 0.5 up to 0.5001. r(5001) is
        // 0.50005, the middle of that stretch, where rounding cannot shift it to a neighbour.
        QTest::newRow("a free ID at once") << QList<double>{r(5001)} << 5001;
        // 4242 is left over in the free slot 2 and 100 belongs to Ann, so both are passed over and
        // the third draw gives 777.
        QTest::newRow("a stale ID, a used ID, then a free one") << QList<double>{r(4242), r(100), r(777)} << 777;
        QTest::newRow("0 gives 1") << QList<double>{0.0} << 1;
        // nextafter gives the largest double below 1, which must still map to 10000 and not to
        // 10001.
        QTest::newRow("just below 1 gives 10000") << QList<double>{std::nextafter(1.0, 0.0)} << 10000;
    }
    void playerId()
    {
        QFETCH(QList<double>, draws);
        QFETCH(int, id);
        Fixture f;
        storePlayers({"1:Ann:100:0:0:0:0", "2::4242:5:5:5:5", "3:Bob:7:0:0:0:0"});
        qsizetype used = 0;
        // Installed after the fixture, whose constructor clears the draw. Once the listed draws
        // are used up it returns 0.5, so a dialog that asks for more still gets a valid number.
        mPlayers::SetIdDraw([&] { return used < draws.size() ? draws[used++] : 0.5; });
        frmPlayers d;
        d.show();
        answerBoxes({"Cy"}, [&] { QTest::mouseClick(d.cmdAdd, Qt::LeftButton); });
        QCOMPARE(Registry.GetPlayerName(2), QStringLiteral("Cy"));
        QCOMPARE(Registry.GetPlayerUID(2), int16_t(id));
        // Equality shows that the dialog went through the whole list: one draw for each ID it
        // passed over and one for the ID it kept.
        QCOMPARE(used, draws.size());
    }

    // Delete: the last player stays, whatever its slot; the question; the
    // current player after the deletion is a used slot.
    void deletePlayer_data()
    {
        // "current" is the text stored as the current player and "slot" is the row that is
        // clicked; they differ where the stored slot is free and another player stands in.
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("currentAfter");
        QTest::addColumn<QList<int>>("usedAfter");

        const QStringList three{"1:Ann:100:0:0:0:0", "2:Bob:7:0:0:0:0", "3:Cy:8:4:1:-9:90"};
        const QStringList noSlot1{"2:Bob:7:0:0:0:0", "3:Cy:8:4:1:-9:90", "5:Di:9:0:0:0:0"};
        // What counts is that only one player is left, not that it sits in slot 1. The notice
        // comes instead of the question, so "Yes" has no button to press.
        QTest::newRow("the last player, in slot 7")
            << QStringList{"7:Gus:70:1:1:1:1"} << "7" << 7 << "Yes"
            << QStringList{notice("First Player Cannot be deleted")} << "7" << QList<int>{7};
        QTest::newRow("answered No") << three << "1" << 3 << "No" << QStringList{Question} << "1" << QList<int>{1, 2, 3};
        QTest::newRow("not the current player") << three << "2" << 3 << "Yes" << QStringList{Question} << "2"
                                                << QList<int>{1, 2};
        QTest::newRow("the current player, slot 1 used") << three << "3" << 3 << "Yes" << QStringList{Question} << "1"
                                                         << QList<int>{1, 2};
        // Slot 1 is free here, so the current player moves to the lowest slot still used: 2 out of
        // 2 and 5.
        QTest::newRow("the current player, slot 1 free") << noSlot1 << "3" << 3 << "Yes" << QStringList{Question} << "2"
                                                         << QList<int>{2, 5};
        // The stored slot 1 is free, so Bob in slot 2, the first used one, is current. Deleting
        // him moves the current player to slot 3.
        QTest::newRow("current by fallback: stored slot free") << noSlot1 << "1" << 2 << "Yes" << QStringList{Question}
                                                               << "3" << QList<int>{3, 5};
    }
    void deletePlayer()
    {
        QFETCH(QStringList, players);
        QFETCH(QString, current);
        QFETCH(int, slot);
        QFETCH(QString, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, currentAfter);
        QFETCH(QList<int>, usedAfter);
        Fixture f;
        storePlayers(players);
        Registry.SetCurPlayerInx(current);
        const QStringList before = stored();
        // Must be worked out before the click, because the deletion changes the current player.
        // CurrentPlayerSlot resolves the fallback: with "1" stored and slot 1 free it gives 2,
        // which the stored text alone would not show.
        const bool deletesCurrent = slot == mScore::CurrentPlayerSlot();
        frmPlayers d;
        d.show();
        selectSlot(d, PlayerSlot(slot));

        QCOMPARE(answerBoxes({answer}, [&] { QTest::mouseClick(d.cmdDelete, Qt::LeftButton); }), boxes);

        // Compares the stored text, not the resolved slot, so a new current player must really
        // have been written to the settings.
        QCOMPARE(Registry.CurPlayerInx(), currentAfter);
        QList<int> used;
        for (PlayerSlot s = FirstPlayerSlot; s <= LastPlayerSlot; ++s)
            if (!Registry.GetPlayerName(s).isEmpty())
                used << s;
        QCOMPARE(used, usedAfter);
        // A freed slot keeps its ID and numbers.
        QCOMPARE(stored()[slot - 1].section(u':', 2), before[slot - 1].section(u':', 2));
        QCOMPARE(d.ListView1->topLevelItemCount(), int(usedAfter.size()));
        // Refilled after a deletion: the current player's row is selected,
        // unless the current player was deleted; then no row is.
        if (usedAfter.size() < players.size())
            for (const QString& row : rowsOf(d))
                QCOMPARE(row.endsWith(u'*'), !deletesCurrent && row.section(u'|', 2, 2).remove(u'*') == currentAfter);
        // With no row selected there is nothing to edit or delete. The size test leaves out the
        // rows where nothing was deleted, since there the clicked row may stay selected.
        if (deletesCurrent && usedAfter.size() < players.size())
            QVERIFY(!d.cmdEdit->isEnabled() && !d.cmdDelete->isEnabled());
    }

    // After slot 3 of five is deleted, New fills slot 3: an ID no other slot
    // holds, all numbers 0.
    void deleteThenNew()
    {
        Fixture f;
        // With five players, slot 6 is free as well, so filling slot 3 shows that New takes the
        // lowest gap and does not append.
        storePlayers({"1:Ann:100:0:0:0:0", "2:Bob:7:0:0:0:0", "3:Cy:8:4:1:-9:90", "4:Di:9:0:0:0:0", "5:Ed:10:0:0:0:0"});
        frmPlayers d;
        d.show();
        selectSlot(d, 3);
        QCOMPARE(answerBoxes({"Yes"}, [&] { QTest::mouseClick(d.cmdDelete, Qt::LeftButton); }), QStringList{Question});
        QCOMPARE(answerBoxes({"Flo"}, [&] { QTest::mouseClick(d.cmdAdd, Qt::LeftButton); }), QStringList{prompt()});
        QCOMPARE(Registry.GetPlayerName(3), QStringLiteral("Flo"));
        const int16_t id = Registry.GetPlayerUID(3);
        QVERIFY(id >= 1 && id <= 10000);
        // 8 is the ID that slot 3 kept from the deleted player; the others belong to the remaining
        // four.
        QVERIFY(id != 8 && id != 100 && id != 7 && id != 9 && id != 10);
        QCOMPARE(stored()[2], QStringLiteral("3:Flo:%1:0:0:0:0").arg(id));
        // Rows follow slot order: slots 1 to 5 are all used again, so slot 3 is at index 2.
        QCOMPARE(d.ListView1->topLevelItem(2)->text(0), QStringLiteral("Flo"));
    }

    // Edit: the prompt preset with the name; the ID and the numbers stay.
    void editPlayer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("renamed") << "Anna" << "Anna";
        // Edit accepts a name that another slot holds, unlike New, which answers with "Player
        // Exists !".
        QTest::newRow("another player's name") << "Bob" << "Bob";
        QTest::newRow("cancelled") << Cancel << "Ann";
        // An empty name is what marks a slot as free, so storing it would remove Ann; the old name
        // stays instead.
        QTest::newRow("nothing typed") << "" << "Ann";
        QTest::newRow("blanks only") << "  " << "  ";
    }
    void editPlayer()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        Fixture f;
        storePlayers({"1:Ann:100:3:2:40:50", "2:Bob:7:0:0:0:0"});
        frmPlayers d;
        d.show();
        selectSlot(d, 1);
        // The single expected entry also shows that no second box follows, whatever was typed.
        QCOMPARE(answerBoxes({typed}, [&] { QTest::mouseClick(d.cmdEdit, Qt::LeftButton); }),
                 QStringList{"input|Tavrenne|Edit Player|Ann"});
        QCOMPARE(stored().mid(0, 2), (QStringList{"1:" + name + ":100:3:2:40:50", "2:Bob:7:0:0:0:0"}));
        QCOMPARE(d.ListView1->topLevelItem(0)->text(0), name);
    }

    // Without a selected row Edit and Delete are disabled and open nothing;
    // selecting a row enables them.
    void noSelection()
    {
        Fixture f;
        storePlayers({"1:Ann:100:0:0:0:0", "2:Bob:7:0:0:0:0"});
        Registry.SetCurPlayerInx(QStringLiteral("5"));  // a free slot: the first used is current
        frmPlayers d;
        d.show();
        // The stored slot 5 is free, so the row of the first used slot is selected when the dialog
        // opens.
        QCOMPARE(rowsOf(d), (QStringList{"Ann|100|1*", "Bob|7|2"}));
        d.ListView1->clearSelection();
        QVERIFY(!d.cmdEdit->isEnabled());
        QVERIFY(!d.cmdDelete->isEnabled());
        const QStringList before = stored();
        // No answers are supplied: a box that opened all the same would be cancelled and recorded,
        // and the empty list would no longer match.
        QCOMPARE(answerBoxes({}, [&] {
                     QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
                     QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
                 }),
                 QStringList{});
        QCOMPARE(stored(), before);
        selectSlot(d, 2);
        QVERIFY(d.cmdEdit->isEnabled());
        QVERIFY(d.cmdDelete->isEnabled());
    }

    // Another instance changes a player between the list and the action: the
    // action leaves that slot alone, the list is filled again and the player
    // told, whether the change came before the click or while a box was open.
    void changedMeanwhile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("whileBoxOpen");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("after");  // slots 1 to 5 as "name:id"

        // Two changes in turn: the first frees slot 3, which keeps ID 8, and the second puts Dave
        // there with ID 4321. The slot is in use before and after, so only its content tells that
        // the player is another one.
        const QStringList carolToDave{"3::8", "3:Dave:4321"};
        const QStringList dave{"Ann:100", "Bob:7", "Dave:4321", ":0", ":0"};
        const QString editPrompt = QStringLiteral("input|Tavrenne|Edit Player|Carol");
        // The change is noticed before the question, so only the notice opens. It has no Yes
        // button, and the supplied answer presses nothing.
        QTest::newRow("Delete, Carol replaced by Dave before the click")
            << "Delete" << false << carolToDave << QStringList{"Yes"} << QStringList{Changed} << dave;
        QTest::newRow("Delete, Carol replaced by Dave during the question")
            << "Delete" << true << carolToDave << QStringList{"Yes"} << QStringList{Question, Changed} << dave;
        QTest::newRow("Delete, Carol deleted before the click")
            << "Delete" << false << QStringList{"3::8"} << QStringList{"Yes"} << QStringList{Changed}
            << QStringList{"Ann:100", "Bob:7", ":8", ":0", ":0"};
        QTest::newRow("Edit, Carol replaced by Dave before the click")
            << "Edit" << false << carolToDave << QStringList{"Caz"} << QStringList{Changed} << dave;
        QTest::newRow("Edit, Carol replaced by Dave while the name is typed")
            << "Edit" << true << carolToDave << QStringList{"Caz"} << QStringList{editPrompt, Changed} << dave;
        // Slot 4 gets Eve while the prompt is open, so the check for an existing name has to look
        // at the players as stored after the prompt, not as listed before it.
        QTest::newRow("New, the same name added meanwhile")
            << "New" << true << QStringList{"4:Eve:55"} << QStringList{"Eve"}
            << QStringList{prompt(), notice("Player Exists !")}
            << QStringList{"Ann:100", "Bob:7", "Carol:8", "Eve:55", ":0"};
        // Slot 4 was the lowest free one when New was clicked, but Fay must go to slot 5 and leave
        // Eve alone. The star stands for her ID, which is drawn at random.
        QTest::newRow("New, the lowest free slot taken meanwhile")
            << "New" << true << QStringList{"4:Eve:55"} << QStringList{"Fay"} << QStringList{prompt()}
            << QStringList{"Ann:100", "Bob:7", "Carol:8", "Eve:55", "Fay:*"};
    }
    void changedMeanwhile()
    {
        QFETCH(QString, button);
        QFETCH(bool, whileBoxOpen);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, after);
        Fixture f;
        storePlayers({"1:Ann:100:0:0:0:0", "2:Bob:7:0:0:0:0", "3:Carol:8:4:1:-9:90"});
        frmPlayers d;
        d.show();
        selectSlot(d, 3);
        QToolButton* clicked = button == u"New" ? d.cmdAdd : button == u"Edit" ? d.cmdEdit : d.cmdDelete;
        bool changed = false;
        // The child gets this test's sandbox folder, so both processes work on the same settings.
        // The outcome is kept because the hook of answerBoxes returns nothing.
        const auto change = [&] { changed = otherInstanceChanges(f.sandbox.path(), changes); };
        if (!whileBoxOpen)
            change();

        QCOMPARE(answerBoxes(answers, [&] { QTest::mouseClick(clicked, Qt::LeftButton); }, whileBoxOpen ? std::function<void()>(change) : std::function<void()>()),
                 boxes);

        // Without a successful change the comparisons below would not test the conflict at all.
        QVERIFY(changed);
        // Brings in what the child wrote before the slots are read for comparison.
        Registry.Refresh();
        QStringList now;
        for (PlayerSlot s = 1; s <= 5; ++s)
            now << Registry.GetPlayerName(s) + u':' + QString::number(Registry.GetPlayerUID(s));
        // Fay's ID cannot be known in advance, so it is taken from slot 5. The name in that slot
        // is still compared, and so is her ID in the list.
        if (after.last() == u"Fay:*")
            after.last() = QStringLiteral("Fay:") + QString::number(Registry.GetPlayerUID(5));
        QCOMPARE(now, after);
        // The list shows the players as stored.
        QStringList rows;
        // Keeps name and ID only; the selection star belongs to the third field and drops out with
        // it.
        for (const QString& row : rowsOf(d))
            rows << row.section(u'|', 0, 1).replace(u'|', u':');
        // Free slots have no row, so their entries are removed from the expectation: ":0" for
        // slots without a stored player and ":8" for slot 3 after Carol was deleted.
        QStringList used = after;
        used.removeAll(QStringLiteral(":0"));
        used.removeAll(QStringLiteral(":8"));
        QCOMPARE(rows, used);
    }

    // Nine or ten players need the vertical scroll bar; the columns make room
    // for it, so that no horizontal one is needed, at device pixel ratio 1
    // and 2 (the second in a run of this test with that scale).
    void tenPlayersFit_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("players");
        QTest::newRow("ten, ratio 1") << 1 << 10;
        QTest::newRow("nine, ratio 1") << 1 << 9;
        QTest::newRow("ten, ratio 2") << 2 << 10;
    }
    void tenPlayersFit()
    {
        QFETCH(int, ratio);
        QFETCH(int, players);
        // The scale is fixed when the application starts, so a row for another ratio runs this
        // same test binary again with QT_SCALE_FACTOR set. In that run the ratio matches and the
        // checks below are carried out.
        if (qRound(qApp->devicePixelRatio()) != ratio) {
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(ratio));
            run.setProcessEnvironment(env);
            // The second argument is Qt Test's "function:row" form, so the new process runs just
            // the current row.
            run.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("TestPlayersDialog"), QStringLiteral("tenPlayersFit:") + QString::fromLatin1(QTest::currentDataTag())});
            QVERIFY(run.waitForFinished(60000));
            const QByteArray output = run.readAllStandardOutput();
            // The PASS line is required besides exit code 0, as evidence that the test function
            // itself ran and passed. The process output serves as the failure message.
            QVERIFY2(run.exitCode() == 0 && output.contains("PASS   : TestPlayersDialog::tenPlayersFit("), output.constData());
            return;
        }
        Fixture f;
        storePlayers(tenPlayers().mid(0, players));
        frmPlayers d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        QCOMPARE(qRound(d.devicePixelRatioF()), ratio);
        // The vertical bar has to be there for this test to mean anything: it narrows the
        // viewport, and the columns must then fit what is left.
        QVERIFY(d.ListView1->verticalScrollBar()->isVisible());
        QVERIFY(!d.ListView1->horizontalScrollBar()->isVisible());
        QVERIFY2(d.ListView1->header()->length() <= d.ListView1->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(d.ListView1->header()->length()).arg(d.ListView1->viewport()->width())));
        // Still three fifths and two fifths.
        QVERIFY(std::abs(2 * d.ListView1->columnWidth(0) - 3 * d.ListView1->columnWidth(1)) <= 3);
    }

    // The fixed dialog as the player sees it: title, columns and their
    // widths (three and two fifths of the list less 100 twips), buttons with
    // pictures, Close neither default nor cancel.
    void window()
    {
        Fixture f;
        storePlayers(Ann);
        frmPlayers d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Players"));
        QCOMPARE(d.size(), QSize(347, 250));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!d.windowIcon().isNull());
        QCOMPARE(d.ListView1->headerItem()->text(0), QStringLiteral("Player Name"));
        QCOMPARE(d.ListView1->headerItem()->text(1), QStringLiteral("Player ID"));
        // At 15 twips to the pixel, 1821 twips are 121.4 pixels, shown as 121, and 1214 are 80.9,
        // shown as 81. Together they make 3035 twips, three and two fifths of which are these
        // widths.
        QCOMPARE(d.ListView1->columnWidth(0), 121);  // 1821 twips
        QCOMPARE(d.ListView1->columnWidth(1), 81);   // 1214 twips
        for (const QToolButton* b : {d.cmdAdd, d.cmdEdit, d.cmdDelete}) {
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            QVERIFY(b->parentWidget()->rect().contains(b->geometry()));
        }
        QCOMPARE((QStringList{d.cmdAdd->text(), d.cmdEdit->text(), d.cmdDelete->text(), d.cmdClose->text()}),
                 (QStringList{"New", "Edit", "Delete", "Close"}));
        // A push button in a Qt dialog has autoDefault on unless it is switched off, and Enter
        // would then press Close. Both properties are checked, followed by a real key press.
        QVERIFY(!d.cmdClose->isDefault() && !d.cmdClose->autoDefault());
        QTest::keyClick(d.ListView1, Qt::Key_Return);
        QVERIFY(d.isVisible());  // Enter presses nothing
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        QVERIFY(d.isHidden());
    }
};

// The class name also stands in two strings of tenPlayersFit, the argument for the second run and
// the PASS line it looks for; renaming the class means changing those as well.
TAVRENNE_TEST(TestPlayersDialog)
#include "tst_players_dialog.moc"

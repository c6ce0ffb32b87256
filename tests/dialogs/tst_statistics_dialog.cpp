/*
 * Tests the statistics dialog against player records that each test writes itself. A test opens
 * its play and settings fixtures, stores players through Registry, then builds frmStatistics and
 * compares its widgets with expected text or geometry. The records must be in place before the
 * dialog is built, since one test reads the labels without ever showing it. Small helpers turn
 * compact strings into records, and the dialog's list and table back into string lists, so that a
 * whole page is compared at once. The layout tests also wait for the window to be exposed and
 * flush posted events before they measure anything.
 */
#include "dialogs/statistics_dialog.h"

#include "arranged_table.h"
#include "dialog_fixture.h"
#include "play/card_controls.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play_fixture.h"
#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "test_registry.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace CellKind;

// Stores players given as "slot:name:games:wins:score:moves"; an empty name
// leaves the slot free with its numbers.
void storePlayers(const QStringList& players)
{
    for (const QString& p : players) {
        // The split keeps empty parts, so "2::50:50:5000:999" still gives six fields, with f[1]
        // empty and the numbers in their usual places. All six must be present, because the fields
        // are indexed without a check.
        const QStringList f = p.split(u':');
        const auto slot = PlayerSlot(f[0].toInt());
        Registry.SetPlayerName(slot, f[1]);
        // Games and wins are narrowed to 16 bits, so 32767 is the largest count a row can store
        // unchanged; score and moves take the full 32-bit range.
        Registry.SetPlayerGames(slot, int16_t(f[2].toInt()));
        Registry.SetPlayerWin(slot, int16_t(f[3].toInt()));
        Registry.SetPlayerScore(slot, f[4].toInt());
        Registry.SetPlayerMoves(slot, f[5].toInt());
    }
}

// Ten used slots with the same numbers.
QStringList tenPlayers(const QString& numbers)
{
    QStringList players;
    // One arg() call replaces both %1 marks, so slot 3 with "3:0:5:9" becomes "3:P3:3:0:5:9".
    for (int slot = 1; slot <= 10; ++slot)
        players << QStringLiteral("%1:P%1:").arg(slot) + numbers;
    return players;
}

// The options a list's items are drawn with, as the style sees them.
struct ItemOptions : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

QStringList summaryOf(const frmStatistics& d)
{
    QStringList lines;
    for (int i = 0; i < d.LVGen->count(); ++i)
        lines << d.LVGen->item(i)->text();
    return lines;
}

QStringList rowsOf(const frmStatistics& d)
{
    QStringList rows;
    for (int i = 0; i < d.lvPlayer->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < d.lvPlayer->columnCount(); ++c)
            cells << d.lvPlayer->topLevelItem(i)->text(c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Builds the expected lines in the dialog's order. Lost games are derived as g - w, while both
// averages are passed in, so the rounding is spelled out in each test row and not computed here.
// The arguments are 64-bit because ten players' totals exceed 32 bits.
QStringList summary(qint64 g, qint64 w, qint64 s, qint64 m, qint64 avgS, qint64 avgM)
{
    return {QStringLiteral("Games Played : %1").arg(g), QStringLiteral("Games Won : %1").arg(w),
            QStringLiteral("Games Lost : %1").arg(g - w),  QStringLiteral("Total Score : %1").arg(s),
            QStringLiteral("Total Moves : %1").arg(m),     QStringLiteral("Average Score : %1").arg(avgS),
            QStringLiteral("Average Moves : %1").arg(avgM)};
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill its table. The class has no members: tests share state only through globals such
// as Registry, CurDeal and mGen, which is why each one sets up its own fixtures.
class TestStatisticsDialog : public QObject {
    Q_OBJECT
private slots:
    // The seven summary lines and the player table from the stored records.
    void fixtures_data()
    {
        // Column names and types must match the QFETCH calls in fixtures(), which look them up by
        // name at run time.
        QTest::addColumn<QStringList>("players");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rows");

        // With zero games both averages are expected to read 0, so the dialog must not divide by
        // the game count here.
        QTest::newRow("no games") << QStringList{"1:Player 1:0:0:0:0"} << summary(0, 0, 0, 0, 0, 0)
                                  << QStringList{"Player 1|0|0|0|0|0"};
        // Averages round down, not toward zero: -7 / 2 is -3.5 and must read -4, where plain
        // integer division would give -3. For moves, 45 / 2 gives 22.
        QTest::newRow("-7 over 2 games") << QStringList{"1:Ann:1:0:-10:20", "2:Bob:1:1:3:25"}
                                         << summary(2, 1, -7, 45, -4, 22)
                                         << QStringList{"Ann|1|0|1|-10|20", "Bob|1|1|0|3|25"};
        QTest::newRow("7 over 2 games") << QStringList{"1:Ann:2:1:7:9"} << summary(2, 1, 7, 9, 3, 4)
                                        << QStringList{"Ann|2|1|1|7|9"};
        // Slot 2 has numbers but no name, so the games add up to 3 + 1 = 4, not 54. The score is
        // 30 - 5 = 25, and 25 / 4 gives 6. Zed stays above Amy, which a sort by name would
        // reverse.
        QTest::newRow("a freed slot counts nothing, rows in slot order")
            << QStringList{"1:Zed:3:2:30:100", "2::50:50:5000:999", "3:Amy:1:0:-5:10"}
            << summary(4, 2, 25, 110, 6, 27) << QStringList{"Zed|3|2|1|30|100", "Amy|1|0|1|-5|10"};
        // Ten players at the limits: 10 * 32767 = 327670 games and 10 * 2147483647 = 21474836470
        // points, so the sums need 64 bits. Divided, they give 65538 with 10 left over.
        QTest::newRow("sums past 16 and 32 bits")
            << tenPlayers("32767:32767:2147483647:2147483647")
            << summary(327670, 327670, 21474836470, 21474836470, 65538, 65538)
            << QStringList(10, "P1|32767|32767|0|2147483647|2147483647");
        // -21474836480 / 30 is about -715827882.67, which rounds down to -715827883, so the
        // rounding rule is also checked beyond 32 bits.
        QTest::newRow("negative sum past 32 bits")
            << tenPlayers("3:0:-2147483648:0") << summary(30, 0, -21474836480, 0, -715827883, 0)
            << QStringList(10, "P1|3|0|3|-2147483648|0");
    }
    void fixtures()
    {
        QFETCH(QStringList, players);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        PlayFixture play;
        SettingsSandbox sandbox;
        storePlayers(players);
        frmStatistics d;
        d.show();
        QCOMPARE(summaryOf(d), lines);
        QStringList shown = rowsOf(d);
        // The expected rows were made as ten copies of the P1 row; here each gets its own number,
        // so row 9 becomes "P10|...". P10 must come last, where sorting by text would put it right
        // after P1.
        if (rows.size() == 10)  // ten players P1 to P10
            for (int i = 0; i < 10; ++i)
                rows[i].replace(QStringLiteral("P1|"), QStringLiteral("P%1|").arg(i + 1));
        QCOMPARE(shown, rows);
    }

    // The current player's frame reads the current slot, or the first used
    // slot when the stored one names no player.
    void currentPlayer_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("a used slot") << "6" << QStringList{"Total : 4", "Won : 1", "Lost : 3"};
        QTest::newRow("a free slot with old numbers") << "1" << QStringList{"Total : 7", "Won : 7", "Lost : 0"};
        QTest::newRow("not a number") << "abc" << QStringList{"Total : 7", "Won : 7", "Lost : 0"};
        QTest::newRow("no slot") << "11" << QStringList{"Total : 7", "Won : 7", "Lost : 0"};
    }
    void currentPlayer()
    {
        QFETCH(QString, current);
        QFETCH(QStringList, labels);
        PlayFixture play;
        SettingsSandbox sandbox;
        // Slot 1 is free but keeps old numbers, so the first used slot is 3. Currents "1", "abc"
        // and "11" must all fall back to Cy's 7 games and 7 wins, never to slot 1's nines. Current
        // "6" gives Di: 4 - 1 = 3 lost.
        storePlayers({"1::9:9:90:90", "3:Cy:7:7:70:70", "6:Di:4:1:-3:12"});
        Registry.SetCurPlayerInx(current);
        frmStatistics d;
        QCOMPARE((QStringList{d.lblTotal->text(), d.lblWon->text(), d.lblLost->text()}), labels);
        QCOMPARE(Registry.CurPlayerInx(), current);  // it only reads
    }

    // The current game's frame: disabled and reading 0 without a game, the
    // running score and move count during one.
    void currentGame_data()
    {
        QTest::addColumn<bool>("inProgress");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("moves");
        QTest::newRow("no game") << false << "Score : 0" << "Moves : 0";
        QTest::newRow("during a game") << true << "Score : 8" << "Moves : 1";
    }
    void currentGame()
    {
        QFETCH(bool, inProgress);
        QFETCH(QString, score);
        QFETCH(QString, moves);
        PlayFixture play;
        SettingsSandbox sandbox;
        storePlayers({"1:Ann:0:0:0:0"});
        const QDateTime start(QDate(2025, 1, 1), QTime(9, 0, 0), Qt::UTC);
        // The clock is pinned to six seconds after the start time, so the time part of the score
        // does not depend on how fast the test runs. The lambda copies start, so it does not refer
        // to a local that has gone.
        mFunc::SetClock([start] { return start.addSecs(6); });
        // An Ace moved to a foundation 6 s into the game: 10 - 2 points, 1 move.
        arranged::TableOf(13);
        const int16_t ace = arranged::Lay(Home, 0, CardSuit::Hearts, 0);
        mGen::GameInProgress = -1;
        mGen::GameStartTime = start;
        CurDeal.MoveCard(ace, Goal, 0, 0, MoveMode::MoveNormal, 0, 0, 0);
        // Both rows play the same move, so the "no game" row has had a score and a move before the
        // game ends. Its zeros therefore test the ended state, not a table that was never played.
        if (!inProgress)
            mGen::EndGame(0);

        frmStatistics d;
        d.show();
        QCOMPARE(d.lblScore->text(), score);
        QCOMPARE(d.lblMoves->text(), moves);
        // Qt disables child widgets along with their parent, so the two labels follow the frame.
        // The player's frame must stay enabled in both cases.
        QCOMPARE(d.frameGame->isEnabled(), inProgress);
        QCOMPARE(d.lblScore->isEnabled(), inProgress);
        QCOMPARE(d.lblMoves->isEnabled(), inProgress);
        QVERIFY(d.framePlayer->isEnabled());
    }

    // Nine or ten players need the vertical scroll bar: every column still
    // lies whole beside it, with no horizontal scroll bar, at device pixel
    // ratio 1 and 2 alike. Figures too wide for their column widen it, and
    // the names give up the room.
    void playersFitBesideTheScrollBar_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("figures");
        for (qreal ratio : {1.0, 2.0}) {
            for (int players : {1, 9, 10})
                QTest::addRow("ratio %d, %d players", int(ratio), players) << ratio << players
                                                                           << QStringLiteral("1234:567:-3200:45110");
            QTest::addRow("ratio %d, five digits", int(ratio)) << ratio << 10 << QStringLiteral("12345:10000:-1234567:1234567");
            QTest::addRow("ratio %d, the largest", int(ratio)) << ratio << 10
                                                               << QStringLiteral("2147483647:0:-2147483648:2147483647");
        }
    }
    void playersFitBesideTheScrollBar()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, players);
        QFETCH(QString, figures);
        TAVRENNE_AT_RATIO(ratio, "TestStatisticsDialog");
        PlayFixture play;
        SettingsSandbox sandbox;
        // All ten players are built and the first ones kept, so a row with 9 players fills slots 1
        // to 9 without gaps.
        storePlayers(tenPlayers(figures).mid(0, players));
        frmStatistics d;
        d.show();
        // The table is on the second tab, and widgets on a hidden page are not visible, so the
        // scroll bar checks below would mean nothing without this switch.
        d.SSTab1->setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Delivers layout requests still in the queue, so that the widths measured below are
        // final.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(d.lvPlayer->topLevelItemCount(), players);
        QCOMPARE(d.lvPlayer->verticalScrollBar()->isVisible(), players >= 9);
        QVERIFY(!d.lvPlayer->horizontalScrollBar()->isVisible());
        // The viewport width leaves out a visible vertical scroll bar, so this is the room the
        // columns really have.
        const int visible = d.lvPlayer->viewport()->width();
        for (int c = 0; c < d.lvPlayer->columnCount(); ++c) {
            // Position plus width is one past the column's last pixel, so a column that exactly
            // fills the viewport still passes with <=.
            const int right = d.lvPlayer->header()->sectionViewportPosition(c) + d.lvPlayer->columnWidth(c);
            QVERIFY2(right <= visible, qPrintable(QStringLiteral("column %1 ends at %2 of %3").arg(c).arg(right).arg(visible)));
        }
        // Each figure whole in its column, never cut with "…".
        for (int r = 0; r < d.lvPlayer->topLevelItemCount(); ++r)
            for (int c = 1; c < d.lvPlayer->columnCount(); ++c) {
                // The size hint is the width the cell asks for to show its text in full. Column 0
                // is left out of this loop because names may be shortened to make room for
                // figures.
                const QModelIndex index = d.lvPlayer->model()->index(r, c);
                const int needed = d.lvPlayer->sizeHintForIndex(index).width();
                QVERIFY2(needed <= d.lvPlayer->columnWidth(c),
                         qPrintable(QStringLiteral("%1 needs %2 of %3").arg(index.data().toString()).arg(needed)
                                        .arg(d.lvPlayer->columnWidth(c))));
            }
    }

    // Large totals are shown whole: a summary line wider than the list goes
    // on over a second row instead of losing its last digits.
    void summaryShownWhole_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QStringList>("players");
        QTest::newRow("small totals") << 1.0 << QStringList{"1:Ann:12:5:-320:4511"};
        // Together these give a total score of -4294967296 and 4294967294 moves, among the longest
        // lines the summary has to show.
        const QStringList large{"1:Ann:32767:32767:-2147483648:2147483647", "2:Bo:32767:1:-2147483648:2147483647"};
        QTest::newRow("large totals") << 1.0 << large;
        QTest::newRow("large totals, ratio 2") << 2.0 << large;
    }
    void summaryShownWhole()
    {
        QFETCH(qreal, ratio);
        QFETCH(QStringList, players);
        TAVRENNE_AT_RATIO(ratio, "TestStatisticsDialog");
        PlayFixture play;
        SettingsSandbox sandbox;
        storePlayers(players);
        frmStatistics d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::sendPostedEvents();
        QListWidget* list = d.LVGen;
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            QStyleOptionViewItem option;
            option.initFrom(list);
            // Must follow initFrom, which sets the rectangle to that of the whole list. With the
            // item's own rectangle, the style can work out the text area for this one line.
            option.rect = list->visualItemRect(item);
            ItemOptions().initStyleOption(&option, list->indexFromItem(item));
            if (list->wordWrap())
                option.features |= QStyleOptionViewItem::WrapText;  // as the list draws it
            const QRect area = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
            // QRect::right() is the last pixel inside the rectangle, not one past it, so the
            // comparison is strict.
            QVERIFY2(option.rect.right() < list->viewport()->width(), qPrintable(item->text()));
            // Each word on a row, all rows within the item.
            for (const QString& word : item->text().split(u' ', Qt::SkipEmptyParts))
                QVERIFY2(area.width() >= list->fontMetrics().horizontalAdvance(word), qPrintable(item->text()));
            // The height of 100000 is simply more than any line needs: only the width limits the
            // text, and the result's height is that of all its wrapped rows.
            const QRect needed = list->fontMetrics().boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap,
                                                                  item->text());
            QVERIFY2(area.height() >= needed.height(), qPrintable(item->text()));
        }
    }

    // The fixed dialog as the player sees it: its title, the tabs, the
    // columns, every control and its text inside its parent, Close a plain
    // button.
    void window()
    {
        PlayFixture play;
        SettingsSandbox sandbox;
        storePlayers({"1:Ann:12:5:-320:4511"});
        frmStatistics d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Game Statistics"));
        QCOMPARE(d.size(), QSize(387, 275));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QVERIFY(!d.windowIcon().isNull());
        QCOMPARE(d.SSTab1->count(), 2);
        QCOMPARE(d.SSTab1->tabText(0), QStringLiteral("General"));
        QCOMPARE(d.SSTab1->tabText(1), QStringLiteral("Players"));
        QCOMPARE(d.SSTab1->currentIndex(), 0);
        QStringList headers;
        for (int c = 0; c < d.lvPlayer->columnCount(); ++c)
            headers << d.lvPlayer->headerItem()->text(c);
        QCOMPARE(headers, (QStringList{"Player", "Total", "Won", "Lost", "Score", "Moves"}));
        // Qt makes push buttons in a dialog auto-default unless told otherwise, so the dialog has
        // to switch this off for Close.
        QVERIFY(!d.cmdClose->isDefault() && !d.cmdClose->autoDefault());

        // Positions relative to the tab control, as placed: the summary list at (32, 56).
        QCOMPARE(d.LVGen->mapTo(d.SSTab1, QPoint(0, 0)), QPoint(32, 56));
        QCOMPARE(d.frameGame->mapTo(d.SSTab1, QPoint(0, 0)), QPoint(200, 48));
        for (QWidget* w : d.findChildren<QWidget*>()) {
            // Skips widgets that would stay hidden with the dialog shown, such as those on the
            // unselected tab page, and the direct children of scroll areas.
            if (!w->isVisibleTo(&d) || !w->parentWidget() || w->parentWidget()->inherits("QAbstractScrollArea"))
                continue;
            // A widget's geometry is in its parent's coordinates, as is the parent's rect(), so
            // the two compare without mapping.
            QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName() + w->metaObject()->className()));
            if (auto* label = qobject_cast<QLabel*>(w))
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        }
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        QVERIFY(d.isHidden());
    }
};

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included below, once the class
// is complete.
TAVRENNE_TEST(TestStatisticsDialog)
#include "tst_statistics_dialog.moc"

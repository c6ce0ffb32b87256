#include "main_window_fixture.h"

#include "arranged_table.h"
#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "table/help_window.h"
#include "table/picture_box.h"
#include "test_registry.h"

#include <QAction>
#include <QPaintEvent>
#include <QMenu>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using GameID::Spider;

const QStringList AllCodes{"F1", "F2", "F4", "F5", "F7", "F9", "G1", "G2", "G4", "G6", "G7",
                           "G9", "R1", "R2", "R4", "R6", "T1", "T3", "T5", "H1", "H2", "H6"};

// The enabled items, in menu order, e.g. "F1 F2 F7 ...".
QString enabledItems(frmMain& w)
{
    QStringList on;
    for (const QString& code : AllCodes)
        if (w.MenuItem(code)->isEnabled())
            on << code;
    return on.join(' ');
}

// Moves the top card of tableau pile `from` onto pile `to`, logged.
void moveTop(int16_t from, int16_t to)
{
    const int16_t id = CurDeal.GetTopPicID(CellKind::Home, from);
    CurDeal.MoveCard(id, CellKind::Home, to, int16_t(CurDeal.GetTop(CellKind::Home, to) + 1), MoveMode::MoveNormal,
                     0);
}

// `n` logged moves back and forth between piles 0 and 1.
void makeMoves(int n)
{
    for (int i = 0; i < n; ++i)
        moveTop(int16_t(i % 2), int16_t(1 - i % 2));
}


int16_t gameIdNamed(const QString& name)
{
    for (int16_t id = FirstGameID; id <= LastGameID; ++id)
        if (mGames::Definition(id).Name() == name)
            return id;
    return 0;
}

// Replaces what the window's items and buttons run with a recorder of codes.
struct CodeRecorder {
    QStringList codes;
    explicit CodeRecorder(frmMain& w)
    {
        QList<QAction*> actions;
        for (const QString& code : AllCodes)
            actions << w.MenuItem(code);
        for (int i = 1; i <= 16; ++i)
            if (QAction* b = w.ToolbarButton(i); b && !b->isSeparator())
                actions << b;
        for (QAction* a : actions) {
            QObject::disconnect(a, &QAction::triggered, &w, nullptr);
            QObject::connect(a, &QAction::triggered, &w, [this, a] { codes << a->data().toString(); });
        }
    }
};

// What of the menu bar is painted, in its coordinates, and how often it
// is asked to lay out its items again.
struct BarPaints : QObject {
    explicit BarPaints(QMenuBar* bar) : m_bar(bar)
    {
        bar->installEventFilter(this);
        for (QWidget* child : bar->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(m_bar, QPoint(0, 0)));
        else if (event->type() == QEvent::LayoutRequest && widget == m_bar)
            ++layouts;
        return false;
    }
    QRegion region;
    int layouts = 0;

private:
    QMenuBar* m_bar;
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    // The menus with every item's text and every separator, in order.
    void menus()
    {
        ShownMainWindow f;
        QMenuBar* bar = f.window.menuBar();
        QStringList top;
        for (QAction* a : bar->actions())
            top << a->text();
        QCOMPARE(top.mid(0, 5), (QStringList{"&File", "&Game", "&Replay", "&Tools", "&Help"}));
        QCOMPARE(top.size(), 8);  // three spacers follow
        // The three status items lie right of the spacers, in this order,
        // empty, inside the bar, and show plain text only.
        int left = bar->actionGeometry(bar->actions().at(7)).right();
        for (StatusItem* status : {f.window.mScore, f.window.mTime, f.window.mMoves}) {
            QVERIFY(status->text().isEmpty());
            QCOMPARE(status->textFormat(), Qt::PlainText);
            const QRect at(status->mapTo(bar, QPoint(0, 0)), status->size());
            QVERIFY(at.left() > left);
            QVERIFY(bar->rect().contains(at));
            left = at.right();
        }

        const auto captions = [&](QChar letter) {
            QStringList l;
            for (QAction* a : f.window.Menu(letter)->actions())
                l << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return l;
        };
        QCOMPARE(captions('F'), (QStringList{"&New Game", "&Select Game", "-", "&Restart Game", "&Close Game", "-",
                                             "Select a Number", "-", "E&xit"}));
        QCOMPARE(captions('G'), (QStringList{"&Undo", "&Redo", "-", "Autoplay", "-", "U&ndo All", "R&edo All", "-",
                                             "View Toolbar"}));
        QCOMPARE(captions('R'), (QStringList{"&Forward", "&Back", "-", "Replay &All", "-", "Sto&p"}));
        QCOMPARE(captions('T'), (QStringList{"Customize", "-", "Players", "-", "Statistics"}));
        QCOMPARE(captions('H'), (QStringList{"Rules", "Contents", "-", "About Tavrenne..."}));
        QVERIFY(!f.window.MenuItem("R6")->isEnabled());
    }

    // Each shortcut key clicks its item, from the window and from the table.
    void shortcutKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("code");
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("F2") << int(Qt::Key_F2) << none << "F1";
        QTest::newRow("F3") << int(Qt::Key_F3) << none << "F2";
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << ctrl << "F4";
        QTest::newRow("F12") << int(Qt::Key_F12) << none << "F5";
        QTest::newRow("Ctrl+F12") << int(Qt::Key_F12) << ctrl << "F7";
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "G1";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "G2";
        QTest::newRow("F7") << int(Qt::Key_F7) << none << "G4";
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "G6";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "G7";
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << shift << "R1";
        QTest::newRow("Shift+F2") << int(Qt::Key_F2) << shift << "R2";
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << "T1";
        QTest::newRow("F4") << int(Qt::Key_F4) << none << "T5";
        QTest::newRow("F1") << int(Qt::Key_F1) << none << "H1";
    }
    void shortcutKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, code);
        ShownMainWindow f;
        CodeRecorder recorder(f.window);
        for (const QString& c : AllCodes)
            f.window.MenuItem(c)->setEnabled(true);

        for (QWidget* target : QList<QWidget*>{&f.window, f.window.QtTable->table()}) {
            recorder.codes.clear();
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(recorder.codes, QStringList{code});
        }
        // A disabled item takes no key.
        recorder.codes.clear();
        f.window.MenuItem(code)->setEnabled(false);
        QTest::keyClick(&f.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(recorder.codes, QStringList());
    }

    // The sixteen toolbar entries: tags, tool tips and separators; a click
    // runs the tag.
    void toolbar()
    {
        ShownMainWindow f;
        CodeRecorder recorder(f.window);
        const QStringList tags{"F1", "F2", "F4", "", "G4", "", "G1", "G2", "", "R2", "R6", "R1", "", "T5", "", "H1"};
        const QStringList tips{"New Game", "Select Game", "Restart Game", "", "Autoplay", "", "Undo", "Redo", "",
                               "Replay Back", "Replay Stop", "Replay Forward", "", "Statistics", "", "Help"};
        QCOMPARE(f.window.Toolbar1->actions().size(), 16);
        for (int i = 1; i <= 16; ++i) {
            QAction* b = f.window.ToolbarButton(i);
            QCOMPARE(f.window.Toolbar1->actions().at(i - 1), b);
            QCOMPARE(b->isSeparator(), tags[i - 1].isEmpty());
            if (b->isSeparator())
                continue;
            QCOMPARE(b->data().toString(), tags[i - 1]);
            QCOMPARE(b->toolTip(), tips[i - 1]);
            QVERIFY(!b->icon().isNull());
            b->setEnabled(true);
            recorder.codes.clear();
            auto* button = qobject_cast<QToolButton*>(f.window.Toolbar1->widgetForAction(b));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(recorder.codes, QStringList{tags[i - 1]});
        }
    }

    // Enabled items and buttons after a refresh, in the states of a game.
    void commandState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("no game, nothing loaded") << "none" << "F1 F2 F7 F9 G9 T1 T3 T5 H1 H2 H6";
        QTest::newRow("a fresh deal") << "dealt" << "F1 F2 F4 F5 F7 F9 G9 T1 T3 T5 H1 H2 H6";
        QTest::newRow("one move done") << "moved"
                                       << "F1 F2 F4 F5 F7 F9 G1 G6 G9 R2 R4 T1 T3 T5 H1 H2 H6";
        QTest::newRow("two done, one undone") << "undone"
                                              << "F1 F2 F4 F5 F7 F9 G1 G2 G6 G7 G9 R1 R2 R4 T1 T3 T5 H1 H2 H6";
        QTest::newRow("during a replay, before its first tick")
            << "replay" << "F1 F2 F4 F5 F7 F9 G9 T1 T3 T5 H1 H2 H6";
        QTest::newRow("during a replay, after its first tick")
            << "replayTicked" << "F1 F2 F4 F5 F7 F9 G9 R6 T1 T3 T5 H1 H2 H6";
        QTest::newRow("after the game") << "ended" << "F1 F2 F7 F9 G9 T1 T3 T5 H1 H2 H6";
        QTest::newRow("during a deal") << "deal" << "F9 G9 T1 T3 T5 H1 H2 H6";
    }
    void commandState()
    {
        QFETCH(QString, state);
        QFETCH(QString, enabled);
        ShownMainWindow f;
        QString seen;
        if (state == "deal") {
            QTimer probe;
            probe.setInterval(0);
            QObject::connect(&probe, &QTimer::timeout, [&] {
                if (!mGen::DealInProgress() || !seen.isEmpty())
                    return;
                f.window.tmrMain_Timer();
                seen = enabledItems(f.window);
            });
            probe.start();
            mGen::StartGame(Spider, GameNumberValue(5.0));
            QVERIFY(!seen.isEmpty());
        } else {
            if (state != "none")
                mGen::StartGame(Spider, GameNumberValue(5.0));
            if (state == "moved")
                makeMoves(1);
            if (state == "undone" || state.startsWith("replay")) {
                makeMoves(2);
                mView::RunCommand("G1");
            }
            if (state.startsWith("replay"))
                mView::RunCommand("R1");
            if (state == "replayTicked")
                f.window.tmrForward_Timer();
            if (state == "ended")
                mView::RunCommand("F5");
            f.window.tmrMain_Timer();
            seen = enabledItems(f.window);
        }
        QCOMPARE(seen, enabled);

        // The buttons copy their items.
        const std::pair<int, const char*> copies[] = {{1, "F1"}, {2, "F2"},  {3, "F4"},  {5, "G4"}, {7, "G1"},
                                                      {8, "G2"}, {10, "R2"}, {11, "R6"}, {12, "R1"}};
        for (auto [index, code] : copies)
            QCOMPARE(f.window.ToolbarButton(index)->isEnabled(), f.window.MenuItem(code)->isEnabled());
        QVERIFY(f.window.ToolbarButton(14)->isEnabled());
        QVERIFY(f.window.ToolbarButton(16)->isEnabled());
    }

    // View Toolbar and Autoplay from their stored values.
    void toggles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("autoplayRan");
        QTest::newRow("toolbar 0") << "ShowToolbar" << "0" << 1 << false;
        QTest::newRow("toolbar 1") << "ShowToolbar" << "1" << 0 << false;
        QTest::newRow("toolbar 5") << "ShowToolbar" << "5" << 1 << false;
        QTest::newRow("toolbar not a number (reads 1)") << "ShowToolbar" << "abc" << 0 << false;
        QTest::newRow("autoplay 1") << "Autoplay" << "1" << 0 << false;
        QTest::newRow("autoplay 0") << "Autoplay" << "0" << 1 << true;
        QTest::newRow("autoplay -1") << "Autoplay" << "-1" << 1 << true;
    }
    void toggles()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, after);
        QFETCH(bool, autoplayRan);
        ShownMainWindow f;
        // A complete run on top of pile 0, left there by the deal, and one
        // card more, so that moving the run does not win.
        arranged::TableOf(14);
        for (int16_t n = 12; n >= 0; --n)
            arranged::Lay(CellKind::Home, 0, CardSuit::Spades, n);
        arranged::Lay(CellKind::Home, 1, CardSuit::Spades, 0);
        mGen::GameInProgress = -1;
        SettingsSandbox::writeText("Data", key, stored);

        mView::RunCommand(key == "ShowToolbar" ? "G9" : "G4");
        QCOMPARE(SettingsSandbox::readText("Data", key), std::optional<QString>(QString::number(after)));
        QCOMPARE(CurDeal.GetTop(CellKind::Home, 0) < 0, autoplayRan);
        f.window.tmrMain_Timer();
        if (key == "ShowToolbar") {
            QCOMPARE(f.window.MenuItem("G9")->isChecked(), after != 0);
            QCOMPARE(f.window.PicMain->y(), after == 1 ? 25 : 0);
        } else {
            QCOMPARE(f.window.MenuItem("G4")->isChecked(), after != 0);
            QCOMPARE(f.window.ToolbarButton(5)->isChecked(), after == 1);
        }
    }

    // Every game type switches automatic play off, so Autoplay and its
    // button are off from the start, before any deal and before any tick:
    // neither a click nor F7 changes the stored option. Run all the same,
    // the command finds no piles to play from.
    void autoplayBeforeTheFirstDeal()
    {
        ShownMainWindow f;
        SettingsSandbox::writeText("Data", "Autoplay", "0");
        auto* button = qobject_cast<QToolButton*>(f.window.Toolbar1->widgetForAction(f.window.ToolbarButton(5)));
        QVERIFY(button);
        QVERIFY(!f.window.MenuItem("G4")->isEnabled());
        QVERIFY(!button->isEnabled());
        f.window.tmrMain_Timer();
        QVERIFY(!f.window.MenuItem("G4")->isEnabled());
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&f.window, Qt::Key_F7);
        QCOMPARE(SettingsSandbox::readText("Data", "Autoplay"), std::optional<QString>(QStringLiteral("0")));

        mView::RunCommand("G4");
        QCOMPARE(SettingsSandbox::readText("Data", "Autoplay"), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(CurDeal.PositionCount(), int16_t(0));
        QCOMPARE(mGen::GameInProgress, int16_t(0));
    }

    // Item states follow a command, or a card moved with the mouse, at
    // once: Ctrl+Z right after a drop, then Ctrl+X right after it, with no
    // refresh tick in between, take the move back and make it again.
    void commandStateFollowsAtOnce()
    {
        ShownMainWindow f;
        f.window.tmrMain->stop();
        mGen::StartGame(Spider, GameNumberValue(4711.0));
        f.window.tmrMain_Timer();
        const std::optional<TableauMove> move = FindTableauMove();
        QVERIFY(move);
        f.dragOntoPile(move->card, move->toPile);
        QCOMPARE(TransLog.CurTrans(), int16_t(1));
        QVERIFY(f.window.ToolbarButton(7)->isEnabled());

        QTest::keyClick(&f.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(mFunc::GetCardPile(move->card), move->fromPile);
        QVERIFY(f.window.ToolbarButton(8)->isEnabled());
        QVERIFY(!f.window.ToolbarButton(7)->isEnabled());

        QTest::keyClick(&f.window, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(TransLog.CurTrans(), int16_t(1));
        QCOMPARE(mFunc::GetCardPile(move->card), move->toPile);
        QVERIFY(!f.window.MenuItem("G2")->isEnabled());
        QVERIFY(f.window.MenuItem("G1")->isEnabled());

        // Close Game disables what needs a game, also at once.
        QTest::keyClick(&f.window, Qt::Key_F12);
        QCOMPARE(enabledItems(f.window), QStringLiteral("F1 F2 F7 F9 G9 T1 T3 T5 H1 H2 H6"));
    }

    // Forward (R1): one redo per 500 ms tick, until a tick has nothing left
    // to redo and switches the timer off. Stop (R6) comes on with the first
    // tick, not with the command.
    void forwardReplay()
    {
        ShownMainWindow f;
        mGen::StartGame(Spider, GameNumberValue(8.0));
        makeMoves(3);
        mView::RunCommand("G6");
        QCOMPARE(TransLog.CurTrans(), int16_t(0));

        mView::RunCommand("R1");
        QVERIFY(f.window.tmrForward->isActive());
        QCOMPARE(f.window.tmrForward->interval(), 500);
        f.window.tmrMain_Timer();
        QVERIFY(!f.window.MenuItem("R6")->isEnabled());
        QVERIFY(!f.window.MenuItem("R1")->isEnabled());
        for (int16_t step = 1; step <= 3; ++step) {
            f.window.tmrForward_Timer();  // at 500, 1000, 1500 ms
            QCOMPARE(TransLog.CurTrans(), step);
            QVERIFY(f.window.tmrForward->isActive());
            QVERIFY(f.window.MenuItem("R6")->isEnabled());
        }
        f.window.tmrForward_Timer();  // at 2000 ms
        QVERIFY(!f.window.tmrForward->isActive());
        QVERIFY(!f.window.MenuItem("R6")->isEnabled());
        QCOMPARE(TransLog.CurTrans(), int16_t(3));
    }

    // R4 at move 3 of 5: the three moves are undone at once, then the
    // forward timer redoes all five, one a tick, and stops on the sixth.
    void replayAll()
    {
        ShownMainWindow f;
        mGen::StartGame(Spider, GameNumberValue(8.0));
        makeMoves(5);
        mView::RunCommand("G1");
        mView::RunCommand("G1");
        QCOMPARE(TransLog.CurTrans(), int16_t(3));
        mView::RunCommand("R4");
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QVERIFY(f.window.tmrForward->isActive());
        int steps = 0;
        while (f.window.tmrForward->isActive() && steps < 10) {
            f.window.tmrForward_Timer();
            ++steps;
        }
        QCOMPARE(steps, 6);
        QCOMPARE(TransLog.CurTrans(), int16_t(5));
    }

    // A backward replay undoes until nothing is left; Stop ends a replay
    // where it stands; a forward tick switches a backward replay off.
    void backwardReplayAndStop()
    {
        ShownMainWindow f;
        mGen::StartGame(Spider, GameNumberValue(8.0));
        makeMoves(3);
        mView::RunCommand("R2");
        f.window.tmrBackward_Timer();
        QCOMPARE(TransLog.CurTrans(), int16_t(2));
        mView::RunCommand("R6");
        QVERIFY(!f.window.tmrBackward->isActive());
        QVERIFY(!f.window.MenuItem("R6")->isEnabled());
        QCOMPARE(TransLog.CurTrans(), int16_t(2));

        f.window.tmrBackward->start();
        f.window.tmrForward->start();
        f.window.tmrForward_Timer();
        QVERIFY(!f.window.tmrBackward->isActive());
        QCOMPARE(TransLog.CurTrans(), int16_t(3));
        mView::RunCommand("R6");

        mView::RunCommand("R2");
        for (int i = 0; i < 4; ++i)
            f.window.tmrBackward_Timer();
        QVERIFY(!f.window.tmrBackward->isActive());
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
    }

    // The status display while a game runs, and empty otherwise.
    void status_data()
    {
        QTest::addColumn<bool>("game");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("moves");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no game") << false << 0 << 0 << QStringList{"", "", ""};
        QTest::newRow("a negative score")
            << true << 9 << 0 << QStringList{"Score :-3", "Time :0:00:09", "Moves :0"};
        QTest::newRow("a minute and more, twelve moves")
            << true << 65 << 12 << QStringList{"Score :-22", "Time :0:01:05", "Moves :12"};
        QTest::newRow("a hundred hours")
            << true << 360000 << 3 << QStringList{"Score :-32768", "Time :100:00:00", "Moves :3"};
    }
    void status()
    {
        QFETCH(bool, game);
        QFETCH(int, seconds);
        QFETCH(int, moves);
        QFETCH(QStringList, texts);
        ShownMainWindow f;
        const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        QDateTime now = start;
        mFunc::SetClock([&now] { return now; });
        if (game) {
            mGen::StartGame(Spider, GameNumberValue(3.0));
            makeMoves(moves);
        }
        now = start.addSecs(seconds);
        f.window.tmrTime_Timer();
        mFunc::SetClock({});
        QCOMPARE((QStringList{f.window.mScore->text(), f.window.mTime->text(), f.window.mMoves->text()}), texts);
        // Each item is wide enough for its whole text.
        for (StatusItem* item : {f.window.mScore, f.window.mTime, f.window.mMoves})
            QVERIFY(item->contentsRect().width() >= item->fontMetrics().horizontalAdvance(item->text()));
    }

    // A new status text repaints its own item and lays out nothing else: the
    // clock's tick every second leaves the rest of the menu bar alone. The
    // same texts again repaint nothing.
    void statusRepaintsOnlyItsItem()
    {
        ShownMainWindow f;
        QMenuBar* bar = f.window.menuBar();
        QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        mFunc::SetClock([&now] { return now; });
        mGen::StartGame(Spider, GameNumberValue(3.0));
        f.window.tmrTime_Timer();
        QCoreApplication::sendPostedEvents();

        BarPaints paints(bar);
        now = now.addSecs(1);
        f.window.tmrTime_Timer();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.window.mTime->text(), QStringLiteral("Time :0:00:01"));
        const auto* item = bar->findChild<QWidget*>(QStringLiteral("mTime"));
        const QRect itemRect = item ? QRect(item->mapTo(bar, QPoint(0, 0)), item->size()) : QRect();
        QVERIFY(!paints.region.isEmpty());
        QVERIFY2(itemRect.contains(paints.region.boundingRect()),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4 of the bar")
                                .arg(paints.region.boundingRect().x())
                                .arg(paints.region.boundingRect().y())
                                .arg(paints.region.boundingRect().width())
                                .arg(paints.region.boundingRect().height())));
        QCOMPARE(paints.layouts, 0);

        paints.region = QRegion();
        f.window.tmrTime_Timer();
        QCoreApplication::sendPostedEvents();
        mFunc::SetClock({});
        QVERIFY(paints.region.isEmpty());
    }

    // Keys pressed while a deal is laid out, from inside its event
    // processing, neither end nor start a game nor change the deal: the
    // same type and number give the same table.
    void keysDuringDeal()
    {
        ShownMainWindow f;
        const int16_t seeSaw = gameIdNamed("See-Saw Spider");
        QVERIFY(seeSaw != 0);
        mGen::StartGame(seeSaw, GameNumberValue(424242.0));
        const QStringList undisturbed = arranged::Layout();
        mView::RunCommand("F5");

        int pressed = 0;
        QTimer presser;
        presser.setInterval(0);
        QObject::connect(&presser, &QTimer::timeout, [&] {
            if (!mGen::DealInProgress())
                return;
            // Every other round after a refresh, so that both the disabled
            // items and the dispatcher's own guard are met.
            if (pressed % 2 == 1)
                f.window.tmrMain_Timer();
            QTest::keyClick(&f.window, Qt::Key_F2);                       // New Game
            QTest::keyClick(&f.window, Qt::Key_F2, Qt::ControlModifier);  // Restart Game
            QTest::keyClick(&f.window, Qt::Key_F12);                      // Close Game
            for (const char* code : {"F1", "F4", "F5", "F7", "F2"})
                mView::RunCommand(code);
            ++pressed;
        });
        presser.start();
        mGen::StartGame(seeSaw, GameNumberValue(424242.0));
        presser.stop();
        QVERIFY(pressed > 2);
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
        QCOMPARE(mGen::GameNumber.Text(), QStringLiteral("424242"));
        QCOMPARE(arranged::Layout(), undisturbed);
        QCOMPARE(Registry.GetPlayerGames(1), int16_t(1));  // only the game closed above
    }

    // Commands whose items would be disabled do no harm when they run.
    void commandsWithNothingToDo_data()
    {
        QTest::addColumn<QString>("code");
        for (const char* code : {"G1", "G2", "G6", "G7", "R4", "F5", "F4", "", "X1", "f1", "G3", "H3"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void commandsWithNothingToDo()
    {
        QFETCH(QString, code);
        ShownMainWindow f;
        mView::RunCommand(code);
        f.window.tmrForward_Timer();
        f.window.tmrBackward_Timer();
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
        QVERIFY(!f.window.tmrForward->isActive());
        QCOMPARE(Registry.GetPlayerGames(1), int16_t(0));
        if (code == "F4") {  // Restart without a game deals the last type anew
            QCOMPARE(mGen::GameInProgress, int16_t(-1));
        } else {
            QCOMPARE(mGen::GameInProgress, int16_t(0));
            QCOMPARE(f.window.QtTable->CountElements(ControlArray::Cards), int16_t(1));
        }
    }

    // Undo and replay animate a card in as many steps as the stored speed
    // says, held to the customize dialog's 0 to 50: an edited store cannot
    // make one undo take minutes.
    void storedSpeeds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("repaints");  // the steps and the landing
        QTest::newRow("7") << "7" << 8;
        QTest::newRow("0: at once") << "0" << 1;
        QTest::newRow("below 0: at once") << "-7" << 1;
        QTest::newRow("50") << "50" << 51;
        QTest::newRow("far above 50") << "30000" << 51;
    }
    void storedSpeeds()
    {
        QFETCH(QString, stored);
        QFETCH(int, repaints);
        ShownMainWindow f;
        mGen::StartGame(Spider, GameNumberValue(8.0));
        // One move that uncovers no face-down card: from a pile of one card.
        arranged::TableOf(14);
        arranged::Lay(CellKind::Home, 0, CardSuit::Spades, 5);
        arranged::Lay(CellKind::Home, 1, CardSuit::Spades, 6);
        mGen::GameInProgress = -1;
        moveTop(0, 1);
        for (const char* key : {"UndoSpeed", "ReplaySpeed"})
            SettingsSandbox::writeText("Data", key, stored);

        CountingSurface counted(*f.window.QtTable);
        mView::RunCommand("G1");
        QCOMPARE(counted.repaints, repaints);
        QCOMPARE(CurDeal.GetTop(CellKind::Home, 0), int16_t(0));

        counted.repaints = 0;
        mView::RunCommand("R1");
        f.window.tmrForward_Timer();
        QCOMPARE(counted.repaints, repaints);
        QCOMPARE(CurDeal.GetTop(CellKind::Home, 0), int16_t(-1));
        mView::RunCommand("R6");
    }

    // Rules opens the rules of the game being played, or the contents.
    void help()
    {
        ShownMainWindow f;
        mView::RunCommand("H1");
        QCOMPARE(mHelp::CurrentTopic(), int16_t(0));
        mGen::StartGame(Spider, GameNumberValue(1.0));
        mView::RunCommand("H1");
        QCOMPARE(mHelp::CurrentTopic(), Spider);
        QWidget* help = mHelp::HelpWindow();
        QVERIFY(help);
        QVERIFY(help->parentWidget() == nullptr);
        mView::RunCommand("H2");
        QCOMPARE(mHelp::CurrentTopic(), int16_t(0));
        QCOMPARE(mHelp::HelpWindow(), help);
        help->close();
    }
};

TAVRENNE_TEST(TestCommands)
#include "tst_commands.moc"

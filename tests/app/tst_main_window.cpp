#include "main_window_fixture.h"

#include "arranged_table.h"
#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
#include "play/drag_drop.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "table/picture_box.h"
#include "test_registry.h"

#include <QAction>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {
using GameID::Spider;
}

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // PicBack's left edge for PicMain's inner width: centred, 20 twips left.
    void picBackLeft_data()
    {
        QTest::addColumn<double>("innerWidth");
        QTest::addColumn<double>("left");
        QTest::newRow("wider than the table") << 20000.0 << 2240.0;
        QTest::newRow("as wide as the table") << 15480.0 << -20.0;
        QTest::newRow("narrower: cut off on both sides") << 10000.0 << -2760.0;
    }
    void picBackLeft()
    {
        QFETCH(double, innerWidth);
        QFETCH(double, left);
        QCOMPARE(mView::PicBackLeft(innerWidth), left);
    }

    // The layout of a shown window for its inner size and the toolbar option.
    void arrangeTable_data()
    {
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<int>("showToolbar");
        QTest::addColumn<QRect>("picMain");
        QTest::addColumn<double>("picBackLeft");
        QTest::addColumn<QPoint>("picBackAt");  // in PicMain, pixels
        // PicMain's inner width is 2 pixels less than its width (its border).
        QTest::newRow("toolbar shown") << QSize(1334, 800) << 1 << QRect(0, 25, 1334, 775) << 2230.0
                                       << QPoint(150, 1);
        QTest::newRow("toolbar hidden") << QSize(1334, 800) << 0 << QRect(0, 0, 1334, 800) << 2230.0
                                        << QPoint(150, 1);
        QTest::newRow("exactly the table") << QSize(1034, 600) << 1 << QRect(0, 25, 1034, 575) << -20.0
                                           << QPoint(0, 1);
        QTest::newRow("lower than the toolbar strip") << QSize(500, 20) << 1 << QRect(0, 25, 500, 0)
                                                      << -4025.0 << QPoint(-267, 1);
        QTest::newRow("a stored factor far outside 0 and 1") << QSize(800, 600) << 30000
                                                             << QRect(0, 2184, 800, 0) << -1775.0
                                                             << QPoint(-117, 1);
    }
    void arrangeTable()
    {
        QFETCH(QSize, inner);
        QFETCH(int, showToolbar);
        QFETCH(QRect, picMain);
        QFETCH(double, picBackLeft);
        QFETCH(QPoint, picBackAt);
        ShownMainWindow f;
        Registry.SetShowToolbar(int16_t(showToolbar));
        f.setInner(inner);
        QCOMPARE(f.window.Client->size(), inner);
        mView::ArrangeTable();

        QCOMPARE(f.window.PicMain->geometry(), picMain);
        QCOMPARE(f.window.PicBackLeft(), picBackLeft);
        QCOMPARE(f.window.PicBackTop(), 0.0);
        QCOMPARE(f.window.QtTable->table()->pos(), picBackAt);
        QCOMPARE(f.window.QtTable->table()->size(), QSize(1032, 747));
        // The table is always the fixed size, and the toolbar lies behind
        // PicMain when the option is off.
        QVERIFY(f.window.Toolbar1->isVisible());
        const QWidgetList children = [&] {
            QWidgetList l;
            for (QObject* o : f.window.Client->children())
                if (auto* w = qobject_cast<QWidget*>(o))
                    l << w;
            return l;
        }();
        QCOMPARE(children.last(), static_cast<QWidget*>(f.window.PicMain));
    }

    // Minimised, only PicBack is placed; restored, everything is laid out.
    void minimised()
    {
        ShownMainWindow f(QSize(1334, 800));
        Registry.SetShowToolbar(1);
        mView::ArrangeTable();
        const QRect before = f.window.PicMain->geometry();

        f.window.SetMinimisedForTest(true);
        Registry.SetShowToolbar(0);
        mView::ArrangeTable();
        QCOMPARE(f.window.PicMain->geometry(), before);
        QCOMPARE(f.window.PicBackLeft(), 2230.0);

        f.window.SetMinimisedForTest(false);
        mView::ArrangeTable();
        QCOMPARE(f.window.PicMain->geometry(), QRect(0, 0, 1334, 800));
    }

    // The window resizes lay the table out by themselves.
    void resizeArranges()
    {
        ShownMainWindow f(QSize(1334, 800));
        QCOMPARE(f.window.PicMain->width(), 1334);
        f.setInner(QSize(1100, 700));
        QCOMPARE(f.window.PicMain->geometry(), QRect(0, 25, 1100, 675));
    }

    // The restored design size, the title and the empty table at start.
    void designState()
    {
        PlayFixture play;
        SettingsSandbox sandbox;
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavrenne"));
        QCOMPARE(window.Client->size(), QSize(673, 437));
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.tmrMain->interval(), 100);
        QCOMPARE(window.tmrTime->interval(), 1000);
        QCOMPARE(window.tmrForward->interval(), 500);
        QCOMPARE(window.tmrBackward->interval(), 500);
        QVERIFY(window.tmrMain->isActive());
        QVERIFY(window.tmrTime->isActive());
        QVERIFY(!window.tmrForward->isActive());
        QVERIFY(!window.tmrBackward->isActive());
        QCOMPARE(window.QtTable->CountElements(ControlArray::Cards), int16_t(1));
        QVERIFY(!window.QtTable->IsVisible({ControlArray::Cards, 0}));
        QVERIFY(!window.QtTable->IsVisible({ControlArray::Stop, 0}));
        QCOMPARE(window.Toolbar1->height(), 24);
    }

    // Idle, the command timer rests after its quiet ticks and input wakes it;
    // a running replay keeps it going.
    void commandTimerRests()
    {
        PlayFixture play;
        SettingsSandbox sandbox;
        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto restAfterQuietTicks = [&window] {
            for (int i = 1; i < frmMain::QuietTicksBeforeRest; ++i)
                window.tmrMain_Timer();
            QVERIFY(window.tmrMain->isActive());
            window.tmrMain_Timer();
            QVERIFY(!window.tmrMain->isActive());
        };
        restAfterQuietTicks();
        QTest::keyClick(window.windowHandle(), Qt::Key_Shift);
        QVERIFY(window.tmrMain->isActive());
        QCOMPARE(window.tmrMain->interval(), 100);

        restAfterQuietTicks();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, window.Client->geometry().center());
        QVERIFY(window.tmrMain->isActive());

        window.tmrForward->start();
        for (int i = 0; i < 3 * frmMain::QuietTicksBeforeRest; ++i)
            window.tmrMain_Timer();
        QVERIFY(window.tmrMain->isActive());
        window.tmrForward->stop();
        restAfterQuietTicks();
    }

    // frmMain::Load makes sure a player exists (slot 1, "Player 1", ID 100)
    // and deals no game.
    void loadSequence()
    {
        PlayFixture play;
        SettingsSandbox sandbox;
        frmMain window;
        window.Load();
        QCOMPARE(Registry.GetPlayerName(1), QStringLiteral("Player 1"));
        QCOMPARE(Registry.GetPlayerUID(1), int16_t(100));
        QCOMPARE(mGen::GameInProgress, int16_t(0));
        QCOMPARE(TransLog.LastTrans(), int16_t(0));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tavrenne"));
    }

    // A Spider game played with the mouse in the real window: a card dragged
    // over another pile lands there and is logged, Ctrl+Z takes it back; then
    // an arranged position is won by a drop and the game-won dialog opens once.
    void playByMouse()
    {
        ShownMainWindow f;
        int wonDialogs = 0;
        f.window.OpenGameWonDialog = [&] {
            ++wonDialogs;
            mGen::EndGame(1);  // as the dialog does
        };
        mGen::StartGame(Spider, GameNumberValue(4711.0));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Tavrenne [Spider] [Player 1] [4711]"));
        QCOMPARE(f.window.QtTable->CountElements(ControlArray::Cards), int16_t(104));

        // Play moves until one is logged (a drop may also be refused).
        const std::optional<TableauMove> move = FindTableauMove();
        QVERIFY(move);
        const int16_t fromTop = CurDeal.GetTop(CellKind::Home, move->fromPile);
        const int16_t toTop = CurDeal.GetTop(CellKind::Home, move->toPile);
        f.dragOntoPile(move->card, move->toPile);
        QCOMPARE(mFunc::Dragging, int16_t(0));
        QCOMPARE(mFunc::GetCardPile(move->card), move->toPile);
        QCOMPARE(mFunc::GetCardPos(move->card), int16_t(toTop + 1));
        QCOMPARE(CurDeal.GetTop(CellKind::Home, move->fromPile), int16_t(fromTop - 1));
        QCOMPARE(TransLog.LastTrans(), int16_t(1));
        QCOMPARE(TransLog.Record(1).PicID, move->card);
        // The card lies at its slot on the screen.
        QCOMPARE(f.window.QtTable->Left(ShownMainWindow::card(move->card)),
                 double(CurGame.GetCordX(CellKind::Home, move->toPile, int16_t(toTop + 1))));

        f.window.tmrMain_Timer();
        QTest::keyClick(&f.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(mFunc::GetCardPile(move->card), move->fromPile);
        QCOMPARE(TransLog.CurTrans(), int16_t(0));
        QCOMPARE(TransLog.LastTrans(), int16_t(1));
        QCOMPARE(wonDialogs, 0);

        // Twelve spades King to Two on pile 0 and the Ace of spades on pile 1:
        // dropping the Ace completes the run, which goes to a foundation and wins.
        mGen::EndGame(0);
        arranged::TableOf(13);
        for (int16_t n = 12; n >= 1; --n)
            arranged::Lay(CellKind::Home, 0, CardSuit::Spades, n);
        const int16_t ace = arranged::Lay(CellKind::Home, 1, CardSuit::Spades, 0);
        mGen::GameInProgress = -1;
        mGen::GameStartTime = mFunc::Now();
        QCoreApplication::sendPostedEvents();
        f.dragOntoPile(ace, 0);
        QCOMPARE(wonDialogs, 1);
        QCOMPARE(mGen::GameInProgress, int16_t(0));
        QCOMPARE(Registry.GetPlayerWin(1), int16_t(1));
    }

    // A right-button press lifts like the left one; presses without a game
    // change nothing of the drag state.
    void pressWithoutGame()
    {
        ShownMainWindow f;
        mGen::StartGame(Spider, GameNumberValue(99.0));
        const int16_t id = CurDeal.GetTopPicID(CellKind::Home, 0);
        const QPoint at = f.cardCentre(id);
        mGen::GameInProgress = 0;
        mFunc::GrabX = 7;
        QTest::mousePress(f.handle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(f.handle(), Qt::LeftButton, {}, at);
        QCOMPARE(mFunc::GrabX, int16_t(7));
        QCOMPARE(mFunc::Dragging, int16_t(0));

        mGen::GameInProgress = -1;
        QTest::mousePress(f.handle(), Qt::RightButton, {}, at);
        QCOMPARE(mFunc::Dragging, int16_t(-1));
        QTest::mouseRelease(f.handle(), Qt::RightButton, {}, at);
        QCOMPARE(mFunc::Dragging, int16_t(0));
        QCOMPARE(mFunc::GetCardPile(id), int16_t(0));
    }
};

TAVRENNE_TEST(TestMainWindow)
#include "tst_main_window.moc"

#include "dialogs/finish_game_dialog.h"

#include "arranged_table.h"
#include "catalogue/card_size.h"
#include "catalogue/catalogue.h"
#include "catalogue/game_ids.h"
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "dialogs/game_tree.h"
#include "play/card_controls.h"
#include "play/drag_drop.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/random_source.h"
#include "play/window_hooks.h"
#include "play_fixture.h"
#include "player_counts.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "records/sounds.h"
#include "settings_sandbox.h"
#include "table/qt_surface.h"
#include "test_registry.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

using namespace CellKind;

using GameID::Arena;
using GameID::Spider;

const QDateTime Start(QDate(2025, 3, 1), QTime(12, 0, 0), Qt::UTC);

// A window holding the card table, installed as the play logic's surface and
// window: the game-won hook opens the real dialog, the card mouse events go to
// the play logic. `onDialog` acts on the dialog once it runs modally.
class WonTable : public WindowHooks, public CardMouseListener {
public:
    WonTable() : surface(&window)
    {
        InstallSurface(&surface);
        surface.SetCardMouseListener(this);
        ResetTableControls();
        InstallWindowHooks(this);
        mFunc::SetClock([this] { return now; });
        mScore::EnsureDefaultPlayer();
        window.resize(surface.table()->size());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the table window was not exposed");
    }
    ~WonTable() override
    {
        mSound::SetSoundOutput({});
        InstallWindowHooks(nullptr);
        surface.SetCardMouseListener(nullptr);
    }
    WonTable(const WonTable&) = delete;
    WonTable& operator=(const WonTable&) = delete;

    void SetTitle(const QString& title) override { window.setWindowTitle(title); }
    void ShowGameWon() override
    {
        ++opened;
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<frmFinishGame*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTest::qFail("the game-won dialog is not the active modal widget", __FILE__, __LINE__);
                return;
            }
            if (onDialog)
                onDialog(*dialog);
        });
        Dialogs::OpenFinishGame(&window);
    }
    void CardMouseDown(int16_t i, float x, float y) override { mMouse::CardMouseDown(i, x, y); }
    void CardMouseMove(int16_t i, float x, float y) override { mMouse::CardMouseMove(i, x, y); }
    void CardMouseUp(int16_t i, float x, float y) override { mMouse::CardMouseUp(i, x, y); }

    // A point of the table given in twips, in window coordinates.
    QPoint onTable(double x, double y) { return surface.table()->mapTo(&window, QPoint(int(x / 15), int(y / 15))); }
    QPoint cardCentre(int16_t id)
    {
        QWidget* w = surface.widget({ControlArray::Cards, id});
        return w->mapTo(&window, w->rect().center());
    }
    // Drags card `id` through the window onto the top card of tableau pile `pile`.
    void dragOntoPile(int16_t id, int16_t pile)
    {
        const int16_t top = CurDeal.GetTop(Home, pile);
        const QPoint from = cardCentre(id);
        const QPoint to = onTable(CurGame.GetCordX(Home, pile, top) + CardWidthTwips / 2.0,
                                  CurGame.GetCordY(Home, pile, top) + CardHeightTwips / 2.0);
        QWindow* handle = window.windowHandle();
        QTest::mouseMove(handle, from);
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(handle, from + (to - from) * step / 4);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    }
    // Child widgets of the table that a player sees.
    int visibleOnTable() const
    {
        int n = 0;
        for (const QWidget* w : surface.table()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            n += w->isVisible() ? 1 : 0;
        return n;
    }

    // Twelve spades King to Two on pile 0 and the Ace on pile 1, in progress
    // since Start; dropping the Ace on pile 0 completes the run, which goes to
    // a foundation and wins. Returns the Ace.
    int16_t arrangeNearlyWon()
    {
        arranged::TableOf(13);
        for (int16_t n = 12; n >= 1; --n)
            arranged::Lay(Home, 0, CardSuit::Spades, n);
        const int16_t ace = arranged::Lay(Home, 1, CardSuit::Spades, 0);
        mGen::GameInProgress = -1;
        mGen::GameStartTime = Start;
        QCoreApplication::sendPostedEvents();
        return ace;
    }

    PlayFixture play;  // first: the Qt surface is installed over its headless one
    SettingsSandbox sandbox;
    QWidget window;
    QtTableSurface surface;
    QDateTime now = Start;
    int opened = 0;
    std::function<void(frmFinishGame&)> onDialog;
};

QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// What the dialog showed and what had happened when it became visible.
struct Seen {
    QString caption;
    QStringList lines;
    int16_t selected = 0;
    int16_t inProgress = -1;
    int visibleOnTable = -1;
    Counts counts;
};

} // namespace

class TestFinishGameDialog : public QObject {
    Q_OBJECT
private slots:
    // A win arranged in a started game and completed by a real drop opens the
    // dialog once, already recorded and ended, with the five result lines;
    // the buttons then deal the selected type with a new number or leave the
    // table empty.
    void winByDrop_data()
    {
        QTest::addColumn<QString>("typedNumber");  // empty: the drawn number 4711
        QTest::addColumn<QString>("currentPlayer");
        QTest::addColumn<int>("storedLastGame");   // 0: the type started
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("gameLine");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("dealt");  // 0: no game afterwards

        QTest::newRow("OK deals the type just won") << "" << "1" << 0 << "OK" << " Game :4711" << int(Spider) << int(Spider);
        QTest::newRow("typed number shown as typed") << "0012" << "1" << 0 << "OK" << " Game :0012" << int(Spider) << int(Spider);
        QTest::newRow("another type picked, then OK") << "" << "1" << 0 << "pick 5" << " Game :4711" << int(Spider) << 5;
        QTest::newRow("Cancel") << "" << "1" << 0 << "Cancel" << " Game :4711" << int(Spider) << 0;
        QTest::newRow("Esc") << "0012" << "1" << 0 << "Esc" << " Game :0012" << int(Spider) << 0;
        QTest::newRow("close button") << "" << "1" << 0 << "close" << " Game :4711" << int(Spider) << 0;
        QTest::newRow("current player a free slot") << "" << "4" << 0 << "Cancel" << " Game :4711" << int(Spider) << 0;
        QTest::newRow("current player no number") << "" << "x" << 0 << "Cancel" << " Game :4711" << int(Spider) << 0;
        QTest::newRow("last type outside 1-35") << "" << "1" << 99 << "OK" << " Game :4711" << int(Arena) << int(Arena);
    }
    void winByDrop()
    {
        QFETCH(QString, typedNumber);
        QFETCH(QString, currentPlayer);
        QFETCH(int, storedLastGame);
        QFETCH(QString, action);
        QFETCH(QString, gameLine);
        QFETCH(int, selected);
        QFETCH(int, dealt);

        WonTable f;
        Registry.SetCurPlayerInx(currentPlayer);
        const GameNumberValue number = typedNumber.isEmpty() ? GameNumberValue(4711.0)
                                                             : GameNumberValue::FromText(typedNumber);
        mGen::StartGame(Spider, number);
        mGen::EndGame(0);
        const int16_t ace = f.arrangeNearlyWon();
        f.now = Start.addSecs(30);
        if (storedLastGame != 0)
            Registry.SetLastGameID(int16_t(storedLastGame));
        const Counts before = countsOf(1);

        std::optional<Seen> seen;
        f.onDialog = [&](frmFinishGame& d) {
            seen = Seen{d.windowTitle(), linesOf(d.ListView1), d.SelectedGameID(), mGen::GameInProgress,
                        f.visibleOnTable(), countsOf(1)};
            if (action == QLatin1String("OK")) {
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            } else if (action.startsWith(QLatin1String("pick "))) {
                QTreeWidgetItem* node = GameTree::NodeOf(d.TreeView1, int16_t(action.mid(5).toInt()));
                d.TreeView1->scrollToItem(node);
                QTest::mouseClick(d.TreeView1->viewport(), Qt::LeftButton, {},
                                  d.TreeView1->visualItemRect(node).center());
                QTest::keyClick(d.TreeView1, Qt::Key_Return);  // Enter presses the default button
            } else if (action == QLatin1String("Cancel")) {
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            } else if (action == QLatin1String("Esc")) {
                QTest::keyClick(&d, Qt::Key_Escape);
            } else {
                d.close();
            }
        };
        f.dragOntoPile(ace, 0);
        QCoreApplication::processEvents();

        QCOMPARE(f.opened, 1);
        QVERIFY(seen);
        QCOMPARE(seen->caption, QStringLiteral("Congrats"));
        // 13 cards after 30 s score 120; the drop and the run's 13 moves.
        QCOMPARE(seen->lines, (QStringList{gameLine, " Time Taken :0:00:30", " Player :Player 1", " Score :120",
                                           " Moves :14"}));
        QCOMPARE(seen->selected, int16_t(selected));
        // Visible only once the game is recorded and the table cleared.
        QCOMPARE(seen->inProgress, int16_t(0));
        QCOMPARE(seen->visibleOnTable, 0);
        QCOMPARE(seen->counts, (Counts{before.games + 1, before.wins + 1, before.score + 120, before.moves + 14}));
        QCOMPARE(mScore::CurrentPlayerSlot(), PlayerSlot(1));
        QCOMPARE(mFunc::Dragging, int16_t(0));

        if (dealt == 0) {
            QCOMPARE(mGen::GameInProgress, int16_t(0));
            QCOMPARE(f.visibleOnTable(), 0);
            QCOMPARE(TransLog.LastTrans(), int16_t(0));
            QCOMPARE(Registry.LastGameID(), int16_t(storedLastGame != 0 ? storedLastGame : Spider));
        } else {
            QCOMPARE(mGen::GameInProgress, int16_t(-1));
            QCOMPARE(Registry.LastGameID(), int16_t(dealt));
            QCOMPARE(CurGame.Name(), mGames::Definition(int16_t(dealt)).Name());
            QCOMPARE(f.surface.CountElements(ControlArray::Cards), CurGame.TotalCards());
            QVERIFY(f.visibleOnTable() > CurGame.TotalCards() / 2);
            QVERIFY(!mGen::GameNumber.IsText());
            QVERIFY(mGen::GameNumber.Value() != 4711.0 && mGen::GameNumber.Value() != 12.0);
            QVERIFY(f.window.windowTitle().contains(mGames::Definition(int16_t(dealt)).Name()));
        }
        // The won game counts once, also after the next deal.
        QCOMPARE(countsOf(1), seen->counts);
    }

    // The dialog asks for the "Win" sound once; it sounds only while its
    // switch is on (exactly -1).
    void winSound_data()
    {
        QTest::addColumn<int>("soundWin");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("switched on") << -1 << QStringList{"WIN"};
        QTest::newRow("switched off") << 0 << QStringList{};
        QTest::newRow("stored as 1") << 1 << QStringList{};
    }
    void winSound()
    {
        QFETCH(int, soundWin);
        QFETCH(QStringList, played);
        WonTable f;
        Registry.SetSoundWin(int16_t(soundWin));
        mSound::LoadSounds();
        QStringList heard;
        mSound::SetSoundOutput([&heard](const QString& resource, const mSound::Pcm&) { heard << resource; });
        mGen::StartGame(Spider, GameNumberValue(99.0));
        mGen::EndGame(0);
        const int16_t ace = f.arrangeNearlyWon();
        f.onDialog = [](frmFinishGame& d) { d.reject(); };
        f.dragOntoPile(ace, 0);
        QCOMPARE(f.opened, 1);
        QCOMPARE(heard, played);
        QCOMPARE(mGen::GameInProgress, int16_t(0));
    }

    // OK clicked from inside a deal's event processing closes the dialog but
    // starts nothing and draws no number: the next draw after the deal is
    // the one it would have been without the click.
    void okDuringDeal()
    {
        WonTable f;
        mGen::StartGame(Spider, GameNumberValue(4711.0));
        const double nextDraw = mRandom::Draw();
        mGen::EndGame(0);

        frmFinishGame dialog(&f.window);
        dialog.TreeView1->setCurrentItem(GameTree::NodeOf(dialog.TreeView1, 5));
        dialog.show();
        bool clickedDuringDeal = false;
        QTimer::singleShot(0, [&] {
            clickedDuringDeal = mGen::DealInProgress();
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        });
        mGen::StartGame(Spider, GameNumberValue(4711.0));

        QVERIFY(clickedDuringDeal);
        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(mRandom::Draw(), nextDraw);
        QCOMPARE(Registry.LastGameID(), Spider);
        QCOMPARE(mGen::GameNumber.Value(), 4711.0);
        QCOMPARE(mGen::GameInProgress, int16_t(-1));
    }

    // A long typed number or player name is never cut: its line wraps and
    // the list grows, so that every line is seen whole without scrolling,
    // and the buttons keep clear of it inside the dialog.
    void longLinesShownWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("player");
        QTest::addColumn<qreal>("ratio");
        const QString twentySeven = QStringLiteral("000000000000000000000000012");
        QTest::newRow("fifteen digits") << "999999999999999" << "Player 1" << 1.0;
        QTest::newRow("27 typed digits") << twentySeven << "Player 1" << 1.0;
        QTest::newRow("27 typed digits, ratio 2") << twentySeven << "Player 1" << 2.0;
        QTest::newRow("a hundred typed digits") << QString(99, u'0') + u'7' << "Player 1" << 1.0;
        QTest::newRow("a long player name") << "12" << QStringLiteral("Anne-Marie Josephine ").repeated(4).trimmed()
                                            << 1.0;
    }
    void longLinesShownWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, player);
        QFETCH(qreal, ratio);
        TAVRENNE_AT_RATIO(ratio, "TestFinishGameDialog");
        WonTable f;
        Registry.SetPlayerName(1, player);
        mGen::StartGame(Spider, GameNumberValue::FromText(typed));
        frmFinishGame dialog(&f.window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::sendPostedEvents();
        QListWidget* list = dialog.ListView1;
        QCOMPARE(list->item(0)->text(), QStringLiteral(" Game :") + typed);
        QCOMPARE(list->item(2)->text(), QStringLiteral(" Player :") + player);

        const QImage shown = list->viewport()->grab().toImage();
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            const QRect item = list->visualItemRect(list->item(i));
            QVERIFY2(list->viewport()->rect().contains(item), qPrintable(text));
            const QRect needed = list->fontMetrics().boundingRect(QRect(0, 0, item.width() - 2 * margin, 100000),
                                                                  Qt::TextWrapAnywhere, text);
            QVERIFY2(item.height() >= needed.height(), qPrintable(text));
            if (needed.height() <= list->fontMetrics().height())
                continue;
            // The continuation is drawn, in the lower half of the item.
            bool ink = false;
            for (int y = item.center().y() + 1; y <= item.bottom() && !ink; ++y)
                for (int x = item.left(); x <= item.right() && !ink; ++x)
                    ink = qGray(shown.pixel(x * shown.width() / list->viewport()->width(),
                                            y * shown.height() / list->viewport()->height())) < 100;
            QVERIFY2(ink, qPrintable(text));
        }
        for (const QWidget* w : {static_cast<QWidget*>(dialog.TreeView1), static_cast<QWidget*>(list),
                                 static_cast<QWidget*>(dialog.cmdOK), static_cast<QWidget*>(dialog.cmdCancel)})
            QVERIFY2(dialog.rect().contains(w->geometry()), qPrintable(w->metaObject()->className()));
        QVERIFY(!dialog.cmdOK->geometry().intersects(list->geometry()));
        QVERIFY(dialog.cmdOK->geometry().bottom() < dialog.cmdCancel->geometry().top());
        QVERIFY(dialog.screen()->availableGeometry().height() >= dialog.frameGeometry().height());
    }

    // The fixed dialog as the player sees it: every control inside the
    // window, the tree in name order with the program's picture.
    void window()
    {
        WonTable f;
        frmFinishGame dialog(&f.window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(353, 230));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!dialog.windowIcon().isNull());
        for (const QWidget* w : {static_cast<QWidget*>(dialog.TreeView1), static_cast<QWidget*>(dialog.ListView1),
                                 static_cast<QWidget*>(dialog.cmdOK), static_cast<QWidget*>(dialog.cmdCancel)})
            QVERIFY2(dialog.rect().contains(w->geometry()), qPrintable(w->metaObject()->className()));
        QCOMPARE(dialog.TreeView1->topLevelItemCount(), 35);
        const std::vector<int16_t> order = mGames::SortedGameIDs();
        for (int i = 0; i < 35; ++i)
            QCOMPARE(GameTree::GameIdOf(dialog.TreeView1->topLevelItem(i)), order[size_t(i)]);
        QVERIFY(!dialog.TreeView1->topLevelItem(0)->icon(0).isNull());
        QVERIFY(dialog.cmdOK->isDefault());
    }
};

TAVRENNE_TEST(TestFinishGameDialog)
#include "tst_finish_game_dialog.moc"

// measure_goals: prints the figures of the program's speed and memory goals.
//
//   measure_goals splash   process start to the splash's first paint
//   measure_goals play     the animated Spider deal in the main window, one
//                          drag event with 13 followers, peak memory
//
// Run it as the program runs (a display, or QT_QPA_PLATFORM=offscreen). It
// keeps its settings in a temporary folder.

#include "catalogue/game_ids.h"
#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/drag_drop.h"
#include "play/forwarding_surface.h"
#include "play/game_flow.h"
#include "play/pile_store.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "tool_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

// Milliseconds since this process was started by the system (resolution
// of the kernel's clock ticks, 10 ms on most machines).
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The command name may itself hold spaces or parentheses, so the split starts after the last
    // closing one.
    const QByteArray line = stat.readAll();
    // Field 22, counted after the command name in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // The first field left after the cut is field 3, so field 22 is at position 19.
    const double startTicks = fields.value(19).toDouble();
    timespec now{};
    // The start time is counted from boot with suspended time included, and CLOCK_BOOTTIME counts
    // the same way; CLOCK_MONOTONIC would leave the suspended time out.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    // With 100 ticks a second, 12345 start ticks are 123450 ms after boot.
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Takes the key with its colon and returns -1 when the file cannot be opened or has no such line.
// The kernel gives the size in kB, so "VmRSS: 51200 kB" becomes 50.0.
double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// VmHWM is the high-water mark of resident memory; it does not fall when memory is released, so a
// later reading still includes earlier peaks.
double peakMiB() { return statusMiB("VmHWM:"); }

void stage(const char* what) { std::printf("  resident %5.1f MiB, peak %5.1f MiB: %s\n", statusMiB("VmRSS:"), peakMiB(), what); }

// The Qt surface with the time its repaints and event processing take.
class TimedSurface : public ForwardingSurface {
public:
    using ForwardingSurface::ForwardingSurface;
    // The work is still done by the base class, so a deal runs as usual while its time is added
    // up.
    void RepaintTable() override
    {
        QElapsedTimer t;
        t.start();
        ForwardingSurface::RepaintTable();
        repaintNs += t.nsecsElapsed();
        ++repaints;
    }
    void ProcessEvents() override
    {
        QElapsedTimer t;
        t.start();
        ForwardingSurface::ProcessEvents();
        processNs += t.nsecsElapsed();
        ++processed;
    }

    // Totals in nanoseconds since construction; nothing resets them, so a fresh surface is needed
    // for each measurement.
    qint64 repaintNs = 0, processNs = 0;
    int repaints = 0, processed = 0;
};

// An event filter sees the paint event before the widget handles it. The printing is therefore put
// off with a zero timer, which fires once control is back in the event loop, after the painting.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            QTimer::singleShot(0, [] {
                std::printf("splash first paint: %.0f ms after process start\n", msSinceProcessStart());
                QCoreApplication::quit();
            });
        }
        // Passes the event on; returning true here would keep the splash from being painted at
        // all.
        return QObject::eventFilter(watched, event);
    }
    bool seen = false;
};

int measureSplash()
{
    FirstPaint probe;
    auto* splash = new frmSplash([] {});
    // Installed before show(), so that the first paint cannot be missed.
    splash->installEventFilter(&probe);
    splash->show();
    // Ends the run with exit code 1 if no paint arrives within five seconds; the probe's quit()
    // gives 0.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    return QApplication::exec();
}

// Sorts its own copy, so the caller's order survives and deals.front() is still the first deal
// timed. For an even count it takes the upper middle value: of 200, the 101st smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int measurePlay()
{
    using GameID::Spider;
    stage("application");
    mScore::EnsureDefaultPlayer();
    frmMain window;
    stage("main window built");
    window.Load();
    stage("main window loaded");
    // Replaced by an empty function, so no dialog for a won game can hold up the measurement.
    window.OpenGameWonDialog = [] {};
    window.resize(1200, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    stage("main window shown");

    // This deal stays out of the timings, so one-time costs of the first game do not count. The
    // "first" figure printed below is the first of the five timed deals, not this one.
    mGen::StartGame(Spider, GameNumberValue(1.0));
    QCoreApplication::processEvents();
    stage("first Spider deal");
    std::vector<double> deals;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        mGen::StartGame(Spider, GameNumberValue(double(1000 + i)));
        deals.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("Spider deal in the window, default speeds: median %.1f ms of %zu (first %.1f ms)\n",
                median(deals), deals.size(), deals.front());
    {
        TimedSurface timed(*window.QtTable);
        InstallSurface(&timed);
        QElapsedTimer t;
        t.start();
        mGen::StartGame(Spider, GameNumberValue(999.0));
        const double total = double(t.nsecsElapsed()) / 1e6;
        // The timed surface is destroyed at the end of this block, so the window's own surface has
        // to be installed again before that.
        InstallSurface(window.QtTable);
        std::printf("  of one deal of %.1f ms: %d repaints %.1f ms, %d event processings %.1f ms\n", total,
                    timed.repaints, double(timed.repaintNs) / 1e6, timed.processed, double(timed.processNs) / 1e6);
    }

    // A run of 14 face-up spades on pile 0, Ace, King down to Ace, in a
    // tableau that wraps from Ace to King: lifting the bottom Ace drags 13
    // followers.
    mGen::EndGame(0);
    CurGame.Base(QStringLiteral("Measure"), 11550, 200, 14);
    CurGame.Home(10, 1, 44, true, 1, true, 0, 1640, 1165, 250, 20, 0, 0, 0, 1, 2, 0);
    CurGame.Goal(4, 2, 0, 13, false, 2130, 0, 1115);
    CurGame.Stock(1, 1, 1, 532, 0, 30);
    CurGame.Ext(QStringLiteral("Spider"), true, -1);
    CurDeal.Init(GameNumberValue(1.0));
    for (int16_t id = 0; id < 14; ++id) {
        if (!Controls().PicCards.Exists(id))
            Controls().PicCards.Load(id);
        CurDeal.MoveCard(id, CellKind::Stock, 0, id, MoveMode::MoveDeal, 0, 0, 1);
    }
    int16_t ace = -1;
    // The first pass, n = 13, places an Ace (value 0) at the bottom; the following passes give 12
    // for the King down to 0 for the second Ace. The bottom card's id is kept because that card is
    // the one dragged.
    for (int16_t n = 13; n >= 0; --n) {
        const int16_t id = CurDeal.GetTopPicID(CellKind::Stock, 0);
        Controls().PicCards[id].SetValue(CardSuit::Spades, n == 13 ? 0 : n, CardSuit::Spades);
        CurDeal.MoveCard(id, CellKind::Home, 0, int16_t(CurDeal.GetTop(CellKind::Home, 0) + 1), MoveMode::MoveDeal,
                         0, 0, 0);
        if (n == 13)
            ace = id;
    }
    // This layout was put together by hand and not through StartGame, so the flag is set here.
    mGen::GameInProgress = -1;
    QCoreApplication::processEvents();

    QWidget* card = window.QtTable->widget({ControlArray::Cards, ace});
    // Mouse events go to the window's handle, so the point inside the card is converted to window
    // coordinates.
    QPoint at = card->mapTo(&window, QPoint(20, 10));
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    std::printf("lifted %d followers (dragging %d)\n", int(mFunc::DragCount), int(mFunc::Dragging));
    std::vector<double> moves;
    const double aceLeft = window.QtTable->Left({ControlArray::Cards, ace});
    for (int i = 0; i < 200; ++i) {
        // Steps of -2 and +3 alternate, so the pointer changes place on every event, and 200
        // events carry it 100 pixels right and 200 down.
        at += QPoint(i % 2 ? 3 : -2, 1);
        QElapsedTimer t;
        t.start();
        QTest::mouseMove(handle, at);
        QCoreApplication::processEvents();  // delivered, and painted by the drag itself
        // Microseconds here, whereas the deals are kept in milliseconds.
        moves.push_back(double(t.nsecsElapsed()) / 1e3);
    }
    // Shows that the drag really took hold; with a movement of 0 the timings would be of events
    // that moved nothing.
    const double movedBy = window.QtTable->Left({ControlArray::Cards, ace}) - aceLeft;
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    std::printf("  the lifted Ace moved by %.0f twips\n", movedBy);
    std::printf("drag event with %d followers, painted: median %.0f us of %zu\n", 13, median(moves), moves.size());

    mGen::EndGame(0);
    // A regular Spider game replaces the hand-made layout before the peak is read, though that
    // peak covers the whole run so far.
    mGen::StartGame(Spider, GameNumberValue(77.0));
    QCoreApplication::processEvents();
    std::printf("peak memory with a Spider game dealt: %.1f MiB\n", peakMiB());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Lives until main returns, so both measurements run with the temporary settings in place.
    const ThrowawaySettings settings;
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("splash"))
        return measureSplash();
    if (mode == QLatin1String("play"))
        return measurePlay();
    std::fprintf(stderr, "usage: measure_goals splash|play\n");
    return 2;
}

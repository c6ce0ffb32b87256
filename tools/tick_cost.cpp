// tick_cost: what one tick of the main window's command timer and one tick of
// its status clock cost, with a Spider game dealt: CPU time per tick with the
// paints and layouts it causes, and how much of the menu bar gets repainted.
//
//   tick_cost [ticks]      (default 2000 command ticks and 200 clock ticks)
//
// Run it as the program runs (a display, or QT_QPA_PLATFORM=offscreen). It
// keeps its settings in a temporary folder. Each clock tick sees one more
// second of play, as the running program does, so its texts change.

#include "catalogue/game_ids.h"
#include "play/game_flow.h"
#include "play/scoring.h"
#include "app/main_window.h"
#include "tool_settings.h"

#include <QApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Counts the paint events of the menu bar and its children, the pixels they
// cover, and the menu bar's layouts (a relayout resizes its items).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* bar)
    {
        bar->installEventFilter(this);
        for (QWidget* child : bar->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(r.width()) * r.height();
        } else if (event->type() == QEvent::LayoutRequest) {
            ++layouts;
        }
        return QObject::eventFilter(watched, event);
    }
    void reset() { paints = 0, pixels = 0, layouts = 0; }
    int paints = 0;
    qint64 pixels = 0;
    int layouts = 0;
};

// Runs `tick` `count` times, each followed by the event processing that
// paints what it changed, and prints the cost per tick. Not inlined, so
// that a profiler can count it alone (valgrind --tool=callgrind
// --toggle-collect='*measure*').
template <typename Tick>
[[gnu::noinline]] void measure(const char* what, int count, PaintCounter& counter, Tick tick)
{
    QCoreApplication::processEvents();
    counter.reset();
    const double start = cpuSeconds();
    for (int i = 0; i < count; ++i) {
        tick(i);
        QCoreApplication::processEvents();
    }
    const double perTick = (cpuSeconds() - start) / count;
    std::printf("%-34s %8.1f us CPU a tick; menu bar: %.2f paints, %.0f pixels, %.2f layout requests a tick\n",
                what, perTick * 1e6, double(counter.paints) / count, double(counter.pixels) / count,
                double(counter.layouts) / count);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const ThrowawaySettings settings;
    const int ticks = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;

    mScore::EnsureDefaultPlayer();
    frmMain window;
    window.Load();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window)
            top->close();  // the selection dialog
    window.OpenGameWonDialog = [] {};
    window.resize(1200, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // The timers are driven here, not by the event loop.
    window.tmrMain->stop();
    window.tmrTime->stop();

    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    mFunc::SetClock([&now] { return now; });
    mGen::StartGame(GameID::Spider, GameNumberValue(1.0));
    QCoreApplication::processEvents();

    PaintCounter counter(window.menuBar());
    measure("command tick (tmrMain), idle game", ticks, counter, [&](int) { window.tmrMain_Timer(); });
    measure("status tick (tmrTime), one second on", ticks / 10, counter, [&](int i) {
        now = start.addSecs(i + 1);
        window.tmrTime_Timer();
    });
    measure("status tick (tmrTime), same second", ticks / 10, counter, [&](int) { window.tmrTime_Timer(); });
    mFunc::SetClock({});
    std::printf("a minute of idle ticks: 600 command ticks and 60 status ticks\n");
    return 0;
}

#pragma once
// The real main window, shown offscreen over a clean play state and a
// settings store of its own, with the helpers that its tests share: where a
// card lies in window coordinates, a drag through the window's event path,
// and a legal tableau move of the deal on the table.

#include "catalogue/card_size.h"
#include "catalogue/games.h"
#include "play/building_rules.h"
#include "play/card_controls.h"
#include "play/forwarding_surface.h"
#include "play/pile_store.h"
#include "play_fixture.h"
#include "play/scoring.h"
#include "settings_sandbox.h"
#include "app/main_window.h"

#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <optional>

struct ShownMainWindow {
    PlayFixture play;  // first: the window installs its own surface over it
    SettingsSandbox sandbox;
    frmMain window;

    // Inner area (below the menu bar) of `inner` pixels.
    explicit ShownMainWindow(QSize inner = QSize(1100, 800))
    {
        mScore::EnsureDefaultPlayer();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the main window was not exposed");
        setInner(inner);
    }

    void setInner(QSize inner)
    {
        window.resize(inner.width(), inner.height() + window.menuBar()->height());
        QCoreApplication::sendPostedEvents();
    }

    QWindow* handle() { return window.windowHandle(); }

    static ControlId card(int16_t id) { return {ControlArray::Cards, id}; }

    // The centre of a card, in window coordinates.
    QPoint cardCentre(int16_t id)
    {
        QWidget* w = window.QtTable->widget(card(id));
        return w->mapTo(&window, w->rect().center());
    }
    // A point of the table given in twips, in window coordinates.
    QPoint onTable(double xTwips, double yTwips)
    {
        return window.QtTable->table()->mapTo(&window, QPoint(int(xTwips / 15), int(yTwips / 15)));
    }

    // Presses on `from`, moves in steps to `to` and releases there, all
    // through the window so that hit-testing and the mouse grab are real.
    void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(handle(), from);
        QTest::mousePress(handle(), button, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(handle(), from + (to - from) * step / 4);
        QTest::mouseRelease(handle(), button, {}, to);
    }

    // Drags card `id` so that it lands over the top card of tableau pile `pile`.
    void dragOntoPile(int16_t id, int16_t pile)
    {
        const int16_t top = CurDeal.GetTop(CellKind::Home, pile);
        const double x = CurGame.GetCordX(CellKind::Home, pile, top);
        const double y = CurGame.GetCordY(CellKind::Home, pile, top);
        drag(cardCentre(id), onTable(x + CardWidthTwips / 2.0, y + CardHeightTwips / 2.0));
    }
};

// The window's table surface, counting its repaints: installed in its place
// for the lifetime of the object.
class CountingSurface : public ForwardingSurface {
public:
    explicit CountingSurface(TableSurface& inner) : ForwardingSurface(inner) { InstallSurface(this); }
    ~CountingSurface() override { InstallSurface(&inner()); }
    CountingSurface(const CountingSurface&) = delete;
    CountingSurface& operator=(const CountingSurface&) = delete;

    void RepaintTable() override
    {
        ++repaints;
        ForwardingSurface::RepaintTable();
    }

    int repaints = 0;
};

// A top tableau card that the rules let onto another pile's top card.
struct TableauMove {
    int16_t card = -1;
    int16_t fromPile = 0;
    int16_t toPile = 0;
};

inline std::optional<TableauMove> FindTableauMove()
{
    using CellKind::Home;
    for (int16_t from = 0; from < CurGame.Piles(Home); ++from) {
        if (CurDeal.GetTop(Home, from) < 0)
            continue;
        const int16_t id = CurDeal.GetTopPicID(Home, from);
        for (int16_t to = 0; to < CurGame.Piles(Home); ++to) {
            if (to == from || CurDeal.GetTop(Home, to) < 0)
                continue;
            if (mFunc::CanBuild(CurDeal.GetTopPicID(Home, to), id, CurGame.Order(Home, 0),
                                mFunc::WrapFlag(CurGame.AK(Home))))
                return TableauMove{id, from, to};
        }
    }
    return std::nullopt;
}

#pragma once
// A table surface without a window, for tests and benchmarks: it keeps
// positions, stacking order, visibility and the picture of every control, and
// counts repaints and event pumps.

#include "play/table_surface.h"

#include <array>
#include <deque>
#include <functional>

class HeadlessSurface : public TableSurface {
public:
    struct Element {
        double left = 0;
        double top = 0;
        bool visible = false;
        int picture = 0;        // bitmap shown, 0 before the first drawing
        bool inverted = false;
        int drawCount = 0;      // pictures shown on this control
        long long z = 0;        // larger is in front
    };

    HeadlessSurface();

    double Left(ControlId id) const override;
    double Top(ControlId id) const override;
    void Move(ControlId id, double left, double top) override;
    void BringToFront(ControlId id) override;
    void SetVisible(ControlId id, bool visible) override;
    bool IsVisible(ControlId id) const override;
    void CreateElement(ControlArray array, int16_t index) override;
    void DestroyElement(ControlArray array, int16_t index) override;
    int16_t CountElements(ControlArray array) const override;
    void RepaintTable() override;
    void ProcessEvents() override;
    void ShowPicture(ControlId id, int number, bool inverted) override;
    void SetCardMouseListener(CardMouseListener* listener) override { m_listener = listener; }

    // What a test looks at.
    const Element& At(ControlId id) const;
    bool Exists(ControlId id) const;
    // True when a is drawn above b.
    bool InFrontOf(ControlId a, ControlId b) const;
    int repaints = 0;
    int eventPumps = 0;
    int moves = 0;
    CardMouseListener* listener() const { return m_listener; }
    // Runs at every ProcessEvents, as queued events would.
    std::function<void()> onProcessEvents;

private:
    // Elements by index; a destroyed one keeps its place, marked gone. A deque
    // keeps references to its elements valid as it grows.
    struct Slot {
        bool exists = false;
        Element element;
    };
    struct Array {
        std::deque<Slot> items;
        int16_t count = 0;
    };
    Element& at(ControlId id);
    Slot* slot(ControlId id);

    std::array<Array, ControlArrayCount> m_arrays;
    long long m_nextZ = 1;
    CardMouseListener* m_listener = nullptr;
};

#pragma once
// A table surface without a window, for tests and benchmarks: it keeps
// positions, stacking order, visibility and the picture of every control, and
// counts repaints and event pumps.

#include "play/table_surface.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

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
    // Elements by index. A destroyed one keeps its storage, marked gone, for
    // the next one of its index; references to elements stay valid.
    struct Slot {
        bool exists = false;
        Element element;
    };
    struct Array {
        std::vector<std::unique_ptr<Slot>> items;
        int16_t count = 0;
    };
    Slot* slot(ControlId id) const;
    Element& at(ControlId id) const;  // throws std::out_of_range for a missing element

    std::array<Array, ControlArrayCount> m_arrays;
    long long m_nextZ = 1;
    CardMouseListener* m_listener = nullptr;
};

[[noreturn]] void ThrowNoSurfaceElement(ControlId id);

inline HeadlessSurface::Slot* HeadlessSurface::slot(ControlId id) const
{
    const auto& items = m_arrays[size_t(id.array)].items;
    return id.index >= 0 && size_t(id.index) < items.size() ? items[size_t(id.index)].get() : nullptr;
}

inline HeadlessSurface::Element& HeadlessSurface::at(ControlId id) const
{
    Slot* s = slot(id);
    if (!s || !s->exists) [[unlikely]]
        ThrowNoSurfaceElement(id);
    return s->element;
}

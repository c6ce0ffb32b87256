#pragma once
// A table surface that hands every call on to another one: a base for
// surfaces that watch what the play logic does to the table (counting or
// timing repaints) while the real surface does the work.

#include "play/table_surface.h"

class ForwardingSurface : public TableSurface {
public:
    explicit ForwardingSurface(TableSurface& inner) : m_inner(inner) {}

    double Left(ControlId id) const override { return m_inner.Left(id); }
    double Top(ControlId id) const override { return m_inner.Top(id); }
    void Move(ControlId id, double left, double top) override { m_inner.Move(id, left, top); }
    void BringToFront(ControlId id) override { m_inner.BringToFront(id); }
    void SetVisible(ControlId id, bool visible) override { m_inner.SetVisible(id, visible); }
    bool IsVisible(ControlId id) const override { return m_inner.IsVisible(id); }
    void CreateElement(ControlArray array, int16_t index) override { m_inner.CreateElement(array, index); }
    void DestroyElement(ControlArray array, int16_t index) override { m_inner.DestroyElement(array, index); }
    int16_t CountElements(ControlArray array) const override { return m_inner.CountElements(array); }
    void RepaintTable() override { m_inner.RepaintTable(); }
    void ProcessEvents() override { m_inner.ProcessEvents(); }
    void ShowPicture(ControlId id, int number, bool inverted) override { m_inner.ShowPicture(id, number, inverted); }
    void SetCardMouseListener(CardMouseListener* listener) override { m_inner.SetCardMouseListener(listener); }

protected:
    TableSurface& inner() const { return m_inner; }

private:
    TableSurface& m_inner;
};

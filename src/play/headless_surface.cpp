/*
 * Records in memory what the play logic does to each control. Most calls reach their element
 * through at(), which throws for a missing one, whereas Exists uses slot() and answers false.
 * CreateElement and BringToFront draw z from one rising counter, so the control touched last lies
 * in front.
 */
#include "play/headless_surface.h"

#include <stdexcept>
#include <string>

HeadlessSurface::HeadlessSurface()
{
    // Element 0 is counted from the start but keeps z 0, so it lies behind created elements until
    // BringToFront raises it.
    for (Array& arr : m_arrays) {
        arr.items.push_back(std::make_unique<Slot>());
        arr.items[0]->exists = true;
        arr.count = 1;
    }
}

void ThrowNoSurfaceElement(ControlId id)
{
    throw std::out_of_range("no surface element " + std::to_string(id.index));
}

const HeadlessSurface::Element& HeadlessSurface::At(ControlId id) const { return at(id); }

bool HeadlessSurface::Exists(ControlId id) const
{
    const Slot* s = slot(id);
    return s && s->exists;
}

double HeadlessSurface::Left(ControlId id) const { return at(id).left; }
double HeadlessSurface::Top(ControlId id) const { return at(id).top; }

void HeadlessSurface::Move(ControlId id, double left, double top)
{
    Element& e = at(id);
    e.left = left;
    e.top = top;
    ++moves;
}

void HeadlessSurface::BringToFront(ControlId id) { at(id).z = m_nextZ++; }
void HeadlessSurface::SetVisible(ControlId id, bool visible) { at(id).visible = visible; }
bool HeadlessSurface::IsVisible(ControlId id) const { return at(id).visible; }

void HeadlessSurface::CreateElement(ControlArray array, int16_t index)
{
    if (index < 1)
        throw std::logic_error("element 0 always exists");
    Array& arr = m_arrays[size_t(array)];
    // Indexes may leave gaps: creating 5 first leaves 1 to 4 as null pointers, which count as
    // missing.
    if (arr.items.size() <= size_t(index))
        arr.items.resize(size_t(index) + 1);
    if (!arr.items[size_t(index)])
        arr.items[size_t(index)] = std::make_unique<Slot>();
    Slot& s = *arr.items[size_t(index)];
    if (s.exists)
        throw std::logic_error("surface element " + std::to_string(index) + " exists already");
    s.exists = true;
    // A reused slot still holds its former element's values, so they are reset.
    s.element = Element{};
    s.element.z = m_nextZ++;  // a new child lies above the older ones
    ++arr.count;
}

void HeadlessSurface::DestroyElement(ControlArray array, int16_t index)
{
    if (index < 1)
        throw std::logic_error("element 0 is never destroyed");
    Slot* s = slot({array, index});
    if (!s || !s->exists)
        ThrowNoSurfaceElement({array, index});
    s->exists = false;
    --m_arrays[size_t(array)].count;
}

int16_t HeadlessSurface::CountElements(ControlArray array) const { return m_arrays[size_t(array)].count; }

void HeadlessSurface::RepaintTable() { ++repaints; }

void HeadlessSurface::ProcessEvents()
{
    ++eventPumps;
    if (onProcessEvents)
        onProcessEvents();
}

void HeadlessSurface::ShowPicture(ControlId id, int number, bool inverted)
{
    // Tested before the element is touched, so a missing bitmap leaves its picture and drawCount
    // unchanged.
    if (!BitmapExists(number))
        throw MissingBitmap(number);
    Element& e = at(id);
    e.picture = number;
    e.inverted = inverted;
    ++e.drawCount;
}

bool HeadlessSurface::InFrontOf(ControlId a, ControlId b) const { return At(a).z > At(b).z; }

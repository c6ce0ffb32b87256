#include "play/headless_surface.h"

#include "catalogue/numeric.h"

#include <stdexcept>
#include <string>

HeadlessSurface::HeadlessSurface()
{
    for (auto& arr : m_arrays)
        arr[0] = Element{};
}

HeadlessSurface::Element& HeadlessSurface::at(ControlId id)
{
    auto& arr = m_arrays[size_t(id.array)];
    auto it = arr.find(id.index);
    if (it == arr.end())
        throw std::out_of_range("no surface element " + std::to_string(id.index));
    return it->second;
}

const HeadlessSurface::Element& HeadlessSurface::At(ControlId id) const
{
    return const_cast<HeadlessSurface*>(this)->at(id);
}

bool HeadlessSurface::Exists(ControlId id) const { return m_arrays[size_t(id.array)].count(id.index) != 0; }

double HeadlessSurface::Left(ControlId id) const { return At(id).left; }
double HeadlessSurface::Top(ControlId id) const { return At(id).top; }

void HeadlessSurface::Move(ControlId id, double left, double top)
{
    Element& e = at(id);
    e.left = left;
    e.top = top;
    ++moves;
}

void HeadlessSurface::BringToFront(ControlId id) { at(id).z = m_nextZ++; }
void HeadlessSurface::SetVisible(ControlId id, bool visible) { at(id).visible = visible; }
bool HeadlessSurface::IsVisible(ControlId id) const { return At(id).visible; }

void HeadlessSurface::CreateElement(ControlArray array, int16_t index)
{
    if (index < 1)
        throw std::logic_error("element 0 always exists");
    auto& arr = m_arrays[size_t(array)];
    if (arr.count(index))
        throw std::logic_error("surface element " + std::to_string(index) + " exists already");
    Element e;
    e.z = m_nextZ++;  // a new child lies above the older ones
    arr[index] = e;
}

void HeadlessSurface::DestroyElement(ControlArray array, int16_t index)
{
    if (index < 1)
        throw std::logic_error("element 0 is never destroyed");
    if (m_arrays[size_t(array)].erase(index) == 0)
        throw std::out_of_range("no surface element " + std::to_string(index));
}

int16_t HeadlessSurface::CountElements(ControlArray array) const
{
    return num::Narrow16(int64_t(m_arrays[size_t(array)].size()));
}

void HeadlessSurface::RepaintTable() { ++repaints; }

void HeadlessSurface::ProcessEvents()
{
    ++eventPumps;
    if (onProcessEvents)
        onProcessEvents();
}

void HeadlessSurface::ShowPicture(ControlId id, int number, bool inverted)
{
    if (!BitmapExists(number))
        throw MissingBitmap(number);
    Element& e = at(id);
    e.picture = number;
    e.inverted = inverted;
    ++e.drawCount;
}

bool HeadlessSurface::InFrontOf(ControlId a, ControlId b) const { return At(a).z > At(b).z; }

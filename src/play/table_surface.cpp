#include "play/table_surface.h"

#include <string>

namespace {
TableSurface* g_surface = nullptr;
}

MissingBitmap::MissingBitmap(int n)
    : std::runtime_error("no bitmap numbered " + std::to_string(n))
    , number(n)
{
}

bool BitmapExists(int number)
{
    return (number >= 1 && number <= 52) || (number >= 101 && number <= 116) || (number >= 201 && number <= 218);
}

TableSurface& Surface()
{
    if (!g_surface)
        throw std::logic_error("no table surface installed");
    return *g_surface;
}

void InstallSurface(TableSurface* surface) { g_surface = surface; }

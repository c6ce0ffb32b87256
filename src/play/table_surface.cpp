/*
 * Keeps the pointer behind Surface() and builds the errors for a missing surface or bitmap.
 */
#include "play/table_surface.h"

#include <string>

namespace table_surface_detail {
TableSurface* installed = nullptr;

void ThrowNoSurface() { throw std::logic_error("no table surface installed"); }
} // namespace table_surface_detail

MissingBitmap::MissingBitmap(int n)
    : std::runtime_error("no bitmap numbered " + std::to_string(n))
    , number(n)
{
}

// Not owned; null makes Surface() throw again.
void InstallSurface(TableSurface* surface) { table_surface_detail::installed = surface; }

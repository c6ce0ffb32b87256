#pragma once
// A clean play state on a headless table: installs a fresh surface and resets
// every module-level state of the play logic. Tests keep one per case.

#include "play/headless_surface.h"

struct PlayFixture {
    PlayFixture();
    ~PlayFixture();
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    HeadlessSurface surface;
};

#pragma once
// A clean play state on a headless table: installs a fresh surface and resets
// the play logic's globals (definition, piles, foundation base, log, sound
// handler, game state, drag state, clock, window hooks, table controls).
// Tests keep one per case.

#include "play/headless_surface.h"

struct PlayFixture {
    PlayFixture();
    ~PlayFixture();
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    HeadlessSurface surface;
};

#pragma once
// The gradient background of the main window's two table surfaces.

#include <cstdint>

class PictureBox;

namespace mFunc {
// Gives Target the gradient as its persistent background and raises it
// above its siblings.
void PaintGradient(PictureBox& Target, int32_t Color, int16_t Mode);
} // namespace mFunc

namespace mGen {
// The two table surfaces of the main window that PaintBackground paints:
// set by the main window when it is built (null clears them).
void SetBackgroundSurfaces(PictureBox* PicMain, PictureBox* PicBack);
// The gradient from Color on PicMain, then on PicBack.
void PaintBackground(int32_t Color);
} // namespace mGen

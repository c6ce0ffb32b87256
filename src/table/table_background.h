#pragma once
// The gradient behind the card table: painted on PicMain and on PicBack.

#include <cstdint>

class PictureBox;

namespace mFunc {
// Gives Target the gradient as its persistent background and raises it
// above its siblings.
void PaintGradient(PictureBox& Target, int32_t Color, int16_t Mode);
} // namespace mFunc

namespace mGen {
// The two boxes PaintBackground paints, PicMain and PicBack. frmMain sets
// them when it is built and clears them (null) when it goes.
void SetBackgroundSurfaces(PictureBox* PicMain, PictureBox* PicBack);
// The gradient from Color on PicMain, then on PicBack.
void PaintBackground(int32_t Color);
} // namespace mGen

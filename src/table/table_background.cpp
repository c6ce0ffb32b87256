/*
 * Remembers two picture boxes and gives each one still alive a gradient that fades to black (Mode
 * 1).
 */
#include "table/table_background.h"

#include "table/picture_box.h"

#include <QPointer>

namespace {
// A QPointer turns null when its box is destroyed, so the checks in PaintBackground also cover a
// box deleted without being cleared.
QPointer<PictureBox> g_picMain;
QPointer<PictureBox> g_picBack;
} // namespace

namespace mFunc {

void PaintGradient(PictureBox& Target, int32_t Color, int16_t Mode)
{
    Target.SetGradient(Color, Mode);
    Target.raise();
}

} // namespace mFunc

namespace mGen {

void SetBackgroundSurfaces(PictureBox* PicMain, PictureBox* PicBack)
{
    g_picMain = PicMain;
    g_picBack = PicBack;
}

void PaintBackground(int32_t Color)
{
    if (g_picMain)
        mFunc::PaintGradient(*g_picMain, Color, 1);
    if (g_picBack)
        mFunc::PaintGradient(*g_picBack, Color, 1);
}

} // namespace mGen

#include "table/table_colours.h"

#include "table/picture_box.h"

#include <QImage>

namespace mFunc {
NamedColor GetNamedColor(int16_t) { return {}; }
void SetNamedColor(const QString&, int32_t) {}
int16_t GetColorPart(int32_t, int16_t) { return -1; }
int32_t GradientBandColor(int32_t, int16_t, int) { return 0; }
QImage GradientImage(const QSize&, int32_t, int16_t) { return {}; }
void PaintGradient(PictureBox& Target, int32_t Color, int16_t Mode) { Target.SetGradient(Color, Mode); Target.raise(); }
} // namespace mFunc

namespace mGen {
void SetBackgroundSurfaces(PictureBox*, PictureBox*) {}
void PaintBackground(int32_t) {}
} // namespace mGen

#pragma once
// The 129 named table colours and the gradient painted from one of them.

#include <QString>
#include <cstdint>

class QImage;
class QSize;

// One entry of the named colour table. Color: red + 256 x green + 65536 x blue.
struct NamedColor {
    QString Name;
    int32_t Color = 0;
    bool operator==(const NamedColor&) const = default;
};

constexpr int16_t FirstColorIndex = 1;
constexpr int16_t LastColorIndex = 129;
constexpr int16_t DefaultColorIndex = 23;  // "Darkgreen"

// The colour value of RGB(r, g, b).
constexpr int32_t RGBValue(int r, int g, int b) { return r + 256 * g + 65536 * b; }

namespace mFunc {
// Entry Index (1 to 129), remembered as the latest lookup; any other Index
// returns the latest lookup of the run (an empty name and black before any).
NamedColor GetNamedColor(int16_t Index);
void SetNamedColor(const QString& Name, int32_t Color);
// Red (Part 1), green (2) or blue (3) of Color; -1 for another Part or a
// Color outside 0 to 0xFFFFFF.
int16_t GetColorPart(int32_t Color, int16_t Part);
// The 256 bands painted over an image of pixelSize device pixels.
QImage GradientImage(const QSize& pixelSize, int32_t Color, int16_t Mode);
} // namespace mFunc

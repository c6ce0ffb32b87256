#pragma once
// The 129 named table colours and the gradient painted from one of them.

#include <QString>
#include <cstdint>

class QImage;
class QSize;

// A named table colour. Color packs the channels as red | green << 8 |
// blue << 16 (see RGBValue).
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
// Colour number Index (1 to 129), which is also remembered. Any other Index
// gets the colour remembered last in this run, or an empty name and black
// before the first valid lookup.
NamedColor GetNamedColor(int16_t Index);
// Replaces the remembered entry (GetNamedColor calls it for a valid Index).
void SetNamedColor(const QString& Name, int32_t Color);
// The channel of Color that the parameter `Part` names: 1 red, 2 green,
// 3 blue. -1 for any other value of `Part`, or a Color outside 0..0xFFFFFF.
int16_t GetColorPart(int32_t Color, int16_t Part);
// The 256 bands painted over an image of pixelSize device pixels.
QImage GradientImage(const QSize& pixelSize, int32_t Color, int16_t Mode);
} // namespace mFunc

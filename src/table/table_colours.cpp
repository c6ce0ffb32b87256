/*
 * Looks up table colours by number and renders the vertical gradient made from a colour. A valid
 * lookup passes through SetNamedColor into one shared entry, which later lookups with an invalid
 * number return, so the order of calls matters. The gradient side keeps no state: GradientImage
 * asks GradientBandColor for 256 colours, which splits the packed colour with GetColorPart and
 * interpolates each channel, and then assigns every pixel row to one band.
 */
#include "table/table_colours.h"

#include "catalogue/numeric.h"

#include <QImage>

#include <array>

namespace {

// A colour's number is its position in the table plus one, so inserting, removing or sorting
// entries renumbers those that follow. Colours are not unique: Aqua and Cyan share one value, as
// do Fuchsia and Magenta, so a colour alone does not identify its entry.
struct TableEntry {
    const char* name;
    int32_t color;
};

// By number from 1; the CSS colour of each name, but for 15 (cornflowerblue's
// colour under a shorter name) and 31 (blue 139).
constexpr std::array<TableEntry, LastColorIndex> NamedColors{{
    {"Antiquewhite", RGBValue(250, 235, 215)},
    {"Aqua", RGBValue(0, 255, 255)},
    {"Aquamarine", RGBValue(127, 255, 212)},
    {"Beige", RGBValue(245, 245, 220)},
    {"Bisque", RGBValue(255, 228, 196)},
    {"Blanchedalmond", RGBValue(255, 235, 205)},
    {"Blue", RGBValue(0, 0, 255)},
    {"Blueviolet", RGBValue(138, 43, 226)},
    {"Brown", RGBValue(165, 42, 42)},
    {"Burlywood", RGBValue(222, 184, 135)},
    {"Cadetblue", RGBValue(95, 158, 160)},
    {"Chartreuse", RGBValue(127, 255, 0)},
    {"Chocolate", RGBValue(210, 105, 30)},
    {"Coral", RGBValue(255, 127, 80)},
    {"Cornflower", RGBValue(100, 149, 237)},
    {"Cornsilk", RGBValue(255, 248, 220)},
    {"Crimson", RGBValue(220, 20, 60)},
    {"Cyan", RGBValue(0, 255, 255)},
    {"Darkblue", RGBValue(0, 0, 139)},
    {"Darkcyan", RGBValue(0, 139, 139)},
    {"Darkgoldenrod", RGBValue(184, 134, 11)},
    {"Darkgray", RGBValue(169, 169, 169)},
    {"Darkgreen", RGBValue(0, 100, 0)},
    {"Darkkhaki", RGBValue(189, 183, 107)},
    {"Darkmagenta", RGBValue(139, 0, 139)},
    {"Darkolivegreen", RGBValue(85, 107, 47)},
    {"Darkorange", RGBValue(255, 140, 0)},
    {"Darkorchid", RGBValue(153, 50, 204)},
    {"Darkred", RGBValue(139, 0, 0)},
    {"Darksalmon", RGBValue(233, 150, 122)},
    {"Darkseagreen", RGBValue(143, 188, 139)},
    {"Darkslateblue", RGBValue(72, 61, 139)},
    {"Darkslategray", RGBValue(47, 79, 79)},
    {"Darkturquoise", RGBValue(0, 206, 209)},
    {"Darkviolet", RGBValue(148, 0, 211)},
    {"Deeppink", RGBValue(255, 20, 147)},
    {"Deepskyblue", RGBValue(0, 191, 255)},
    {"Dimgray", RGBValue(105, 105, 105)},
    {"Dodgerblue", RGBValue(30, 144, 255)},
    {"Firebrick", RGBValue(178, 34, 34)},
    {"Forestgreen", RGBValue(34, 139, 34)},
    {"Fuchsia", RGBValue(255, 0, 255)},
    {"Gold", RGBValue(255, 215, 0)},
    {"Goldenrod", RGBValue(218, 165, 32)},
    {"Gray", RGBValue(128, 128, 128)},
    {"Green", RGBValue(0, 128, 0)},
    {"Greenyellow", RGBValue(173, 255, 47)},
    {"Hotpink", RGBValue(255, 105, 180)},
    {"Indianred", RGBValue(205, 92, 92)},
    {"Indigo", RGBValue(75, 0, 130)},
    {"Khaki", RGBValue(240, 230, 140)},
    {"Lavender", RGBValue(230, 230, 250)},
    {"Lavenderblush", RGBValue(255, 240, 245)},
    {"Lawngreen", RGBValue(124, 252, 0)},
    {"Lemonchiffon", RGBValue(255, 250, 205)},
    {"Lightblue", RGBValue(173, 216, 230)},
    {"Lightcoral", RGBValue(240, 128, 128)},
    {"Lightcyan", RGBValue(224, 255, 255)},
    {"Lightgoldenrodyellow", RGBValue(250, 250, 210)},
    {"Lightgreen", RGBValue(144, 238, 144)},
    {"Lightgray", RGBValue(211, 211, 211)},
    {"Lightpink", RGBValue(255, 182, 193)},
    {"Lightsalmon", RGBValue(255, 160, 122)},
    {"Lightseagreen", RGBValue(32, 178, 170)},
    {"Lightskyblue", RGBValue(135, 206, 250)},
    {"Lightslategray", RGBValue(119, 136, 153)},
    {"Lightsteelblue", RGBValue(176, 196, 222)},
    {"Lightyellow", RGBValue(255, 255, 224)},
    {"Lime", RGBValue(0, 255, 0)},
    {"Limegreen", RGBValue(50, 205, 50)},
    {"Linen", RGBValue(250, 240, 230)},
    {"Magenta", RGBValue(255, 0, 255)},
    {"Maroon", RGBValue(128, 0, 0)},
    {"Mediumaquamarine", RGBValue(102, 205, 170)},
    {"Mediumblue", RGBValue(0, 0, 205)},
    {"Mediumorchid", RGBValue(186, 85, 211)},
    {"Mediumpurple", RGBValue(147, 112, 219)},
    {"Mediumseagreen", RGBValue(60, 179, 113)},
    {"Mediumslateblue", RGBValue(123, 104, 238)},
    {"Mediumspringgreen", RGBValue(0, 250, 154)},
    {"Mediumturquoise", RGBValue(72, 209, 204)},
    {"Mediumvioletred", RGBValue(199, 21, 133)},
    {"Midnightblue", RGBValue(25, 25, 112)},
    {"Mintcream", RGBValue(245, 255, 250)},
    {"Mistyrose", RGBValue(255, 228, 225)},
    {"Moccasin", RGBValue(255, 228, 181)},
    {"Navajowhite", RGBValue(255, 222, 173)},
    {"Navy", RGBValue(0, 0, 128)},
    {"Oldlace", RGBValue(253, 245, 230)},
    {"Olive", RGBValue(128, 128, 0)},
    {"Olivedrab", RGBValue(107, 142, 35)},
    {"Orange", RGBValue(255, 165, 0)},
    {"Orangered", RGBValue(255, 69, 0)},
    {"Orchid", RGBValue(218, 112, 214)},
    {"Palegoldenrod", RGBValue(238, 232, 170)},
    {"Palegreen", RGBValue(152, 251, 152)},
    {"Paleturquoise", RGBValue(175, 238, 238)},
    {"Palevioletred", RGBValue(219, 112, 147)},
    {"Papayawhip", RGBValue(255, 239, 213)},
    {"Peachpuff", RGBValue(255, 218, 185)},
    {"Peru", RGBValue(205, 133, 63)},
    {"Pink", RGBValue(255, 192, 203)},
    {"Plum", RGBValue(221, 160, 221)},
    {"Powderblue", RGBValue(176, 224, 230)},
    {"Purple", RGBValue(128, 0, 128)},
    {"Red", RGBValue(255, 0, 0)},
    {"Rosybrown", RGBValue(188, 143, 143)},
    {"Royalblue", RGBValue(65, 105, 225)},
    {"Saddlebrown", RGBValue(139, 69, 19)},
    {"Salmon", RGBValue(250, 128, 114)},
    {"Sandybrown", RGBValue(244, 164, 96)},
    {"Seagreen", RGBValue(46, 139, 87)},
    {"Seashell", RGBValue(255, 245, 238)},
    {"Sienna", RGBValue(160, 82, 45)},
    {"Silver", RGBValue(192, 192, 192)},
    {"Skyblue", RGBValue(135, 206, 235)},
    {"Slateblue", RGBValue(106, 90, 205)},
    {"Slategray", RGBValue(112, 128, 144)},
    {"Springgreen", RGBValue(0, 255, 127)},
    {"Steelblue", RGBValue(70, 130, 180)},
    {"Tan", RGBValue(210, 180, 140)},
    {"Teal", RGBValue(0, 128, 128)},
    {"Thistle", RGBValue(216, 191, 216)},
    {"Tomato", RGBValue(255, 99, 71)},
    {"Turquoise", RGBValue(64, 224, 208)},
    {"Violet", RGBValue(238, 130, 238)},
    {"Wheat", RGBValue(245, 222, 179)},
    {"Yellow", RGBValue(255, 255, 0)},
    {"Yellowgreen", RGBValue(154, 205, 50)},
}};

// The remembered entry: SetNamedColor writes it, GetNamedColor returns it.
NamedColor ColorEntry;

// Must stay in step with the divisor 255.0 in GradientBandColor, which makes the last band, 255,
// land on the end colour.
constexpr int BandCount = 256;

// The colour of band i (0 to 255) of the gradient from Color (Mode 1: to black).
int32_t GradientBandColor(int32_t Color, int16_t Mode, int i)
{
    // Any Mode other than 1 ends on the starting colour, so every distance is zero and the result
    // is a flat fill.
    const int32_t end = Mode == 1 ? 0 : Color;
    std::array<int, 3> channel{};
    for (int16_t k = 1; k <= 3; ++k) {
        const int16_t start = mFunc::GetColorPart(Color, k);
        // Signed, since fading to black counts downwards. With Darkgreen, green starts at 100 and
        // the distance is -100, a step of about -0.392; band 128 gives 49.8, rounded to 50, and
        // band 255 gives 0.
        const auto distance = int16_t(mFunc::GetColorPart(end, k) - start);
        const double step = double(distance) / 255.0;
        double value = double(start) + double(i) * step;
        // A Color outside 0..0xFFFFFF makes GetColorPart return -1 for the start. Clamping turns
        // that into 0, so such a colour paints black instead of packing a negative channel.
        if (value < 0)
            value = 0;
        channel[size_t(k - 1)] = int(num::RoundHalfEven(value));
    }
    return RGBValue(channel[0], channel[1], channel[2]);
}

} // namespace

namespace mFunc {

NamedColor GetNamedColor(int16_t Index)
{
    // An invalid number skips the table and leaves the shared entry as it was; without this test
    // the subtraction below would index outside the array.
    if (Index >= FirstColorIndex && Index <= LastColorIndex) {
        // Number 23 reads slot 22, Darkgreen.
        const TableEntry& e = NamedColors[size_t(Index - FirstColorIndex)];
        SetNamedColor(QString::fromLatin1(e.name), e.color);
    }
    // Returned by value, so a caller's copy does not change with later lookups.
    return ColorEntry;
}

void SetNamedColor(const QString& Name, int32_t Color)
{
    ColorEntry.Name = Name;
    ColorEntry.Color = Color;
}

int16_t GetColorPart(int32_t Color, int16_t Part)
{
    // The result -1 cannot be mistaken for a channel, which lies in 0..255. Rejecting negative
    // colours here also keeps the shift below to non-negative values.
    if (Part < 1 || Part > 3 || Color < 0 || Color > 0xFFFFFF)
        return -1;
    // Part 1 shifts by 0 bits, part 2 by 8 and part 3 by 16. For Darkgreen, 0x006400, part 2 gives
    // 0x64, which is 100.
    return int16_t((Color >> (8 * (Part - 1))) & 255);
}

QImage GradientImage(const QSize& pixelSize, int32_t Color, int16_t Mode)
{
    QImage image(pixelSize, QImage::Format_RGB32);
    // A size with no width or height gives a null image, as does a failed allocation. Returning
    // here also keeps the division by height below from dividing by zero.
    if (image.isNull())
        return image;
    // Computed once up front, so the floating-point work stays the same however tall the image is.
    std::array<QRgb, BandCount> bands{};
    for (int i = 0; i < BandCount; ++i) {
        const int32_t c = GradientBandColor(Color, Mode, i);
        // The packed colour holds red in its lowest byte, while QRgb holds blue there, so the
        // channels are taken apart and reassembled rather than copied as one number.
        bands[size_t(i)] = qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
    }
    // Band i spans [i, i + 1) x height / 256; a row takes the band under its centre.
    const int64_t height = image.height();
    for (int y = 0; y < image.height(); ++y) {
        // The row's centre is y + 1/2, and (y + 1/2) x 256 / height equals (2y + 1) x 128 / height
        // in whole numbers. At height 512, rows 0 and 1 take band 0 and row 2 takes band 1; at
        // height 128, row 0 takes band 1 and row 127 band 255. The quotient stays below 256 for
        // any height, so the index is always within the array.
        const auto band = size_t((2 * int64_t(y) + 1) * (BandCount / 2) / height);
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what this cast relies on;
        // another image format would need a different fill.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + image.width(), bands[band]);
    }
    return image;
}

} // namespace mFunc

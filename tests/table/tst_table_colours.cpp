/*
 * Checks the table's named colours, the splitting of a colour into its parts, and the gradient
 * drawn behind the cards. Lookups share one remembered entry: a valid index replaces it, and an
 * index outside 1 to 129 returns it unchanged, so results depend on the calls made before. For
 * that reason the entry is cleared before each test and each data row. The gradient is tested
 * twice, once as painted into a real widget and read back from a rendering, and once as a bare
 * image, where modes, band heights and empty sizes are easier to vary.
 */
#include "table/table_background.h"
#include "table/table_colours.h"

#include "table/picture_box.h"
#include "test_registry.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Table colours keep red in the lowest byte and blue in the third, the reverse of QRgb, so they
// must pass through here before being compared with pixels. RGBValue(0, 100, 0) is 25600, whose
// second byte gives back green 100. The masks drop higher bits, so a colour out of range is not
// noticed here.
QRgb rgbOf(int32_t color) { return qRgb(color & 255, (color >> 8) & 255, (color >> 16) & 255); }

// In index order, with index 1 at position 0. The order is part of what is tested, and it is not
// strictly alphabetical: Lightgreen (60) stands before Lightgray (61).
const QStringList AllNames{
    "Antiquewhite", "Aqua", "Aquamarine", "Beige", "Bisque", "Blanchedalmond", "Blue", "Blueviolet", "Brown",
    "Burlywood", "Cadetblue", "Chartreuse", "Chocolate", "Coral", "Cornflower", "Cornsilk", "Crimson", "Cyan",
    "Darkblue", "Darkcyan", "Darkgoldenrod", "Darkgray", "Darkgreen", "Darkkhaki", "Darkmagenta", "Darkolivegreen",
    "Darkorange", "Darkorchid", "Darkred", "Darksalmon", "Darkseagreen", "Darkslateblue", "Darkslategray",
    "Darkturquoise", "Darkviolet", "Deeppink", "Deepskyblue", "Dimgray", "Dodgerblue", "Firebrick", "Forestgreen",
    "Fuchsia", "Gold", "Goldenrod", "Gray", "Green", "Greenyellow", "Hotpink", "Indianred", "Indigo", "Khaki",
    "Lavender", "Lavenderblush", "Lawngreen", "Lemonchiffon", "Lightblue", "Lightcoral", "Lightcyan",
    "Lightgoldenrodyellow", "Lightgreen", "Lightgray", "Lightpink", "Lightsalmon", "Lightseagreen", "Lightskyblue",
    "Lightslategray", "Lightsteelblue", "Lightyellow", "Lime", "Limegreen", "Linen", "Magenta", "Maroon",
    "Mediumaquamarine", "Mediumblue", "Mediumorchid", "Mediumpurple", "Mediumseagreen", "Mediumslateblue",
    "Mediumspringgreen", "Mediumturquoise", "Mediumvioletred", "Midnightblue", "Mintcream", "Mistyrose", "Moccasin",
    "Navajowhite", "Navy", "Oldlace", "Olive", "Olivedrab", "Orange", "Orangered", "Orchid", "Palegoldenrod",
    "Palegreen", "Paleturquoise", "Palevioletred", "Papayawhip", "Peachpuff", "Peru", "Pink", "Plum", "Powderblue",
    "Purple", "Red", "Rosybrown", "Royalblue", "Saddlebrown", "Salmon", "Sandybrown", "Seagreen", "Seashell",
    "Sienna", "Silver", "Skyblue", "Slateblue", "Slategray", "Springgreen", "Steelblue", "Tan", "Teal", "Thistle",
    "Tomato", "Turquoise", "Violet", "Wheat", "Yellow", "Yellowgreen"};

// Sample bands of the Darkgreen gradient, RGB(0, 100, 0) at band 0 fading to
// black at 255: band number and its colour.
const std::vector<std::pair<int, int32_t>> DarkgreenBands{
    {0, RGBValue(0, 100, 0)},  {1, RGBValue(0, 100, 0)},  {2, RGBValue(0, 99, 0)},  {50, RGBValue(0, 80, 0)},
    {127, RGBValue(0, 50, 0)}, {128, RGBValue(0, 50, 0)}, {192, RGBValue(0, 25, 0)}, {253, RGBValue(0, 1, 0)},
    {254, RGBValue(0, 0, 0)},  {255, RGBValue(0, 0, 0)}};

// A fresh run: no lookup made yet.
void forgetLookups() { mFunc::SetNamedColor(QString(), 0); }

} // namespace

class TestTableColours : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, which is what makes a row
    // such as "0 as the first lookup" independent of the rows run before it.
    void init() { forgetLookups(); }
    // Runs once after the last test, so the remembered entry is left empty for whatever follows in
    // the same process.
    void cleanupTestCase() { forgetLookups(); }

    void wholeTable()
    {
        // Names are collected in index order and compared as a whole at the end, so a missing,
        // extra or swapped entry fails even when its colour is right.
        QStringList names;
        for (int i = FirstColorIndex; i <= LastColorIndex; ++i) {
            const NamedColor entry = mFunc::GetNamedColor(int16_t(i));
            names << entry.Name;
            QVERIFY2(entry.Color >= 0 && entry.Color <= 0xFFFFFF, qPrintable(entry.Name));
            // Every colour is the CSS keyword's of its name, but for 15 and 31.
            if (i == 15 || i == 31)
                continue;
            // The table's names serve as CSS keywords once lowered. The validity check comes first
            // because an unknown name gives an invalid colour, whose rgb() says nothing about the
            // entry.
            const QColor css = QColor::fromString(entry.Name.toLower());
            QVERIFY2(css.isValid(), qPrintable(entry.Name));
            QCOMPARE(rgbOf(entry.Color), css.rgb());
        }
        QCOMPARE(names, AllNames);
        // A set drops duplicates, so a name used twice would bring the size below 129.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 129);
        // Index 15 was skipped in the loop because CSS has no keyword "cornflower"; its colour is
        // that of "cornflowerblue".
        QCOMPARE(rgbOf(mFunc::GetNamedColor(15).Color), QColor::fromString("cornflowerblue").rgb());
    }

    void tellingEntries_data()
    {
        // These rows pin both ends of the table and the places where a slip is easy: two names
        // sharing one colour, and entries that differ from a neighbouring convention.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("color");
        QTest::newRow("first") << 1 << "Antiquewhite" << RGBValue(250, 235, 215);
        QTest::newRow("Aqua") << 2 << "Aqua" << RGBValue(0, 255, 255);
        QTest::newRow("Cyan, Aqua's colour") << 18 << "Cyan" << RGBValue(0, 255, 255);
        QTest::newRow("Cornflower") << 15 << "Cornflower" << RGBValue(100, 149, 237);
        QTest::newRow("default") << 23 << "Darkgreen" << RGBValue(0, 100, 0);
        // The CSS keyword has blue 143; this table has 139, which is why the loop over the whole
        // table leaves out index 31.
        QTest::newRow("Darkseagreen, blue 139") << 31 << "Darkseagreen" << RGBValue(143, 188, 139);
        QTest::newRow("Fuchsia") << 42 << "Fuchsia" << RGBValue(255, 0, 255);
        QTest::newRow("Magenta, Fuchsia's colour") << 72 << "Magenta" << RGBValue(255, 0, 255);
        // X11 gives gray as 190, 190, 190 and green as 0, 255, 0, so this row and the next tell
        // the two sets of names apart.
        QTest::newRow("Gray of CSS") << 45 << "Gray" << RGBValue(128, 128, 128);
        QTest::newRow("Green of CSS") << 46 << "Green" << RGBValue(0, 128, 0);
        QTest::newRow("Lightgreen before Lightgray") << 60 << "Lightgreen" << RGBValue(144, 238, 144);
        QTest::newRow("last") << 129 << "Yellowgreen" << RGBValue(154, 205, 50);
    }
    void tellingEntries()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(int, color);
        QCOMPARE(mFunc::GetNamedColor(int16_t(index)), (NamedColor{name, color}));
        QCOMPARE(DefaultColorIndex, int16_t(23));
    }

    // A run of lookups and what the last one returns.
    void lookupRuns_data()
    {
        // An index outside the table returns the latest hit, or an empty name with colour 0 when
        // there has been none.
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("color");
        QTest::newRow("0 as the first lookup") << QList<int>{0} << "" << 0;
        QTest::newRow("-32768 as the first lookup") << QList<int>{-32768} << "" << 0;
        QTest::newRow("130 after 7") << QList<int>{7, 130} << "Blue" << RGBValue(0, 0, 255);
        QTest::newRow("0 after 129") << QList<int>{129, 0} << "Yellowgreen" << RGBValue(154, 205, 50);
        QTest::newRow("-1 after 1") << QList<int>{1, -1} << "Antiquewhite" << RGBValue(250, 235, 215);
        // 23 and then 15 are hits, so Cornflower replaces Darkgreen; 0, 32767 and 130 all miss and
        // leave it in place.
        QTest::newRow("misses keep the latest hit") << QList<int>{23, 15, 0, 32767, 130} << "Cornflower"
                                                    << RGBValue(100, 149, 237);
        QTest::newRow("a hit after misses") << QList<int>{0, 200, 46} << "Green" << RGBValue(0, 128, 0);
    }
    void lookupRuns()
    {
        // Only the result of the last lookup is compared; the earlier ones are there to set the
        // remembered entry.
        QFETCH(QList<int>, indexes);
        QFETCH(QString, name);
        QFETCH(int, color);
        NamedColor last;
        for (int index : indexes)
            last = mFunc::GetNamedColor(int16_t(index));
        QCOMPARE(last, (NamedColor{name, color}));
        // A copy: changing it leaves the remembered entry alone.
        last.Name = "changed";
        // Index 0 misses, so this call reads back the remembered entry rather than a table row.
        QCOMPARE(mFunc::GetNamedColor(0).Name, name);
    }

    void colorPart_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("expected");
        // Three different bytes, so that a swapped pair of parts cannot pass.
        const int sample = RGBValue(18, 52, 86);
        QTest::newRow("red") << sample << 1 << 18;
        QTest::newRow("green") << sample << 2 << 52;
        QTest::newRow("blue") << sample << 3 << 86;
        QTest::newRow("part 0") << sample << 0 << -1;
        QTest::newRow("part 4") << sample << 4 << -1;
        QTest::newRow("part -32768") << sample << -32768 << -1;
        // -1 and 16777216 lie just outside the colour range, 0 and 16777215 just inside. Masking
        // alone would give 255 for each part of -1 and 0 for each part of 16777216, so these rows
        // demand a range check first.
        for (int part = 1; part <= 3; ++part) {
            QTest::addRow("-1, part %d", part) << -1 << part << -1;
            QTest::addRow("16777216, part %d", part) << 16777216 << part << -1;
            QTest::addRow("lowest int, part %d", part) << std::numeric_limits<int>::min() << part << -1;
            QTest::addRow("16777215, part %d", part) << 16777215 << part << 255;
            QTest::addRow("0, part %d", part) << 0 << part << 0;
        }
    }
    void colorPart()
    {
        QFETCH(int, color);
        QFETCH(int, part);
        QFETCH(int, expected);
        QCOMPARE(mFunc::GetColorPart(color, int16_t(part)), int16_t(expected));
    }

    // Read back from a box with a one-pixel border, 512 pixels inside.
    void workedExample_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << qreal(1);
        QTest::newRow("ratio 2") << qreal(2);
    }
    void workedExample()
    {
        // The border takes one pixel on each side, leaving 512 rows for 256 bands, exactly two
        // each. The sampled greens agree with 100 * (255 - band) / 255 to the nearest whole
        // number: band 2 gives 99.2, so 99, and band 254 gives 0.39, so 0.
        QFETCH(qreal, ratio);
        PictureBox box;
        box.setFrameStyle(QFrame::Box | QFrame::Plain);
        box.setLineWidth(1);
        box.resize(30, 514);
        QCOMPARE(box.contentsRect(), QRect(1, 1, 28, 512));
        mFunc::PaintGradient(box, mFunc::GetNamedColor(23).Color, 1);

        QImage image(QSize(30, 514) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // Magenta occurs in neither the gradient nor the border, so a pixel left unpainted fails
        // the comparison.
        image.fill(Qt::magenta);
        box.render(&image);
        // The corners of each band are read, since an error of one row or column shows there
        // first. Band 127 covers rows 255 and 256 at ratio 1, and rows 510 to 513 at ratio 2; the
        // columns run from 1 to 28, or from 2 to 57.
        const int r = int(ratio);
        for (const auto& [band, color] : DarkgreenBands) {
            // Band i is inner rows 2i and 2i + 1: device rows from r(1 + 2i).
            for (int y : {r * (1 + 2 * band), r * (3 + 2 * band) - 1})
                for (int x : {r, r * 29 - 1}) {
                    const QString where = QStringLiteral("band %1 at %2, %3").arg(band).arg(x).arg(y);
                    QVERIFY2(image.pixel(x, y) == rgbOf(color), qPrintable(where));
                }
        }
        QCOMPARE(image.pixel(0, 0), QColor(Qt::black).rgb());  // the plain border
    }

    void modes_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<bool>("even");  // one colour throughout
        // Mode 1 fades to black and the other modes tested fill evenly. A colour out of range is
        // drawn as black in either case.
        QTest::newRow("mode 1 to black") << RGBValue(0, 100, 0) << 1 << RGBValue(0, 100, 0) << 0 << false;
        QTest::newRow("mode 1 from white") << RGBValue(255, 255, 255) << 1 << RGBValue(255, 255, 255) << 0 << false;
        QTest::newRow("mode 2 even") << RGBValue(0, 100, 0) << 2 << RGBValue(0, 100, 0) << RGBValue(0, 100, 0) << true;
        QTest::newRow("mode 0 even") << RGBValue(18, 52, 86) << 0 << RGBValue(18, 52, 86) << RGBValue(18, 52, 86)
                                     << true;
        QTest::newRow("mode -1 even") << RGBValue(255, 255, 255) << -1 << RGBValue(255, 255, 255)
                                      << RGBValue(255, 255, 255) << true;
        QTest::newRow("-1, mode 1: black") << -1 << 1 << 0 << 0 << true;
        QTest::newRow("16777216, mode 1: black") << 16777216 << 1 << 0 << 0 << true;
        QTest::newRow("16777216, mode 2: black") << 16777216 << 2 << 0 << 0 << true;
    }
    void modes()
    {
        QFETCH(int, color);
        QFETCH(int, mode);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(bool, even);
        // The reads below use columns 2, 0 and 1 in turn, so a gradient that does not fill the
        // width is caught.
        const QImage image = mFunc::GradientImage(QSize(3, 512), color, int16_t(mode));
        QCOMPARE(image.size(), QSize(3, 512));
        QCOMPARE(image.pixel(2, 0), rgbOf(top));
        QCOMPARE(image.pixel(0, 511), rgbOf(bottom));
        if (even)
            for (int y = 0; y < 512; ++y)
                QCOMPARE(image.pixel(1, y), rgbOf(top));
    }

    // Band i covers [i, i + 1) x H / 256 of the device-pixel height H.
    void bandRows_data()
    {
        // 512 and 256 divide evenly into bands, 747 and 1000 do not, and 161 and 129 have fewer
        // rows than bands. At 129 the centre of row 0, 0.5, still lies in band 0, which ends at
        // 0.504, and the centre of the last row, 128.5, lies in band 255, which starts at 128.496.
        QTest::addColumn<int>("height");
        for (int h : {512, 747, 1494, 256, 1000, 322, 161, 129})
            QTest::addRow("%d", h) << h;
    }
    void bandRows()
    {
        QFETCH(int, height);
        // From white every band has its own grey, 255 - band.
        const QImage image = mFunc::GradientImage(QSize(2, height), RGBValue(255, 255, 255), 1);
        std::vector<int> rows(256, 0);
        int previous = 0;
        for (int y = 0; y < height; ++y) {
            const int band = 255 - qRed(image.pixel(1, y));
            // Bands may only advance downwards. Skipping one is an error from 256 rows up, but
            // unavoidable below that.
            QVERIFY(band >= previous);
            if (height >= 256)
                QVERIFY2(band - previous <= 1, qPrintable(QStringLiteral("row %1 skips to band %2").arg(y).arg(band)));
            ++rows[size_t(band)];
            previous = band;
        }
        QCOMPARE(255 - qRed(image.pixel(0, 0)), 0);
        QCOMPARE(255 - qRed(image.pixel(0, height - 1)), 255);
        if (height >= 256)
            for (int band = 0; band < 256; ++band) {
                // Each band gets the height divided by 256, rounded down or up: 2 or 3 rows at
                // 747, exactly 2 at 512.
                QVERIFY(rows[size_t(band)] >= height / 256);
                QVERIFY(rows[size_t(band)] <= (height + 255) / 256);
            }
    }

    void emptySize()
    {
        QVERIFY(mFunc::GradientImage(QSize(0, 10), 0, 1).isNull());
        QVERIFY(mFunc::GradientImage(QSize(10, 0), 0, 1).isNull());
        // Both sides are negative here, so a test on their product, 25, would let this size
        // through.
        QVERIFY(mFunc::GradientImage(QSize(-5, -5), 0, 1).isNull());
    }
};

TAVRENNE_TEST(TestTableColours)
#include "tst_table_colours.moc"

#include "table/card_pictures.h"

#include "play/table_surface.h"
#include "test_registry.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const QRgb Green = qRgb(0, 255, 0);

std::vector<int> Range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

std::vector<int> AllNumbers()
{
    std::vector<int> all = Range(1, 52);
    for (int n : Range(101, 116))
        all.push_back(n);
    for (int n : Range(201, 218))
        all.push_back(n);
    return all;
}

bool IsGreen(const QImage& image, int x, int y) { return (image.pixel(x, y) | 0xff000000u) == Green; }

// The pure green pixels of a picture.
QSet<QPoint> GreenPixels(const QImage& image)
{
    QSet<QPoint> green;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsGreen(image, x, y))
                green.insert(QPoint(x, y));
    return green;
}

// The three pixels of each corner at 71 x 96, each grown to a block of
// scale x scale device pixels.
QSet<QPoint> CornerMask(int scale)
{
    const int w = CardPictures::Width * scale, h = CardPictures::Height * scale;
    QSet<QPoint> mask;
    const QPoint unit[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (const QPoint& u : unit)
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
                const int x = u.x() * scale + dx, y = u.y() * scale + dy;
                mask << QPoint(x, y) << QPoint(w - 1 - x, y) << QPoint(x, h - 1 - y) << QPoint(w - 1 - x, h - 1 - y);
            }
    return mask;
}

double DifferingFraction(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++differ;
    return double(differ) / (a.width() * a.height());
}

// Suit ink (red or black) against the white of a face.
bool IsInk(QRgb c) { return qGreen(c) < 140; }

// Blobs of ink inside `area` with at least minSize pixels, 4-connected.
int InkBlobs(const QImage& image, const QRect& area, int minSize)
{
    QList<bool> seen(area.width() * area.height(), false);
    const auto index = [&](int x, int y) { return (y - area.top()) * area.width() + (x - area.left()); };
    int blobs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index(x, y)] || !IsInk(image.pixel(x, y)))
                continue;
            int size = 0;
            std::vector<QPoint> todo{QPoint(x, y)};
            seen[index(x, y)] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                ++size;
                const QPoint next[4] = {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)};
                for (const QPoint& q : next)
                    if (area.contains(q) && !seen[index(q.x(), q.y())] && IsInk(image.pixel(q))) {
                        seen[index(q.x(), q.y())] = true;
                        todo.push_back(q);
                    }
            }
            if (size >= minSize)
                ++blobs;
        }
    return blobs;
}

// Runs of ink along row y between x0 and x1.
int InkRuns(const QImage& image, int y, int x0, int x1)
{
    int runs = 0;
    bool in = false;
    for (int x = x0; x <= x1; ++x) {
        const bool ink = IsInk(image.pixel(x, y));
        if (ink && !in)
            ++runs;
        in = ink;
    }
    return runs;
}

int InkWidth(const QImage& image, int y, int x0, int x1)
{
    int first = -1, last = -1;
    for (int x = x0; x <= x1; ++x)
        if (IsInk(image.pixel(x, y))) {
            if (first < 0)
                first = x;
            last = x;
        }
    return first < 0 ? 0 : last - first + 1;
}

QRect Scaled(const QRect& r, int s) { return QRect(r.left() * s, r.top() * s, r.width() * s, r.height() * s); }

} // namespace

class TestCardPictures : public QObject {
    Q_OBJECT
private slots:
    void sizeAndMask_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("maskScale"); // 0: no whole number of pixels
        QTest::newRow("1") << 1.0 << QSize(71, 96) << 1;
        QTest::newRow("1.5") << 1.5 << QSize(107, 144) << 0;
        QTest::newRow("2") << 2.0 << QSize(142, 192) << 2;
    }
    // Every picture has its size and pure green exactly in the mask corners;
    // back 116 has no green at all.
    void sizeAndMask()
    {
        QFETCH(double, ratio);
        QFETCH(QSize, size);
        QFETCH(int, maskScale);
        const QSet<QPoint> expected = maskScale > 0 ? CornerMask(maskScale) : QSet<QPoint>();
        for (int n : AllNumbers()) {
            const QImage image = CardPictures::Picture(n, ratio);
            const QByteArray what = "picture " + QByteArray::number(n);
            QVERIFY2(image.size() == size, what);
            QVERIFY2(image.devicePixelRatio() == ratio, what);
            QVERIFY2(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32, what);
            QCOMPARE(CardPictures::PixelSize(ratio), size);
            const QSet<QPoint> green = GreenPixels(image);
            if (n == 116) {
                QVERIFY2(green.isEmpty(), what);
                continue;
            }
            if (!expected.isEmpty())
                QVERIFY2(green == expected, what);
            // The same corners as the mask test that the table uses.
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (IsGreen(image, x, y) != CardPictures::IsMaskPixel(size, x, y))
                        QFAIL(what + " at " + QByteArray::number(x) + "," + QByteArray::number(y));
        }
    }

    // At 1.5 the corners are mirror images, hold the corner pixel and its two
    // edge neighbours, and stay inside two card units from the edges.
    void maskAtOneAndAHalf()
    {
        const QImage image = CardPictures::Picture(1, 1.5);
        const int w = image.width(), h = image.height();
        for (const QPoint& p : GreenPixels(image)) {
            const int ex = std::min(p.x(), w - 1 - p.x()), ey = std::min(p.y(), h - 1 - p.y());
            QVERIFY(ex < 3 && ey < 3);
            QVERIFY(ex + ey < 4);
            QVERIFY(IsGreen(image, w - 1 - p.x(), p.y()));
            QVERIFY(IsGreen(image, p.x(), h - 1 - p.y()));
        }
        for (const QPoint& p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
            QVERIFY(IsGreen(image, p.x(), p.y()));
        QVERIFY(!IsGreen(image, 2, 2));
    }

    void missingNumbers_data()
    {
        QTest::addColumn<int>("number");
        for (int n : {0, 53, 100, 117, 200, 219, -1, 1000, std::numeric_limits<int>::min()})
            QTest::newRow(QByteArray::number(n)) << n;
    }
    void missingNumbers()
    {
        QFETCH(int, number);
        try {
            CardPictures::Picture(number);
            QFAIL("no exception");
        } catch (const MissingBitmap& e) {
            QCOMPARE(e.number, number);
        }
    }

    void picturesDiffer_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<double>("leastDiffering"); // share of the pixels
        QTest::newRow("faces") << 1 << 52 << 0.0;
        // Backs are told apart by their whole design, not by a few pixels.
        QTest::newRow("backs") << 101 << 116 << 0.5;
        QTest::newRow("markers") << 201 << 218 << 0.01;
    }
    // No two pictures of a group are alike.
    void picturesDiffer()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(double, leastDiffering);
        QHash<int, QImage> pictures;
        for (int n : Range(first, last))
            pictures.insert(n, CardPictures::Picture(n));
        for (int a = first; a <= last; ++a)
            for (int b = a + 1; b <= last; ++b)
                if (!(DifferingFraction(pictures[a], pictures[b]) > leastDiffering))
                    QFAIL(QByteArray::number(a) + " and " + QByteArray::number(b) + " are too much alike");
    }

    // Jack, Queen and King of a suit are different figures, not one figure
    // with another letter in the corner.
    void courtsDistinct()
    {
        const QRect frame(14, 8, 43, 80);
        for (int suit = 0; suit < 4; ++suit) {
            const QImage j = CardPictures::Picture(suit * 13 + 11).copy(frame);
            const QImage q = CardPictures::Picture(suit * 13 + 12).copy(frame);
            const QImage k = CardPictures::Picture(suit * 13 + 13).copy(frame);
            QVERIFY(DifferingFraction(j, q) > 0.2);
            QVERIFY(DifferingFraction(q, k) > 0.2);
            QVERIFY(DifferingFraction(j, k) > 0.2);
        }
    }

    // The corner index is red for Hearts and Diamonds, black for Spades and Clubs.
    void indexColours()
    {
        for (int n : Range(1, 52)) {
            const bool red = (n - 1) / 13 == 0 || (n - 1) / 13 == 2;
            const QImage image = CardPictures::Picture(n);
            double r = 0, g = 0, b = 0;
            int ink = 0;
            for (int y = 3; y < 24; ++y)
                for (int x = 2; x < 13; ++x) {
                    const QRgb c = image.pixel(x, y);
                    if (qMin(qRed(c), qMin(qGreen(c), qBlue(c))) < 100) {
                        r += qRed(c), g += qGreen(c), b += qBlue(c);
                        ++ink;
                    }
                }
            const QByteArray what = "picture " + QByteArray::number(n);
            QVERIFY2(ink > 30, what);
            r /= ink, g /= ink, b /= ink;
            if (red)
                QVERIFY2(r > 150 && g < 60 && b < 60, what);
            else
                QVERIFY2(r < 60 && g < 60 && b < 60, what);
        }
    }

    void pipCounts_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("ratio 1") << 1;
        QTest::newRow("ratio 2") << 2;
    }
    // Ace to Ten carry one to ten separate pips between the corner indices.
    void pipCounts()
    {
        QFETCH(int, scale);
        const QRect pipArea = Scaled(QRect(13, 5, 45, 86), scale);
        for (int suit = 0; suit < 4; ++suit)
            for (int num = 0; num < 10; ++num) {
                const int n = suit * 13 + num + 1;
                const QImage image = CardPictures::Picture(n, scale);
                QVERIFY2(InkBlobs(image, pipArea, 6 * scale * scale) == num + 1, "picture " + QByteArray::number(n));
            }
    }

    // The suits come in the order Hearts, Spades, Diamonds, Clubs, told apart
    // by the outline of the Ace's pip: a heart has two lobes on top, a diamond
    // is as wide a quarter from the top as a quarter from the bottom, a club
    // has a round top leaf and a spade a pointed top.
    void suitOrder()
    {
        const int scale = 2;
        const int x0 = 14 * scale, x1 = 57 * scale;
        for (int suit = 0; suit < 4; ++suit) {
            const QImage image = CardPictures::Picture(suit * 13 + 1, scale);
            std::vector<int> width;
            int top = -1, n = 0;
            for (int y = 20 * scale; y < 76 * scale; ++y) {
                const int w = InkWidth(image, y, x0, x1);
                if (w > 0 && top < 0)
                    top = y;
                if (w > 0)
                    width.push_back(w), ++n;
            }
            QVERIFY(n > 40);
            const int widest = *std::max_element(width.begin(), width.end());
            int shape = 1;
            if (InkRuns(image, top + n / 10, x0, x1) == 2)
                shape = 0;
            else if (std::abs(width[n / 4] - width[3 * n / 4]) < widest * 0.15)
                shape = 2;
            else if (width[n / 20] > widest * 0.2)
                shape = 3;
            QCOMPARE(shape, suit);
        }
    }

    // At ratio 2 the picture is drawn at that size, with detail inside the
    // 2 x 2 blocks, rather than a ratio 1 picture with doubled pixels.
    void drawnAtTheRatio()
    {
        for (int n : AllNumbers()) {
            const QImage image = CardPictures::Picture(n, 2.0);
            int detailed = 0;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2) {
                    const QRgb c = image.pixel(x, y);
                    if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                        ++detailed;
                }
            QVERIFY2(detailed > 50, "picture " + QByteArray::number(n));
        }
    }

    void unusableRatios_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::newRow("0") << 0.0 << QSize(71, 96);
        QTest::newRow("negative") << -2.0 << QSize(71, 96);
        QTest::newRow("NaN") << std::nan("") << QSize(71, 96);
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QSize(71, 96);
        QTest::newRow("huge") << 1e300 << QSize(568, 768);
        QTest::newRow("a hair over 2") << 2.0000000001 << QSize(142, 192);
    }
    void unusableRatios()
    {
        QFETCH(double, ratio);
        QFETCH(QSize, size);
        const QImage image = CardPictures::Picture(7, ratio);
        QCOMPARE(image.size(), size);
        QVERIFY(image.devicePixelRatio() > 0);
    }

    // A caller that paints on its copy does not change the cached picture.
    void cachedPictureIsShared()
    {
        const QImage first = CardPictures::Picture(40);
        QImage changed = CardPictures::Picture(40);
        QCOMPARE(changed, first);
        changed.fill(Qt::black);
        QCOMPARE(CardPictures::Picture(40), first);
        QVERIFY(CardPictures::Picture(40) != changed);
    }
};

TAVRENNE_TEST(TestCardPictures)
#include "tst_card_pictures.moc"

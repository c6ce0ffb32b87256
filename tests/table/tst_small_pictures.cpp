/*
 * Renders the small pictures and the program's icon to 32-bit images and judges them by counting
 * and comparing pixels, so no reference images are needed. AllIds() feeds the loops over pictures
 * and Name() labels their rows and messages, while Image() brings each pixmap to one format before
 * it is measured or compared. The tests share no state and can run in any order. contactSheet()
 * asserts nothing about the drawing; it writes a sheet for the eye and is skipped unless its
 * environment variable names a file.
 */
#include "table/small_pictures.h"

#include "test_registry.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

using SmallPictures::Id;

// Relies on the Id values running from 0 to Count - 1 without gaps, so a new picture joins these
// tests as soon as Count grows.
QList<Id> AllIds()
{
    QList<Id> ids;
    for (int i = 0; i < SmallPictures::Count; ++i)
        ids << Id(i);
    return ids;
}

QString Name(Id id)
{
    // The order must follow Id, since the value is the index. The assertion below catches a wrong
    // number of names, not two swapped ones, which would mislabel rows and messages.
    static const char* const names[] = {"New",      "Select",       "Restart", "Autoplay", "Redo",   "Undo",
                                        "Stop",     "Back",         "Forward", "Statistics", "Help", "Document",
                                        "Player",   "ProgramSmall", "Arrow",   "Colour",   "Sound",  "NewPlayer",
                                        "EditPlayer", "DeletePlayer"};
    static_assert(std::size(names) == SmallPictures::Count);
    return QString::fromLatin1(names[int(id)]);
}

// The share of pixels that are not (nearly) transparent.
double Covered(const QImage& image)
{
    // Alpha 32 still counts as transparent and 33 as covered. A 16 x 16 picture with 64 covered
    // pixels gives 64 / 256 = 0.25.
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 32 ? 1 : 0;
    return double(covered) / (image.width() * image.height());
}

int Saturation(QRgb pixel) { return QColor::fromRgba(pixel).hsvSaturation(); }

// One common format matters because QImage's == calls images of different formats unequal; ARGB32
// also keeps the colours unmultiplied by alpha.
QImage Image(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

class TestSmallPictures : public QObject {
    Q_OBJECT

private slots:
    void pictures_data()
    {
        QTest::addColumn<Id>("id");
        QTest::addColumn<qreal>("ratio");
        for (Id id : AllIds())
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s@%g", qPrintable(Name(id)), ratio) << id << ratio;
    }
    // Each picture has its size in device pixels and is really drawn, the
    // same way through the icon as through the pixmap (not scaled up).
    void pictures()
    {
        QFETCH(Id, id);
        QFETCH(qreal, ratio);
        const QSize logical = SmallPictures::LogicalSize(id);
        QCOMPARE(logical, id == Id::Arrow ? QSize(32, 14) : QSize(16, 16));

        const QPixmap pixmap = SmallPictures::Pixmap(id, ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QCOMPARE(pixmap.size(), QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)));
        const QImage image = Image(pixmap);
        const double covered = Covered(image);
        // The upper bound demands at least one nearly transparent pixel, so a solid rectangle
        // fails as well as an almost blank picture.
        QVERIFY2(covered > 0.2 && covered < 1.0, qPrintable(QString::number(covered)));

        const QPixmap fromIcon = SmallPictures::Icon(id).pixmap(logical, ratio);
        QCOMPARE(fromIcon.size(), pixmap.size());
        QCOMPARE(Image(fromIcon), image);
    }

    // No two pictures came out the same (a copied case or a missing one).
    void distinct()
    {
        const QList<Id> ids = AllIds();
        // b starts after a, so each pair is compared once and no picture with itself: 20 pictures
        // give 190 pairs.
        for (int a = 0; a < ids.size(); ++a)
            for (int b = a + 1; b < ids.size(); ++b)
                QVERIFY2(Image(SmallPictures::Pixmap(ids[a], 1)) != Image(SmallPictures::Pixmap(ids[b], 1)),
                         qPrintable(Name(ids[a]) + " = " + Name(ids[b])));
    }

    // A disabled toolbar button shows its picture grey and faded.
    void disabled()
    {
        for (Id id : {Id::New, Id::Undo, Id::Stop, Id::Forward, Id::Help}) {
            const QImage normal = Image(SmallPictures::Icon(id).pixmap(QSize(16, 16), 2.0, QIcon::Normal));
            const QImage grey = Image(SmallPictures::Icon(id).pixmap(QSize(16, 16), 2.0, QIcon::Disabled));
            QCOMPARE(grey.size(), normal.size());
            int colourful = 0, opaque = 0;
            for (int y = 0; y < grey.height(); ++y)
                for (int x = 0; x < grey.width(); ++x) {
                    // Strongly coloured, nearly opaque pixels are counted in the normal picture,
                    // because the greyness check below would prove nothing for a picture that had
                    // no colour to lose.
                    colourful += Saturation(normal.pixel(x, y)) > 80 && qAlpha(normal.pixel(x, y)) > 200 ? 1 : 0;
                    QVERIFY(Saturation(grey.pixel(x, y)) < 16);
                    opaque += qAlpha(grey.pixel(x, y)) > 200 ? 1 : 0;
                }
            QVERIFY2(colourful > 0, qPrintable(Name(id)));
            // Faded means that no pixel of the disabled picture has alpha above 200.
            QCOMPARE(opaque, 0);
        }
    }

    void programIcon()
    {
        const QIcon icon = SmallPictures::ProgramIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(256, 256)));
        for (int side : {16, 32, 48, 256}) {
            for (qreal ratio : {1.0, 2.0}) {
                const QImage image = Image(icon.pixmap(QSize(side, side), ratio));
                QCOMPARE(image.size(), QSize(side, side) * ratio);
                // A rounded green tile: clear corners, green felt near the
                // edge, a white card in the middle.
                QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
                // Samples the middle column just under the top edge: row int(0.64) + 1 = 1 for a
                // height of 16, row 21 for 512.
                const QColor felt = QColor::fromRgb(image.pixel(image.width() / 2, int(image.height() * 0.04) + 1));
                QVERIFY2(felt.green() > felt.red() + 40 && felt.green() > felt.blue() + 40,
                         qPrintable(QStringLiteral("%1 at %2").arg(felt.name()).arg(side)));
            }
        }
        QCOMPARE(Image(SmallPictures::ProgramPixmap(48, 2)), Image(icon.pixmap(QSize(48, 48), 2.0)));
    }

    // TAVRENNE_PICTURE_SHEET=file.png writes every picture at ratios 1, 2
    // and 3, enlarged to one size (and the disabled look at ratio 2), with
    // the program's icon at its sizes, on one sheet to look at.
    void contactSheet()
    {
        const QString out = qEnvironmentVariable("TAVRENNE_PICTURE_SHEET");
        if (out.isEmpty())
            QSKIP("set TAVRENNE_PICTURE_SHEET to write the sheet");
        const QList<Id> ids = AllIds();
        // The arrow needs the most width: four pictures take 4 x (128 + 12) = 560 pixels, and the
        // copies at natural size end 40 + 64 further on, at 8 + 560 + 104 = 672 of 700.
        const int rowHeight = 96, columns = 2, columnWidth = 5 * 140;
        const int rows = (int(ids.size()) + columns - 1) / columns;
        // The extra 300 rows hold the program icons, which start 8 down and are at most 256 high,
        // ending at 264.
        QImage sheet(columns * columnWidth, rows * rowHeight + 300, QImage::Format_ARGB32);
        sheet.fill(QColor(0xf0, 0xf0, 0xf0));
        QPainter p(&sheet);
        for (int i = 0; i < ids.size(); ++i) {
            const int x0 = 8 + (i % columns) * columnWidth, y0 = 4 + (i / columns) * rowHeight;
            p.drawText(x0, y0 + 12, Name(ids[i]));
            const QSize logical = SmallPictures::LogicalSize(ids[i]);
            int x = x0;
            auto place = [&](const QPixmap& pixmap) {
                QImage picture = Image(pixmap).scaled(logical * 4);
                // At ratio 1 the painter puts one image pixel on one sheet pixel; an image left at
                // ratio 2 would be drawn at half the size.
                picture.setDevicePixelRatio(1);
                p.drawImage(x, y0 + 18, picture);
                x += picture.width() + 12;
            };
            for (qreal ratio : {1.0, 2.0, 3.0})
                place(SmallPictures::Pixmap(ids[i], ratio));
            place(SmallPictures::Icon(ids[i]).pixmap(logical, 2.0, QIcon::Disabled));
            p.drawImage(x, y0 + 18, Image(SmallPictures::Pixmap(ids[i], 1)));
            QImage twice = Image(SmallPictures::Pixmap(ids[i], 2));
            twice.setDevicePixelRatio(1);
            p.drawImage(x + 40, y0 + 18, twice);
        }
        int x = 8;
        const int y = 8 + rows * rowHeight;
        for (int side : {16, 24, 32, 48, 64, 256}) {
            QImage icon = Image(SmallPictures::ProgramPixmap(side, 1));
            p.drawImage(x, y, icon);
            x += side + 12;
        }
        p.end();
        QVERIFY(sheet.save(out));
    }
};

TAVRENNE_TEST(TestSmallPictures)
#include "tst_small_pictures.moc"

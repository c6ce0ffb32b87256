// Draws every card face, back and marker on one PNG, each over the table
// colour with its mask corners let through and its number underneath.
//
//   contact_sheet out.png [ratio]
//
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include "table/card_pictures.h"

#include "catalogue/numeric.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int Columns = 13;
constexpr int Gap = 8;
constexpr int LabelHeight = 14;

// The picture with its mask corners in the table colour, as on the table.
QImage OnTable(QImage picture, QRgb table)
{
    picture.setDevicePixelRatio(1.0);
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] | 0xff000000u) == CardPictures::MaskColor)
                line[x] = table;
    }
    return picture;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: contact_sheet out.png [ratio]\n");
        return 2;
    }
    qreal ratio = 1.0;
    if (args.size() == 3) {
        bool ok = false;
        ratio = args[2].toDouble(&ok);
        if (!ok || !(ratio >= 0.25 && ratio <= 8)) {
            std::fprintf(stderr, "contact_sheet: the ratio must be a number from 0.25 to 8\n");
            return 2;
        }
    }

    // Faces by suit, then backs, then markers; each group starts a new row.
    struct Group {
        int first, last;
        int Rows() const { return (last - first + Columns) / Columns; }
    };
    const Group groups[3] = {{1, 52}, {101, 116}, {201, 218}};
    int rows = 0;
    for (const Group& g : groups)
        rows += g.Rows();

    const QSize card = CardPictures::PixelSize(ratio);
    const int gap = num::ToInt32(Gap * ratio);
    const int label = num::ToInt32(LabelHeight * ratio);
    const int cellW = card.width() + gap;
    const int cellH = card.height() + label + gap;
    const QRgb table = qRgb(0, 110, 40);

    QImage sheet(gap + Columns * cellW, gap + rows * cellH, QImage::Format_RGB32);
    sheet.fill(table);
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(num::ToInt32(10 * ratio));
    p.setFont(font);
    p.setPen(Qt::white);

    int row = 0;
    for (const Group& g : groups) {
        for (int n = g.first; n <= g.last; ++n) {
            const int i = n - g.first;
            const int x = gap + i % Columns * cellW;
            const int y = gap + (row + i / Columns) * cellH;
            p.drawImage(x, y, OnTable(CardPictures::Picture(n, ratio), table));
            p.drawText(QRect(x, y + card.height(), card.width(), label), Qt::AlignCenter, QString::number(n));
        }
        row += g.Rows();
    }
    p.end();

    if (!sheet.save(args[1], "PNG")) {
        std::fprintf(stderr, "contact_sheet: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}

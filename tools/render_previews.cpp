// Renders the previews of the selection dialog: every game type is dealt with
// its fixed game number on a table of its own (never the user's settings),
// drawn as the program draws it over the default table gradient, cut to the
// preview's shape and scaled smoothly to twice the preview's size, so that it
// stays sharp at device pixel ratio 2.
//
//   render_previews OUT_DIR [--sheet SHEET.png] [--tables]
//
// writes OUT_DIR/NN.png for NN = 01 to 35 (commit them to assets/previews),
// with --sheet a contact sheet of all 35 with their names and numbers, and
// with --tables also OUT_DIR/table-NN.png, the whole table before cutting.
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "play/card_controls.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "table/picture_box.h"
#include "table/qt_surface.h"
#include "table/table_background.h"
#include "table/table_colours.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int TableWidth = TableWidthTwips / TwipsPerPixel;    // 1032
constexpr int TableHeight = TableHeightTwips / TwipsPerPixel;  // 747
constexpr int PreviewWidth = 636;                              // 318 x 201 at ratio 2
constexpr int PreviewHeight = 402;
constexpr int Margin = 6;       // table pixels kept below the dealt cards
constexpr int SourceRatio = 2;  // the table is drawn at this ratio, then scaled

// The game number each type is shown with.
double PreviewNumber(int16_t GameID) { return 1000.0 + GameID; }

// The default table colour, "Darkgreen", fading to black over the table.
int32_t TableColour() { return mFunc::GetNamedColor(DefaultColorIndex).Color; }

// The gradient as one column of device pixels for the table's height; a cut
// wider than the table goes on with it at both sides.
QImage GradientColumn() { return mFunc::GradientImage(QSize(1, TableHeight * SourceRatio), TableColour(), 1); }

// The area of the table the cards and markers of the deal cover.
QRect DealtArea(const QtTableSurface& surface)
{
    QRect covered;
    const QList<QWidget*> children = surface.table()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* w : children)
        if (!w->isHidden())
            covered |= w->geometry();
    return covered;
}

// The cut of the preview's shape that shows the whole deal: the table's
// full width from its top edge when the deal fits in that height, else a
// taller cut, widened on both sides (the gradient runs on there) and
// centred on the deal.
QRect PreviewCut(const QRect& dealt)
{
    const double aspect = double(PreviewWidth) / PreviewHeight;
    const int neededBottom = std::min(TableHeight, dealt.bottom() + 1 + Margin);
    int height = int(std::ceil(TableWidth / aspect));
    if (neededBottom <= height)
        return QRect(0, 0, TableWidth, height);
    height = neededBottom;
    const int width = int(std::ceil(height * aspect));
    const int centre = dealt.isValid() ? dealt.center().x() : TableWidth / 2;
    const int left = std::clamp(centre - width / 2, std::min(0, TableWidth - width), std::max(0, TableWidth - width));
    return QRect(left, 0, width, height);
}

// Deals the type on the surface and draws the whole table.
QImage RenderTable(QtTableSurface& surface, int16_t GameID, QRect* dealt)
{
    mGen::StartGame(GameID, GameNumberValue(PreviewNumber(GameID)));
    // Drawn at ratio 2: the cards' own ratio-2 pictures give the scaled
    // preview its detail.
    QImage table(TableWidth * SourceRatio, TableHeight * SourceRatio, QImage::Format_RGB32);
    table.setDevicePixelRatio(SourceRatio);
    QPainter p(&table);
    surface.table()->render(&p);
    p.end();
    *dealt = DealtArea(surface);
    mGen::EndGame(0);
    return table;
}

QImage Cut(const QImage& table, const QRect& cut)
{
    QImage out(cut.size() * SourceRatio, QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(out.rect(), GradientColumn(), QRect(0, cut.top() * SourceRatio, 1, out.height()));
    QImage pixels = table;
    pixels.setDevicePixelRatio(1);
    p.drawImage(-cut.topLeft() * SourceRatio, pixels);
    p.end();
    return out.scaled(PreviewWidth, PreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// An 8-bit palette version of a preview: the table's greens (0, g, 0) keep
// exact entries, so that the gradient shows no new bands; the other colours
// are cut by median cut into the rest of the palette and each pixel takes
// its nearest entry.
QImage ToPalette(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QList<QRgb> palette;
    std::vector<std::pair<QRgb, int>> rest;
    for (const auto& [colour, n] : counts) {
        if (qRed(colour) == 0 && qBlue(colour) == 0)
            palette.push_back(colour);
        else
            rest.emplace_back(colour, n);
    }
    const int boxesWanted = 256 - int(palette.size());

    struct Box {
        std::vector<std::pair<QRgb, int>> colours;
        int Spread(int* channel) const
        {
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (const auto& [c, n] : colours) {
                const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
                for (int k = 0; k < 3; ++k)
                    lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
            }
            *channel = 0;
            for (int k = 1; k < 3; ++k)
                if (hi[k] - lo[k] > hi[*channel] - lo[*channel])
                    *channel = k;
            return hi[*channel] - lo[*channel];
        }
    };
    std::vector<Box> boxes;
    if (!rest.empty())
        boxes.push_back({rest});
    while (int(boxes.size()) < boxesWanted) {
        // Split the box with the widest spread weighted by its pixels.
        int best = -1;
        double bestScore = 0;
        int bestChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2)
                continue;
            int channel = 0;
            const int spread = boxes[i].Spread(&channel);
            long long pixels = 0;
            for (const auto& [c, n] : boxes[i].colours)
                pixels += n;
            const double score = double(spread) * std::sqrt(double(pixels));
            if (score > bestScore)
                best = int(i), bestScore = score, bestChannel = channel;
        }
        if (best < 0)
            break;
        auto& colours = boxes[size_t(best)].colours;
        auto value = [bestChannel](QRgb c) {
            return bestChannel == 0 ? qRed(c) : bestChannel == 1 ? qGreen(c) : qBlue(c);
        };
        std::sort(colours.begin(), colours.end(),
                  [&](const auto& a, const auto& b) { return value(a.first) < value(b.first); });
        long long total = 0, half = 0;
        for (const auto& [c, n] : colours)
            total += n;
        size_t cut = 0;
        while (cut + 1 < colours.size() && (half += colours[cut].second) < total / 2)
            ++cut;
        cut = std::clamp<size_t>(cut + 1, 1, colours.size() - 1);
        Box upper{{colours.begin() + long(cut), colours.end()}};
        colours.resize(cut);
        boxes.push_back(std::move(upper));
    }
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (const auto& [c, count] : box.colours)
            r += qRed(c) * count, g += qGreen(c) * count, b += qBlue(c) * count, n += count;
        palette.push_back(qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n))));
    }

    std::map<QRgb, uchar> nearest;
    for (const auto& [colour, n] : counts) {
        int best = 0;
        long long bestDistance = -1;
        for (int i = 0; i < int(palette.size()); ++i) {
            const long long dr = qRed(colour) - qRed(palette[i]), dg = qGreen(colour) - qGreen(palette[i]),
                            db = qBlue(colour) - qBlue(palette[i]);
            const long long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestDistance < 0 || d < bestDistance)
                best = i, bestDistance = d;
        }
        nearest[colour] = uchar(best);
    }
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            to[x] = nearest[line[x] | 0xff000000u];
    }
    return out;
}

bool Save(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    writer.setQuality(0);  // PNG: the strongest compression
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "render_previews: cannot write %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
}

QImage ContactSheet(const std::map<int16_t, QImage>& previews)
{
    constexpr int Columns = 5;
    constexpr int Gap = 12;
    constexpr int Caption = 22;
    const int w = PreviewWidth / 2;
    const int h = PreviewHeight / 2;
    const int rows = (int(previews.size()) + Columns - 1) / Columns;
    QImage sheet(Gap + Columns * (w + Gap), Gap + rows * (h + Caption + Gap), QImage::Format_RGB32);
    sheet.fill(QColor(48, 48, 48));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::white);
    int i = 0;
    for (const auto& [id, preview] : previews) {
        const int x = Gap + i % Columns * (w + Gap);
        const int y = Gap + i / Columns * (h + Caption + Gap);
        p.drawImage(QRect(x, y, w, h), preview);
        p.drawText(QRect(x, y + h, w, Caption), Qt::AlignCenter,
                   QStringLiteral("%1 %2 (%3)").arg(id).arg(mGames::Definition(id).Name()).arg(PreviewNumber(id)));
        ++i;
    }
    return sheet;
}

} // namespace

int main(int argc, char* argv[])
{
    // The table's controls take their pictures for the screen's ratio.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(SourceRatio));
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString sheetPath;
    bool tables = false;
    QString outDir;
    bool usage = false;
    for (int i = 0; i < args.size() && !usage; ++i) {
        if (args[i] == QLatin1String("--sheet") && i + 1 < args.size())
            sheetPath = args[++i];
        else if (args[i] == QLatin1String("--tables"))
            tables = true;
        else if (outDir.isEmpty() && !args[i].startsWith(QLatin1Char('-')))
            outDir = args[i];
        else
            usage = true;
    }
    if (usage || outDir.isEmpty()) {
        std::fprintf(stderr, "usage: render_previews OUT_DIR [--sheet SHEET.png] [--tables]\n");
        return 2;
    }
    QDir().mkpath(outDir);

    // A settings store of its own: the deals record their games there.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    mScore::EnsureDefaultPlayer();
    Registry.SetCardSpeed(0);

    QtTableSurface surface;
    mFunc::PaintGradient(*surface.table(), TableColour(), 1);
    InstallSurface(&surface);
    ResetTableControls();
    CurGame = cGames();
    CurDeal = cArray();
    TransLog = cTrans();

    std::map<int16_t, QImage> previews;
    for (int16_t id = FirstGameID; id <= LastGameID; ++id) {
        QRect dealt;
        const QImage table = RenderTable(surface, id, &dealt);
        const QRect cut = PreviewCut(dealt);
        const QImage preview = ToPalette(Cut(table, cut));
        const QString name = QStringLiteral("%1").arg(id, 2, 10, QLatin1Char('0'));
        std::printf("%2d %-24s dealt %4d,%4d - %4d,%4d  cut %4d,%4d %4d x %4d\n", id,
                    qPrintable(mGames::Definition(id).Name()), dealt.left(), dealt.top(), dealt.right(),
                    dealt.bottom(), cut.left(), cut.top(), cut.width(), cut.height());
        if (!Save(preview, outDir + QLatin1Char('/') + name + QStringLiteral(".png")))
            return 1;
        if (tables && !Save(table, outDir + QStringLiteral("/table-") + name + QStringLiteral(".png")))
            return 1;
        previews[id] = preview;
    }
    InstallSurface(nullptr);

    if (!sheetPath.isEmpty() && !Save(ContactSheet(previews), sheetPath))
        return 1;
    return 0;
}

/*
 * Paints card faces, card backs and empty-slot markers from vector shapes and returns them as
 * images sized for a screen's pixel ratio. A request looks in a cache shared by all callers under
 * a mutex, and on a miss the number is checked, the painter is scaled to card units and the number
 * range picks face, back or marker. A last pass over the pixels writes the mask colour into the
 * corners. The drawing functions share one painter and expect to find it with no pen and no brush,
 * so each one that sets them switches them off again before it ends.
 */
#include "table/card_pictures.h"

#include "catalogue/numeric.h"
#include "play/table_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QString>
#include <QtMath>

#include <cmath>
#include <functional>

namespace CardPictures {

namespace {

// The drawing code works in card units, whatever the pixel size. These are floating-point copies
// so that halves survive: a width of 71 gives a centre of 35.5, not 35.
constexpr qreal W = Width;
constexpr qreal H = Height;
constexpr qreal CentreX = W / 2;
constexpr qreal CentreY = H / 2;

// The values follow from the card numbers and index the shape table: cards 1 to 13 are hearts, 14
// to 26 spades, 27 to 39 diamonds and 40 to 52 clubs. Changing the order means changing SuitShape
// too.
constexpr int Hearts = 0;
constexpr int Spades = 1;
constexpr int Diamonds = 2;
constexpr int Clubs = 3;

const QColor CardEdge(48, 48, 48);
const QColor FaceWhite(255, 255, 255);
const QColor SuitRed(205, 0, 0);
const QColor SuitBlack(16, 16, 16);
const QColor Gold(226, 178, 36);
const QColor GoldDark(130, 90, 10);
const QColor Skin(250, 214, 172);
const QColor SkinLine(150, 100, 70);
const QColor SlotEdge(78, 78, 78);
const QColor SlotGrey(150, 150, 150);
const QColor SlotLine(178, 178, 178);
const QColor SlotInk(72, 72, 72);

QColor SuitColor(int suit) { return suit == Hearts || suit == Diamonds ? SuitRed : SuitBlack; }

// ---- Suit shapes, drawn in a 100 x 100 box ---------------------------------

QPainterPath HeartShape()
{
    // One outline from the bottom tip round the left lobe, through the notch at (50, 21) and back
    // down the right lobe. It is 96 units tall instead of 100, which DrawSuit evens out by scaling
    // from the measured box.
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.moveTo(50, 96);
    p.cubicTo(36, 76, 0, 62, 0, 30);
    p.cubicTo(0, 10, 14, 0, 27, 0);
    p.cubicTo(40, 0, 48, 9, 50, 21);
    p.cubicTo(52, 9, 60, 0, 73, 0);
    p.cubicTo(86, 0, 100, 10, 100, 30);
    p.cubicTo(100, 62, 64, 76, 50, 96);
    p.closeSubpath();
    return p;
}

QPainterPath SpadeShape()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    // Leaf and stem are a single contour: the lobes turn in at y 72 to a stem 9 units wide, from
    // 45.5 to 54.5, so no seam can show between them.
    p.moveTo(50, 0);
    p.cubicTo(36, 24, 0, 36, 0, 60);
    p.cubicTo(0, 75, 11, 84, 25, 84);
    p.cubicTo(35, 84, 42, 79, 45.5, 72);
    p.cubicTo(45, 86, 40, 95, 30, 100);
    p.lineTo(70, 100);
    p.cubicTo(60, 95, 55, 86, 54.5, 72);
    p.cubicTo(58, 79, 65, 84, 75, 84);
    p.cubicTo(89, 84, 100, 75, 100, 60);
    p.cubicTo(100, 36, 64, 24, 50, 0);
    p.closeSubpath();
    return p;
}

QPainterPath DiamondShape()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    // The control points lie inside the straight line between the corners, which makes the four
    // sides curve inwards.
    p.moveTo(50, 0);
    p.quadTo(64, 30, 88, 50);
    p.quadTo(64, 70, 50, 100);
    p.quadTo(36, 70, 12, 50);
    p.quadTo(36, 30, 50, 0);
    p.closeSubpath();
    return p;
}

QPainterPath ClubShape()
{
    QPainterPath p;
    // The circles, the small ellipse that closes the gap between them and the stem all overlap.
    // The winding rule keeps those overlaps solid, where the odd-even rule would punch holes in
    // them.
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(50, 24), 23, 23);
    p.addEllipse(QPointF(24, 59), 23, 23);
    p.addEllipse(QPointF(76, 59), 23, 23);
    p.addEllipse(QPointF(50, 52), 12, 14);
    QPainterPath stem;
    // Clockwise, as the circles are, so that the winding fill joins them.
    stem.moveTo(55.5, 55);
    stem.cubicTo(55, 80, 60, 93, 70, 100);
    stem.lineTo(30, 100);
    stem.cubicTo(40, 93, 45, 80, 44.5, 55);
    stem.closeSubpath();
    p.addPath(stem);
    return p;
}

const QPainterPath& SuitShape(int suit)
{
    // Built once, on first use, in the order of the suit constants. The index is not checked, so a
    // suit has to be 0 to 3.
    static const QPainterPath shapes[4] = {HeartShape(), SpadeShape(), DiamondShape(), ClubShape()};
    return shapes[suit];
}

// A suit emblem `height` tall, centred on `centre`, upside down when asked.
void DrawSuit(QPainter& p, int suit, QPointF centre, qreal height, const QColor& colour, bool upsideDown = false)
{
    const QPainterPath& shape = SuitShape(suit);
    const QRectF box = shape.boundingRect();
    // The scale comes from the true height of the shape, so suits asked for at the same height
    // match. A heart 96 tall drawn at 8.5 gets a factor of about 0.089 and comes out about 8.9
    // wide.
    const qreal k = height / box.height();
    p.save();
    // The transforms act on the shape in the reverse of the order written: its middle goes to the
    // origin, then it is scaled, turned, and moved to the wanted centre. Turning about the origin
    // is what keeps an inverted emblem in place.
    p.translate(centre);
    if (upsideDown)
        p.rotate(180);
    p.scale(k, k);
    p.translate(-box.center());
    p.fillPath(shape, colour);
    p.restore();
}

// ---- Text -------------------------------------------------------------------

QFont Font(const char* family, bool bold)
{
    QFont f(QString::fromLatin1(family));
    // The size is arbitrary, because DrawFittedText divides by the capital height of this same
    // font. A large size simply gives a finely measured outline to scale down.
    f.setPixelSize(100);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

const QFont& IndexFont()
{
    // A local static is built at the first call and not during program start-up, when no
    // application object exists yet to serve fonts.
    static const QFont f = Font("DejaVu Sans", true);
    return f;
}

const QFont& LabelFont()
{
    static const QFont f = Font("DejaVu Sans", true);
    return f;
}

const QFont& WordFont()
{
    static const QFont f = Font("DejaVu Sans Condensed", true);
    return f;
}

// Draws `text` with its capital height filling `box` and its baseline on the
// box's bottom, centred across the box and squeezed when wider than the box.
void DrawFittedText(QPainter& p, const QString& text, const QFont& font, const QRectF& box, const QColor& colour)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    // Measuring the capital height of the font, not the ink of this text, gives all ranks the same
    // size and baseline; the tail of a Q may hang below the box.
    const qreal cap = QFontMetricsF(font).capHeight();
    const qreal k = box.height() / cap;
    // The width only ever shrinks. For a box 10.4 by 9.5, a capital height of 73 and ink 140 wide,
    // k is 0.130 and the text would be 18.2 wide, so sx drops to 0.074 while the height stays.
    const qreal sx = std::min(k, box.width() / ink.width());
    p.save();
    p.translate(box.center().x(), box.bottom());
    p.scale(sx, k);
    // Centres the ink, not the pen origin, since glyphs start a little to the side of the origin.
    p.translate(-ink.center().x(), 0);
    p.fillPath(path, colour);
    p.restore();
}

QString RankText(int num)
{
    // Ranks count from 0, so 0 is the ace and 12 the king; the index is not checked.
    static const char* const names[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return QString::fromLatin1(names[num]);
}

// Runs `draw` once as it is and once turned half round the card's centre.
void BothEnds(QPainter& p, const std::function<void()>& draw)
{
    draw();
    p.save();
    // Moving by (W, H) and then turning by 180 degrees sends (x, y) to (W - x, H - y). On a 71 by
    // 96 card the emblem at (7, 19.5) reappears at (64, 76.5). The first run is not wrapped in a
    // save, so pen and brush changes made by draw carry over into the second.
    p.translate(W, H);
    p.rotate(180);
    draw();
    p.restore();
}

// ---- The common frame -------------------------------------------------------

QPainterPath RoundedRect(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A dark edge one unit wide around a rounded inner area of `fill`.
void DrawBlank(QPainter& p, const QColor& edge, const QColor& fill)
{
    // Reaches one unit beyond the card on each side so that smoothing leaves no half-covered
    // pixels at the border.
    p.fillRect(QRectF(-1, -1, W + 2, H + 2), edge);
    p.fillPath(RoundedRect(QRectF(1, 1, W - 2, H - 2), 2.5), fill);
}

// ---- Faces ------------------------------------------------------------------

void DrawIndex(QPainter& p, int suit, int num)
{
    const QColor ink = SuitColor(suit);
    BothEnds(p, [&] {
        // The rank stands between y 3.5 and 13; the emblem below it spans 15.25 to 23.75, which
        // leaves a small gap.
        DrawFittedText(p, RankText(num), IndexFont(), QRectF(1.8, 3.5, 10.4, 9.5), ink);
        DrawSuit(p, suit, QPointF(7, 19.5), 8.5, ink);
    });
}

constexpr qreal PipHeight = 12.5;

QList<QPointF> PipPlaces(int count)
{
    // The outer columns lie 15 units either side of the centre, and the top and bottom rows 31
    // units above and below it, so the layout maps onto itself when turned, apart from the odd pip
    // of a seven.
    const qreal xl = 20.5, xc = CentreX, xr = 50.5;
    const qreal yt = 17, yb = 79, ym = CentreY;
    // Four-row cards divide the height in thirds: with rows from 17 to 79 the inner ones fall at
    // about 37.7 and 58.3.
    const qreal q1 = yt + (yb - yt) / 3, q2 = yt + 2 * (yb - yt) / 3;
    const QList<QPointF> fourCorners{{xl, yt}, {xr, yt}, {xl, yb}, {xr, yb}};
    const QList<QPointF> sixSides{{xl, yt}, {xr, yt}, {xl, ym}, {xr, ym}, {xl, yb}, {xr, yb}};
    const QList<QPointF> eightSides{{xl, yt}, {xr, yt}, {xl, q1}, {xr, q1}, {xl, q2}, {xr, q2}, {xl, yb}, {xr, yb}};
    switch (count) {
    case 2: return {{xc, yt}, {xc, yb}};
    case 3: return {{xc, yt}, {xc, ym}, {xc, yb}};
    case 4: return fourCorners;
    case 5: return fourCorners + QList<QPointF>{{xc, ym}};
    case 6: return sixSides;
    // The extra pip sits midway between the first two rows, at y 32.5, and has no partner below;
    // an eight adds that partner at 63.5.
    case 7: return sixSides + QList<QPointF>{{xc, (yt + ym) / 2}};
    case 8: return sixSides + QList<QPointF>{{xc, (yt + ym) / 2}, {xc, (ym + yb) / 2}};
    case 9: return eightSides + QList<QPointF>{{xc, ym}};
    case 10: return eightSides + QList<QPointF>{{xc, (yt + q1) / 2}, {xc, (q2 + yb) / 2}};
    // One pip and more than ten have no layout here: DrawPips paints the ace itself, and courts go
    // to DrawCourt.
    default: return {};
    }
}

void DrawPips(QPainter& p, int suit, int num)
{
    const QColor ink = SuitColor(suit);
    // An ace is one large emblem, larger still for spades, and returns before the layout table is
    // asked.
    if (num == 0) {
        const qreal size = suit == Spades ? 40 : 34;
        DrawSuit(p, suit, QPointF(CentreX, CentreY), size, ink);
        return;
    }
    // The rank counts from 0, hence the + 1. Pips in the lower half are inverted, and the
    // half-unit margin keeps the middle row upright: y 48 is not above 48.5, while 58.3 is.
    for (const QPointF& at : PipPlaces(num + 1))
        DrawSuit(p, suit, at, PipHeight, ink, at.y() > CentreY + 0.5);
}

// Courts: a double-ended half figure in a frame. The figure is drawn for the
// upper half (y from 8 to 48) and repeated turned round.
constexpr QRectF CourtFrame(14, 8, 43, 80);

void StrokeFill(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line, qreal width = 0.6)
{
    // Filled first, then outlined, so the inner half of the line lies over the fill. The pen goes
    // straight to strokePath and the painter's own pen is left alone.
    p.fillPath(path, fill);
    p.strokePath(path, QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The rank changes nothing but the colour of the mouth. Callers paint what belongs behind the head
// before this call, and beard, fringe, hair at the sides and headgear after it.
void DrawFace(QPainter& p, int num)
{
    // Neck and face.
    p.fillRect(QRectF(33, 29, 5, 5), Skin);
    QPainterPath face;
    face.addEllipse(QPointF(CentreX, 25), 5.2, 6.3);
    StrokeFill(p, face, Skin, SkinLine, 0.5);
    // Eyes, nose, mouth.
    const QColor eye(40, 40, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(eye);
    p.drawEllipse(QPointF(33.6, 23.8), 0.75, 0.75);
    p.drawEllipse(QPointF(37.4, 23.8), 0.75, 0.75);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SkinLine, 0.5));
    p.drawLine(QPointF(CentreX, 24.5), QPointF(35.1, 26.6));
    p.setPen(QPen(num == 11 ? QColor(200, 30, 50) : QColor(160, 70, 60), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(34.3, 28.4), QPointF(36.7, 28.4));
    p.setPen(Qt::NoPen);
}

void DrawKingHalf(QPainter& p)
{
    const QColor robe(178, 28, 40);
    // Sword behind the shoulder.
    p.setPen(QPen(QColor(110, 110, 120), 1.6, Qt::SolidLine, Qt::FlatCap));
    // The blade runs down to y 47, but the robe painted next hides all of it below the shoulder;
    // the order of the steps in these figures is their depth.
    p.drawLine(QPointF(19.5, 47), QPointF(19.5, 19));
    p.setPen(QPen(GoldDark, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16.5, 22), QPointF(22.5, 22));
    p.drawLine(QPointF(19.5, 22), QPointF(19.5, 17.5));
    p.setPen(Qt::NoPen);
    // Robe with an ermine collar.
    QPainterPath body;
    // The robe ends at y 49, one unit below the middle of the card, and DrawCourt clips it at 48.
    // The overlap keeps a smoothed lower edge from showing as a gap between the two halves.
    body.moveTo(15, 49);
    body.lineTo(15, 42);
    body.cubicTo(15, 36, 22, 34, 27, 33);
    body.lineTo(44, 33);
    body.cubicTo(49, 34, 56, 36, 56, 42);
    body.lineTo(56, 49);
    body.closeSubpath();
    StrokeFill(p, body, robe, QColor(90, 10, 20));
    QPainterPath collar;
    collar.moveTo(25, 34);
    collar.cubicTo(28, 39, 43, 39, 46, 34);
    collar.lineTo(44, 32.5);
    collar.lineTo(27, 32.5);
    collar.closeSubpath();
    StrokeFill(p, collar, QColor(248, 246, 236), QColor(120, 120, 120), 0.4);
    p.setBrush(SuitBlack);
    for (qreal x : {29.0, 33.5, 38.0, 42.5})
        p.drawEllipse(QPointF(x, 35.2), 0.5, 0.7);
    p.setBrush(Qt::NoBrush);
    // Gold chain with the suit.
    p.setPen(QPen(Gold, 1.2));
    p.drawLine(QPointF(CentreX, 38), QPointF(CentreX, 41));
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(CentreX, 43.2), 2.3, 2.3);
    p.setBrush(Qt::NoBrush);
    DrawFace(p, 12);
    // Beard and moustache.
    QPainterPath beard;
    // The beard starts and ends just outside the face, 5.3 units from its axis against 5.2. Its
    // upper edge sags only to about y 28.6, so the mouth at 28.4 is not buried.
    beard.moveTo(30.2, 26);
    beard.cubicTo(30.5, 33, 33, 37.5, CentreX, 38.5);
    beard.cubicTo(38, 37.5, 40.5, 33, 40.8, 26);
    beard.cubicTo(39, 29.5, 32, 29.5, 30.2, 26);
    beard.closeSubpath();
    StrokeFill(p, beard, QColor(196, 196, 200), QColor(110, 110, 120), 0.4);
    p.setPen(QPen(QColor(110, 110, 120), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32.8, 27.3), QPointF(CentreX, 26.9));
    p.drawLine(QPointF(CentreX, 26.9), QPointF(38.2, 27.3));
    p.setPen(Qt::NoPen);
    // Tall crown with three points.
    QPainterPath crown;
    // The base at y 20 lies below the top of the head at 18.7, so no skin shows above the crown.
    crown.moveTo(29.2, 20);
    crown.lineTo(28.6, 11);
    crown.lineTo(32.2, 15);
    crown.lineTo(CentreX, 9);
    crown.lineTo(38.8, 15);
    crown.lineTo(42.4, 11);
    crown.lineTo(41.8, 20);
    crown.closeSubpath();
    StrokeFill(p, crown, Gold, GoldDark, 0.5);
    p.setBrush(QColor(200, 20, 30));
    p.drawEllipse(QPointF(CentreX, 17.6), 1.1, 1.1);
    p.setBrush(QColor(30, 60, 190));
    p.drawEllipse(QPointF(31.6, 17.8), 0.8, 0.8);
    p.drawEllipse(QPointF(39.4, 17.8), 0.8, 0.8);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(28.6, 11), 1, 1);
    p.drawEllipse(QPointF(CentreX, 9), 1.1, 1.1);
    p.drawEllipse(QPointF(42.4, 11), 1, 1);
    p.setBrush(Qt::NoBrush);
}

void DrawQueenHalf(QPainter& p)
{
    const QColor robe(38, 70, 172);
    const QColor hair(236, 190, 60);
    // Long hair behind the face.
    QPainterPath locks;
    // Painted before gown and face: the hair reaches down to y 36 and the gown, which starts at
    // 34, covers its ends.
    locks.moveTo(CentreX, 16.5);
    locks.cubicTo(27, 16.5, 27, 24, 27.5, 36);
    locks.lineTo(43.5, 36);
    locks.cubicTo(44, 24, 44, 16.5, CentreX, 16.5);
    locks.closeSubpath();
    StrokeFill(p, locks, hair, QColor(150, 110, 20), 0.5);
    // Gown with a square neckline.
    QPainterPath body;
    body.moveTo(15, 49);
    body.lineTo(15, 43);
    body.cubicTo(15, 37, 22, 35, 28, 34);
    body.lineTo(43, 34);
    body.cubicTo(49, 35, 56, 37, 56, 43);
    body.lineTo(56, 49);
    body.closeSubpath();
    StrokeFill(p, body, robe, QColor(15, 30, 90));
    // A patch of skin laid over the gown makes the neckline; the gold line at 37.5 finishes its
    // lower edge.
    p.fillRect(QRectF(31, 33, 9, 4), Skin);
    p.setPen(QPen(Gold, 1.3));
    p.drawLine(QPointF(30, 37.5), QPointF(41, 37.5));
    p.drawLine(QPointF(CentreX, 37.5), QPointF(CentreX, 49));
    p.setPen(Qt::NoPen);
    DrawFace(p, 11);
    // Fringe over the forehead.
    QPainterPath fringe;
    fringe.moveTo(30.2, 23);
    fringe.cubicTo(30.5, 17.5, 40.5, 17.5, 40.8, 23);
    fringe.cubicTo(38, 20.5, 33, 20.5, 30.2, 23);
    fringe.closeSubpath();
    StrokeFill(p, fringe, hair, QColor(150, 110, 20), 0.4);
    // Low round crown with pearls.
    QPainterPath crown;
    crown.moveTo(31, 19.5);
    crown.lineTo(30.5, 15);
    crown.cubicTo(33, 13.5, 38, 13.5, 40.5, 15);
    crown.lineTo(40, 19.5);
    crown.cubicTo(37.5, 18.7, 33.5, 18.7, 31, 19.5);
    crown.closeSubpath();
    StrokeFill(p, crown, Gold, GoldDark, 0.5);
    p.setBrush(QColor(250, 250, 250));
    // The middle pearl is lifted by 0.6 to follow the bulge of the crown. Comparing with == works
    // because 35.5 is the very literal in the list and is exact in binary.
    for (qreal x : {31.0, 33.3, 35.5, 37.7, 40.0})
        p.drawEllipse(QPointF(x, 14.4 - (x == 35.5 ? 0.6 : 0.0)), 0.9, 0.9);
    p.setBrush(QColor(200, 20, 60));
    p.drawEllipse(QPointF(CentreX, 16.8), 1, 1);
    // A rose in her hand.
    p.setPen(QPen(QColor(30, 110, 40), 0.9));
    // The stem goes first so that leaves and bloom cover it.
    p.drawLine(QPointF(47.5, 46), QPointF(47.5, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 130, 50));
    p.drawEllipse(QPointF(45.6, 39), 1.8, 0.9);
    p.drawEllipse(QPointF(49.4, 42), 1.8, 0.9);
    QPainterPath rose;
    rose.addEllipse(QPointF(47.5, 30), 3, 3);
    StrokeFill(p, rose, QColor(214, 30, 70), QColor(120, 10, 40), 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 10, 40), 0.5));
    p.drawEllipse(QPointF(47.5, 30), 1.3, 1.3);
    p.setPen(Qt::NoPen);
}

void DrawJackHalf(QPainter& p)
{
    const QColor tunic(18, 118, 112);
    const QColor cap(190, 28, 34);
    // Halberd.
    p.setPen(QPen(QColor(120, 80, 40), 1.4, Qt::SolidLine, Qt::FlatCap));
    // The shaft is painted before the tunic, which hides its lower part.
    p.drawLine(QPointF(51, 47), QPointF(51, 16));
    p.setPen(Qt::NoPen);
    QPainterPath blade;
    blade.moveTo(51, 9.5);
    blade.lineTo(52.6, 15);
    blade.cubicTo(55.5, 15.5, 56, 19, 55.5, 21);
    blade.lineTo(51, 19.5);
    blade.lineTo(48.5, 16.5);
    blade.lineTo(49.4, 15);
    blade.closeSubpath();
    StrokeFill(p, blade, QColor(200, 200, 210), QColor(90, 90, 100), 0.5);
    // Tunic, striped.
    QPainterPath body;
    body.moveTo(15, 49);
    body.lineTo(15, 42);
    body.cubicTo(15, 36, 22, 34, 28, 33);
    body.lineTo(43, 33);
    body.cubicTo(49, 34, 56, 36, 56, 42);
    body.lineTo(56, 49);
    body.closeSubpath();
    StrokeFill(p, body, tunic, QColor(5, 60, 55));
    p.save();
    // The seven stripes, at x 18 to 54, are plain vertical lines and take the shape of the tunic
    // from this clip. The restore after them brings back the clip set by DrawCourt.
    p.setClipPath(body);
    p.setPen(QPen(Gold, 1.2));
    for (qreal x = 18; x < 56; x += 6)
        p.drawLine(QPointF(x, 33), QPointF(x, 49));
    p.restore();
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(29, 32.5, 13, 2.2), QColor(250, 250, 240));
    DrawFace(p, 10);
    // Short curly hair.
    p.setBrush(QColor(130, 74, 28));
    p.drawEllipse(QPointF(30.4, 27), 1.6, 2.6);
    p.drawEllipse(QPointF(40.6, 27), 1.6, 2.6);
    p.setBrush(Qt::NoBrush);
    // Beret with a feather.
    QPainterPath feather;
    // Painted before the beret, which then covers the root of the feather.
    feather.moveTo(40, 18);
    feather.cubicTo(44, 17, 47, 13, 47.5, 8.5);
    feather.cubicTo(45.5, 12, 42.5, 14, 39, 15.5);
    feather.closeSubpath();
    StrokeFill(p, feather, QColor(250, 250, 245), QColor(120, 120, 120), 0.4);
    QPainterPath beret;
    beret.moveTo(27.5, 20.5);
    beret.cubicTo(27, 14, 33, 13.5, CentreX, 13.5);
    beret.cubicTo(40, 13.5, 44.5, 15.5, 43.5, 20.5);
    beret.cubicTo(39, 19, 32, 19, 27.5, 20.5);
    beret.closeSubpath();
    StrokeFill(p, beret, cap, QColor(100, 10, 15), 0.5);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(CentreX, 18.5), 1, 1);
    p.setBrush(Qt::NoBrush);
}

void DrawCourt(QPainter& p, int suit, int num)
{
    const QColor ink = SuitColor(suit);
    const QColor paper(252, 247, 232);
    p.fillRect(CourtFrame, paper);
    // The area from the top of the frame to the middle line, 40 units tall on a 96-unit card.
    const QRectF upper(CourtFrame.left(), CourtFrame.top(), CourtFrame.width(), CentreY - CourtFrame.top());
    BothEnds(p, [&] {
        p.save();
        // The clip is given in the current coordinates, so on the second run it turns with the
        // figure and limits it to the lower half. Save and restore confine it to the figure.
        p.setClipRect(upper);
        switch (num) {
        case 10: DrawJackHalf(p); break;
        case 11: DrawQueenHalf(p); break;
        default: DrawKingHalf(p); break;
        }
        p.restore();
        // Drawn after the clip is lifted. The jack has his halberd on the right and the king his
        // sword on the left, so the jack's emblem goes left and the others go right.
        DrawSuit(p, suit, QPointF(num == 10 ? 19.5 : 52, 13.5), 7, ink);
    });
    // The middle line and the frame come last, to cover the join of the halves and the edges of
    // the figures.
    p.setPen(QPen(ink, 0.8));
    p.drawLine(QPointF(CourtFrame.left(), CentreY), QPointF(CourtFrame.right(), CentreY));
    p.setBrush(Qt::NoBrush);
    p.drawRect(CourtFrame);
    p.setPen(Qt::NoPen);
}

void DrawCardFace(QPainter& p, int number)
{
    // Expects 1 to 52. Card 27 gives 26 / 13 = 2 and 26 % 13 = 0, the ace of diamonds; card 52
    // gives 3 and 12, the king of clubs.
    const int suit = (number - 1) / 13;
    const int num = (number - 1) % 13;
    DrawBlank(p, CardEdge, FaceWhite);
    DrawIndex(p, suit, num);
    if (num >= 10)
        DrawCourt(p, suit, num);
    else
        DrawPips(p, suit, num);
}

// ---- Backs ------------------------------------------------------------------

QPainterPath StarShape(QPointF centre, qreal outer, qreal inner, int points = 5)
{
    QPainterPath star;
    for (int i = 0; i < 2 * points; ++i) {
        // Twice as many corners as points, alternating between the two radii. With five points
        // they are 36 degrees apart, and the quarter turn subtracted puts the first one straight
        // up, since y grows downwards.
        const qreal angle = M_PI * i / points - M_PI / 2;
        const qreal r = i % 2 == 0 ? outer : inner;
        const QPointF at(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            star.moveTo(at);
        else
            star.lineTo(at);
    }
    star.closeSubpath();
    return star;
}

void Lines(QPainter& p, const QColor& colour, qreal width, qreal step, qreal dx, qreal dy)
{
    // Parallel lines through the whole card in direction (dx, dy).
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    // Reducing the direction to unit length makes step the true distance between neighbouring
    // lines, whatever the size of dx and dy.
    const qreal len = std::hypot(dx, dy);
    const qreal ux = dx / len, uy = dy / len;
    // Width plus height is longer than the diagonal, so the lines cross the whole card at any
    // angle and the offsets cover it from corner to corner.
    const qreal reach = W + H;
    for (qreal off = -reach; off <= reach; off += step) {
        // The offset is measured along (-uy, ux), at right angles to the lines.
        const QPointF c(CentreX - uy * off, CentreY + ux * off);
        p.drawLine(c - QPointF(ux, uy) * reach, c + QPointF(ux, uy) * reach);
    }
    p.setPen(Qt::NoPen);
}

void BackLattice(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(28, 58, 160));
    Lines(p, QColor(140, 175, 240), 0.9, 6, 1, 1);
    Lines(p, QColor(140, 175, 240), 0.9, 6, 1, -1);
    // A dot on every other crossing.
    const qreal step = 6 * M_SQRT2;
    p.setBrush(QColor(245, 245, 255));
    for (qreal y = CentreY - 10 * step; y < H; y += step)
        for (qreal x = CentreX - 10 * step; x < W; x += step)
            p.drawEllipse(QPointF(x, y), 0.8, 0.8);
    p.setBrush(Qt::NoBrush);
}

void BackDots(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(184, 22, 34));
    p.setBrush(QColor(255, 236, 236));
    int row = 0;
    // Odd rows start 3 units further right, half the spacing, which staggers the dots.
    for (qreal y = 2; y < H; y += 6, ++row)
        for (qreal x = (row % 2 ? 5 : 2); x < W; x += 6)
            p.drawEllipse(QPointF(x, y), 1.6, 1.6);
    p.setBrush(Qt::NoBrush);
}

void BackHarlequin(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(0, 96, 58));
    p.setBrush(QColor(40, 160, 100));
    const qreal w = 10, h = 14;
    int row = 0;
    for (qreal y = 0; y < H + h; y += h / 2, ++row)
        for (qreal x = (row % 2 ? w / 2 : 0); x < W + w; x += w) {
            QPolygonF d{{x, y - h / 2}, {x + w / 2, y}, {x, y + h / 2}, {x - w / 2, y}};
            // Diamonds are painted on even rows only. At 10 by 14 they touch tip to tip there, and
            // the ground left between them forms the diamonds of the darker colour.
            if (row % 2 == 0)
                p.drawPolygon(d);
        }
    p.setBrush(Qt::NoBrush);
    // The step is the distance between opposite sides of a diamond: 140 / 17.2, about 8.14 units,
    // so there is one line for each row of diamonds along either slant.
    Lines(p, QColor(220, 200, 120), 0.5, h * w / std::hypot(w, h), w / 2, h / 2);
    Lines(p, QColor(220, 200, 120), 0.5, h * w / std::hypot(w, h), w / 2, -h / 2);
}

void BackFrames(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(16, 26, 76));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        // The last frame has an inset of 32.4 and is still 6.2 wide on a 71-unit card. A ninth, at
        // 36.6, would have a negative width.
        const qreal inset = 3 + i * 4.2;
        p.setPen(QPen(i % 2 ? QColor(120, 150, 220) : QColor(226, 186, 70), 1.3));
        p.drawRoundedRect(QRectF(inset, inset, W - 2 * inset, H - 2 * inset), 3, 3);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 186, 70));
    p.drawEllipse(QPointF(CentreX, CentreY), 2.5, 14);
    p.setBrush(Qt::NoBrush);
}

void BackStars(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(88, 30, 128));
    int row = 0;
    for (qreal y = 6; y < H; y += 11, ++row)
        for (qreal x = (row % 2 ? 12 : 4.5); x < W + 4; x += 15)
            p.fillPath(StarShape(QPointF(x, y), 4.6, 1.9), QColor(255, 214, 70));
}

void BackWaves(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(236, 132, 36));
    p.setBrush(Qt::NoBrush);
    int row = 0;
    for (qreal y = 0; y < H + 6; y += 5, ++row) {
        QPainterPath wave;
        wave.moveTo(-4, y);
        // Each pass adds one period of 8 units, a crest and then a trough. The comma joins both
        // calls into the single loop body; as separate statements they would need braces. The
        // curve rises 2.25 units, less than the 3 of its control points.
        for (qreal x = -4; x < W + 8; x += 8)
            wave.cubicTo(x + 2, y - 3, x + 2, y - 3, x + 4, y), wave.cubicTo(x + 6, y + 3, x + 6, y + 3, x + 8, y);
        p.strokePath(wave, QPen(row % 2 ? QColor(110, 50, 10) : QColor(255, 230, 170), 1.2));
    }
}

void BackRings(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(0, 110, 124));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(180, 240, 240), 1.1));
    for (qreal y = 0; y < H + 8; y += 8)
        for (qreal x = 0; x < W + 8; x += 8)
            p.drawEllipse(QPointF(x, y), 5.6, 5.6);
    p.setPen(Qt::NoPen);
}

void BackChevrons(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(20, 20, 20));
    for (qreal y = -8; y < H + 8; y += 8) {
        QPainterPath zig;
        zig.moveTo(-6, y);
        for (qreal x = -6; x < W + 12; x += 12)
            zig.lineTo(x + 6, y - 4), zig.lineTo(x + 12, y);
        // The mitred joins keep the chevron tips sharp at this line width.
        p.strokePath(zig, QPen(QColor(214, 170, 50), 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    }
}

void BackStripes(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(120, 190, 240));
    for (qreal x = 1; x < W; x += 7) {
        p.fillRect(QRectF(x, 0, 3, H), QColor(250, 252, 255));
        p.fillRect(QRectF(x + 4.5, 0, 0.8, H), QColor(30, 90, 170));
    }
}

void BackChecks(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(24, 24, 24));
    const qreal s = 6;
    for (int r = 0; r * s < H; ++r)
        for (int c = 0; c * s < W; ++c)
            if ((r + c) % 2 == 0)
                p.fillRect(QRectF(c * s - 0.5, r * s, s, s), QColor(200, 24, 30));
}

void BackBricks(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(228, 212, 180));
    const qreal bw = 11, bh = 5.5;
    int row = 0;
    for (qreal y = 0; y < H; y += bh, ++row)
        for (qreal x = (row % 2 ? -bw / 2 : 0); x < W; x += bw)
            p.fillRect(QRectF(x + 0.6, y + 0.6, bw - 1.2, bh - 1.2), row % 3 == 1 ? QColor(150, 60, 36) : QColor(170, 74, 42));
}

void BackSunburst(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(250, 200, 40));
    const int rays = 24;
    // Every second of 24 sectors is painted: twelve rays of 15 degrees with equal gaps. Their
    // length of 90 passes the corners, which lie about 60 from the centre.
    for (int i = 0; i < rays; i += 2) {
        QPainterPath ray;
        ray.moveTo(CentreX, CentreY);
        const qreal a0 = 2 * M_PI * i / rays, a1 = 2 * M_PI * (i + 1) / rays;
        ray.lineTo(CentreX + 90 * std::cos(a0), CentreY + 90 * std::sin(a0));
        ray.lineTo(CentreX + 90 * std::cos(a1), CentreY + 90 * std::sin(a1));
        ray.closeSubpath();
        p.fillPath(ray, QColor(230, 100, 20));
    }
    p.setBrush(QColor(190, 40, 20));
    p.drawEllipse(QPointF(CentreX, CentreY), 10, 10);
    p.setBrush(QColor(255, 230, 120));
    p.drawEllipse(QPointF(CentreX, CentreY), 6.5, 6.5);
    p.setBrush(Qt::NoBrush);
}

void BackScales(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(16, 80, 96));
    const qreal r = 6;
    int row = 0;
    // Rows are 4.5 apart but the discs 12 tall, so each row covers the lower part of the one
    // before. Painting from top to bottom is what makes them look like scales.
    for (qreal y = -r; y < H + r; y += r * 0.75, ++row)
        for (qreal x = (row % 2 ? r : 0) - r; x < W + r; x += 2 * r) {
            QPainterPath scale;
            scale.addEllipse(QPointF(x, y), r, r);
            p.fillPath(scale, row % 2 ? QColor(70, 170, 170) : QColor(50, 140, 160));
            p.strokePath(scale, QPen(QColor(200, 240, 230), 0.7));
        }
}

void BackTartan(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(176, 20, 30));
    // The two dark colours are translucent, so bands deepen where they cross as in woven cloth;
    // the yellow is opaque.
    const QColor dark(10, 60, 40, 150), navy(20, 30, 70, 150), yellow(250, 220, 60);
    for (qreal x = 2; x < W; x += 17) {
        p.fillRect(QRectF(x, 0, 7, H), dark);
        p.fillRect(QRectF(x + 10, 0, 3, H), navy);
        p.fillRect(QRectF(x + 15, 0, 0.8, H), yellow);
    }
    for (qreal y = 2; y < H; y += 17) {
        p.fillRect(QRectF(0, y, W, 7), dark);
        p.fillRect(QRectF(0, y + 10, W, 3), navy);
        p.fillRect(QRectF(0, y + 15, W, 0.8), yellow);
    }
}

void BackRosette(QPainter& p)
{
    p.fillRect(QRectF(0, 0, W, H), QColor(70, 74, 82));
    p.setBrush(QColor(120, 126, 136));
    for (qreal y = 2; y < H; y += 4)
        for (qreal x = 2; x < W; x += 4)
            p.drawEllipse(QPointF(x, y), 0.7, 0.7);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        // Each petal is drawn upright from the origin and turned into place. The save and restore
        // stop the moves and turns from adding up from petal to petal.
        p.save();
        p.translate(CentreX, CentreY);
        p.rotate(45.0 * i);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(-9, -10, -5, -24, 0, -27);
        petal.cubicTo(5, -24, 9, -10, 0, 0);
        p.fillPath(petal, QColor(236, 96, 170));
        p.strokePath(petal, QPen(QColor(255, 220, 240), 0.7));
        p.restore();
    }
    p.setBrush(QColor(255, 210, 80));
    p.drawEllipse(QPointF(CentreX, CentreY), 5, 5);
    p.setBrush(Qt::NoBrush);
}

void BackMedallion(QPainter& p)
{
    // Fills the whole picture, edge to edge.
    p.fillRect(QRectF(-1, -1, W + 2, H + 2), QColor(104, 18, 46));
    // The direction only sets the slant; the lines are 8 units apart.
    Lines(p, QColor(214, 170, 70), 0.8, 8, 3, 4);
    Lines(p, QColor(214, 170, 70), 0.8, 8, 3, -4);
    // Filled with the ground colour, so the first ellipse wipes out the lattice behind the star.
    p.setBrush(QColor(104, 18, 46));
    p.setPen(QPen(QColor(236, 196, 90), 1.6));
    p.drawEllipse(QPointF(CentreX, CentreY), 20, 28);
    p.setPen(QPen(QColor(236, 196, 90), 0.8));
    p.drawEllipse(QPointF(CentreX, CentreY), 16, 24);
    p.setPen(Qt::NoPen);
    p.fillPath(StarShape(QPointF(CentreX, CentreY), 13, 5.5, 8), QColor(236, 196, 90));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(236, 196, 90), 1.2));
    p.drawRect(QRectF(1.6, 1.6, W - 3.2, H - 3.2));
    p.setPen(QPen(QColor(40, 6, 18), 1));
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    p.setPen(Qt::NoPen);
}

void DrawBack(QPainter& p, int design)
{
    using Pattern = void (*)(QPainter&);
    // Designs 1 to 15 index this table at design - 1, unchecked. Design 16 is handled separately
    // because it has neither the white border nor the clipped field.
    static const Pattern patterns[15] = {BackLattice, BackDots, BackHarlequin, BackFrames, BackStars,
        BackWaves, BackRings, BackChevrons, BackStripes, BackChecks, BackBricks, BackSunburst, BackScales,
        BackTartan, BackRosette};
    if (design == 16) {
        BackMedallion(p);
        return;
    }
    DrawBlank(p, CardEdge, FaceWhite);
    const QPainterPath field = RoundedRect(QRectF(3.5, 3.5, W - 7, H - 7), 2);
    p.save();
    // The patterns run freely past their edges and this clip trims them to the rounded field. The
    // outline stroked after the restore tidies the cut.
    p.setClipPath(field);
    patterns[design - 1](p);
    p.restore();
    p.strokePath(field, QPen(QColor(60, 60, 60), 0.6));
}

// ---- Markers ----------------------------------------------------------------

void DrawSlot(QPainter& p)
{
    DrawBlank(p, SlotEdge, SlotGrey);
    p.strokePath(RoundedRect(QRectF(4, 4, W - 8, H - 8), 3), QPen(SlotLine, 1));
}

void DrawCircularArrow(QPainter& p, bool clockwise)
{
    const QPointF c(CentreX, 36);
    const qreal r = 14;
    // Either way the arc leaves a gap of 70 degrees. Clockwise it runs from 110 to -180 degrees
    // and ends at the far left; the other way it runs from 70 to 360 and ends at the far right.
    const qreal start = clockwise ? 110 : 70;      // degrees, counter-clockwise from 3 o'clock
    const qreal sweep = clockwise ? -290 : 290;
    QPainterPath arc;
    // Moves to the start of the arc without drawing; otherwise arcTo would add a line from the
    // path's origin.
    arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start);
    arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, sweep);
    p.strokePath(arc, QPen(SlotInk, 4.2, Qt::SolidLine, Qt::FlatCap));
    // Head at the end of the arc, pointing along it.
    const qreal end = qDegreesToRadians(start + sweep);
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    const qreal dir = clockwise ? -1 : 1;
    // Clockwise, the end angle of -180 degrees has a cosine of -1 and dir is -1, which gives (0,
    // -1): the head points up from the left side. The sine is subtracted in these formulas because
    // screen y grows downwards.
    const QPointF along(-std::sin(end) * dir, -std::cos(end) * dir); // tangent in screen coordinates
    const QPointF out(std::cos(end), -std::sin(end));
    QPolygonF head{tip + along * 7, tip + out * 6, tip - out * 6};
    p.setBrush(SlotInk);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

void DrawStop(QPainter& p)
{
    QPolygonF octagon, inner;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat sides at top, bottom, left and right.
        const qreal a = M_PI / 8 + M_PI / 4 * i;
        octagon << QPointF(CentreX + 28 * std::cos(a), CentreY + 28 * std::sin(a));
        inner << QPointF(CentreX + 25.5 * std::cos(a), CentreY + 25.5 * std::sin(a));
    }
    p.setBrush(QColor(250, 250, 250));
    p.drawPolygon(octagon);
    p.setBrush(QColor(200, 16, 26));
    p.drawPolygon(inner);
    p.setBrush(Qt::NoBrush);
    DrawFittedText(p, QStringLiteral("STOP"), WordFont(), QRectF(CentreX - 20, CentreY - 6, 40, 12), QColor(255, 255, 255));
}

void DrawMarker(QPainter& p, int mode)
{
    DrawSlot(p);
    // Modes 0 to 12 are ranks, taken straight as the index of the rank text: picture 213 arrives
    // as mode 12 and shows "K".
    if (mode <= 12) {
        DrawFittedText(p, RankText(mode), LabelFont(), QRectF(11, CentreY - 15, W - 22, 30), SlotInk);
        return;
    }
    switch (mode) {
    case 13: {
        const qreal dx = 12, dy = 15, h = 20;
        // Red and black alternate round the square, so equal colours face each other across the
        // diagonals.
        DrawSuit(p, Hearts, QPointF(CentreX - dx, CentreY - dy), h, SuitRed);
        DrawSuit(p, Spades, QPointF(CentreX + dx, CentreY - dy), h, SuitBlack);
        DrawSuit(p, Diamonds, QPointF(CentreX + dx, CentreY + dy), h, SuitRed);
        DrawSuit(p, Clubs, QPointF(CentreX - dx, CentreY + dy), h, SuitBlack);
        break;
    }
    case 14: break;
    case 15:
        DrawCircularArrow(p, true);
        DrawFittedText(p, QStringLiteral("Redeal"), WordFont(), QRectF(8, 63, W - 16, 10), SlotInk);
        break;
    case 16:
        DrawCircularArrow(p, false);
        DrawFittedText(p, QStringLiteral("Refill"), WordFont(), QRectF(8, 63, W - 16, 10), SlotInk);
        break;
    // Any mode above 16 ends here.
    default: DrawStop(p); break;
    }
}

// ---- The picture ------------------------------------------------------------

qreal UsableRatio(qreal ratio)
{
    // Written as a negation so that NaN, which fails every comparison, is caught together with
    // zero and negative ratios.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return 1.0;
    return std::clamp(ratio, 0.25, 8.0);
}

QImage DrawAt(int number, qreal ratio)
{
    const QSize size = PixelSize(ratio);
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(CardEdge);
    {
        // The inner block ends the painter before the pixels are read and changed below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The card fills the image exactly, so the drawing and the mask agree.
        p.scale(size.width() / W, size.height() / H);
        p.setPen(Qt::NoPen);
        if (number <= 52)
            DrawCardFace(p, number);
        else if (number <= 116)
            DrawBack(p, number - 100);
        else
            DrawMarker(p, number - 201);
    }
    // Pure green is the mask: keep it out of the drawing and put it in the corners.
    const bool masked = number != 116;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (masked && IsMaskPixel(size, x, y))
                line[x] = MaskColor;
            else if ((line[x] | 0xff000000u) == MaskColor)
                line[x] = qRgb(0, 254, 0);
        }
    }
    // Set only after painting: a painter opened on an image with a ratio applies that ratio
    // itself, on top of the scale above.
    image.setDevicePixelRatio(ratio);
    return image;
}

// Pictures already drawn, by number and ratio. Few ratios are ever asked for
// (one per screen), so the cache is simply emptied when it grows past a few
// ratios' worth.
constexpr qsizetype CacheLimit = 86 * 4;

QMutex& CacheLock()
{
    static QMutex lock;
    return lock;
}

QHash<QPair<int, qreal>, QImage>& Cache()
{
    static QHash<QPair<int, qreal>, QImage> cache;
    return cache;
}

} // namespace

QSize PixelSize(qreal devicePixelRatio)
{
    const qreal ratio = UsableRatio(devicePixelRatio);
    // A hair below the product, so that 71 x 2.0000000001 stays 142.
    const auto side = [ratio](qreal units) { return num::ToInt32(std::ceil(units * ratio - 1e-6)); };
    return QSize(side(W), side(H));
}

bool IsMaskPixel(QSize pixelSize, int x, int y)
{
    const int w = pixelSize.width(), h = pixelSize.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    // Distance from the nearest edges, in device pixels, then in card units.
    const int ex = std::min(x, w - 1 - x);
    const int ey = std::min(y, h - 1 - y);
    // Taking the middle of the pixel makes each corner a small staircase in card units. At ratio 1
    // it is three pixels, (0, 0), (1, 0) and (0, 1); at ratio 2 each of these becomes a block of 2
    // by 2, twelve pixels in all.
    const int ux = num::ToInt32(std::floor((ex + 0.5) * W / w));
    const int uy = num::ToInt32(std::floor((ey + 0.5) * H / h));
    return ux + uy <= 1;
}

QImage Picture(int number, qreal devicePixelRatio)
{
    const qreal ratio = UsableRatio(devicePixelRatio);
    // The key holds the corrected ratio, so 0 and NaN share the entry of 1.0. A raw NaN would
    // never equal itself and so never be found again.
    const QPair<int, qreal> key(number, ratio);
    {
        QMutexLocker locker(&CacheLock());
        const auto found = Cache().constFind(key);
        if (found != Cache().constEnd())
            return *found;
    }
    // Drawn without holding the lock, so other threads can fetch pictures meanwhile. Two threads
    // may draw the same picture at once; the later insert then replaces an identical image.
    QImage image = Draw(number, ratio);  // throws for a number without a picture
    QMutexLocker locker(&CacheLock());
    // Empties the whole cache at 344 entries. Images handed out before stay valid, because QImage
    // shares its pixels by reference count.
    if (Cache().size() >= CacheLimit)
        Cache().clear();
    Cache().insert(key, image);
    return image;
}

QImage Draw(int number, qreal devicePixelRatio)
{
    // The check has to come before DrawAt, whose helpers index their tables without one. This way
    // in draws afresh each time and leaves the cache alone.
    if (!BitmapExists(number))
        throw MissingBitmap(number);
    return DrawAt(number, UsableRatio(devicePixelRatio));
}

} // namespace CardPictures

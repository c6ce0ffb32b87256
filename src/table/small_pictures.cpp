/*
 * Paints the toolbar pictures, the program's icon and two larger ornaments as vector paths, so
 * they can be drawn afresh for each size. The picture functions use fixed coordinates, 16 x 16
 * units or 32 x 14 for the arrow, and Render scales the painter from those units to the pixmap.
 * Icon and ProgramIcon hand a PictureEngine to QIcon, whose requests go through scaledPixmap and
 * its cache to Render. Pixmap and ProgramPixmap call Render directly and keep nothing.
 * DrawSpiderEmblem and DrawCardFan paint into a box on the caller's painter and restore its state
 * afterwards.
 */
#include "table/small_pictures.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <cmath>
#include <numbers>

namespace SmallPictures {
namespace {

// One palette for every picture: a light fill with a darker outline of the
// same hue.
const QColor Ink(0x2f, 0x3b, 0x48);
const QColor PaperLine(0x5d, 0x6b, 0x7a);
const QColor Paper(0xff, 0xff, 0xff);
const QColor PaperShade(0xdf, 0xe6, 0xee);
const QColor TextLine(0x9a, 0xa8, 0xb6);
const QColor Blue(0x3a, 0x86, 0xd8);
const QColor BlueDark(0x1d, 0x5a, 0xa6);
const QColor Green(0x3f, 0xa6, 0x4c);
const QColor GreenDark(0x1f, 0x7a, 0x2d);
const QColor Red(0xe0, 0x46, 0x3b);
const QColor RedDark(0xa3, 0x26, 0x1e);
const QColor Yellow(0xf7, 0xc5, 0x33);
const QColor YellowDeep(0xe3, 0xa5, 0x1c);
const QColor YellowDark(0xa8, 0x78, 0x0a);
const QColor Skin(0xf3, 0xc8, 0x94);
const QColor SkinDark(0xa8, 0x6e, 0x3c);
const QColor SpiderBody(0x1e, 0x25, 0x2c);
const QColor SuitRed(0xd0, 0x25, 0x25);
const QColor SuitBlack(0x1e, 0x25, 0x2c);

// The width is in the painter's units and grows with the picture: 1.0 in a 16-unit picture shown
// 32 pixels wide is a 2 pixel line.
QPen Outline(const QColor& colour, qreal width = 1.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The outline is centred on the path, half inside and half outside. That is why many coordinates
// end in .5: a line of width 1 along x = 3.5 covers 3 to 4, a whole pixel at the natural size. The
// pen and brush stay set on the painter afterwards.
void Shape(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line, qreal width = 1.0)
{
    p.setPen(Outline(line, width));
    p.setBrush(fill);
    p.drawPath(path);
}

// Callers list each corner once; closing the subpath adds the last edge and gives it a proper join
// instead of two line ends.
QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A stroke turned into an area, so that it can carry an outline of its own.
QPainterPath Thick(const QPainterPath& line, qreal width, Qt::PenCapStyle cap)
{
    // The area that comes back can overlap itself or a neighbouring shape, so callers merge it
    // with united or simplified before outlining it.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// A triangle whose base is centred on `at`, pointing along `direction`.
QPainterPath ArrowHead(QPointF at, QPointF direction, qreal length, qreal halfWidth)
{
    // The direction may have any length except zero, because it is divided by its own length. With
    // at (6.4, 6), direction (-1, 0), length 5 and half width 4, the tip is (1.4, 6) and the base
    // corners are (6.4, 2) and (6.4, 10).
    const qreal norm = std::hypot(direction.x(), direction.y());
    const QPointF d = direction / norm;
    const QPointF n(-d.y(), d.x());
    return Polygon({at + d * length, at + n * halfWidth, at - n * halfWidth});
}

// Suits in a unit box.
QPainterPath Heart()
{
    // Starts at the bottom tip, climbs the left side to the notch at (0.5, 0.2) and comes down the
    // right. The right half mirrors the left, x to 1 - x, so a changed point needs its partner
    // changed too.
    QPainterPath p;
    p.moveTo(0.5, 0.96);
    p.cubicTo(0.15, 0.68, 0.0, 0.48, 0.0, 0.3);
    p.cubicTo(0.0, 0.12, 0.13, 0.02, 0.27, 0.02);
    p.cubicTo(0.38, 0.02, 0.46, 0.1, 0.5, 0.2);
    p.cubicTo(0.54, 0.1, 0.62, 0.02, 0.73, 0.02);
    p.cubicTo(0.87, 0.02, 1.0, 0.12, 1.0, 0.3);
    p.cubicTo(1.0, 0.48, 0.85, 0.68, 0.5, 0.96);
    p.closeSubpath();
    return p;
}

// The control points lie inside the straight edges, which makes the sides curve inwards. The shape
// uses only x from 0.1 to 0.9, so it is narrower than its box.
QPainterPath Diamond()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.66, 0.3, 0.9, 0.5);
    p.quadTo(0.66, 0.7, 0.5, 1.0);
    p.quadTo(0.34, 0.7, 0.1, 0.5);
    p.quadTo(0.34, 0.3, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

// The foot shared by spade and club: a point at the centre of the unit box that widens to a flat
// base on its lower edge.
QPainterPath Stem()
{
    QPainterPath p;
    p.moveTo(0.5, 0.5);
    p.quadTo(0.53, 0.88, 0.74, 1.0);
    p.lineTo(0.26, 1.0);
    p.quadTo(0.47, 0.88, 0.5, 0.5);
    p.closeSubpath();
    return p;
}

// The suits are filled without an outline, so their parts need not be
// joined into one outline: each is a few paths filled alike.
QPainterPath Spade()
{
    // Maps y to 0.8 - 0.8y, which turns the heart upside down and shrinks it. Its tip goes from
    // 0.96 to 0.032 and its lobes end near 0.78, leaving the bottom of the box to the stem.
    QTransform flip;
    flip.translate(0.0, 0.8);
    flip.scale(1.0, -0.8);
    QPainterPath p = flip.map(Heart());
    p.addPath(Stem());
    p.setFillRule(Qt::WindingFill);
    return p;
}

QPainterPath Club()
{
    QPainterPath p;
    p.addEllipse(QPointF(0.5, 0.25), 0.23, 0.23);
    p.addEllipse(QPointF(0.25, 0.58), 0.23, 0.23);
    p.addEllipse(QPointF(0.75, 0.58), 0.23, 0.23);
    p.addPath(Stem());
    // The top circle overlaps both lower ones, as their centres are about 0.41 apart and the
    // diameters are 0.46. The default odd-even rule would leave those overlaps unfilled.
    p.setFillRule(Qt::WindingFill);
    return p;
}

// The values index the table of paths in DrawSuit, so the order here and there must stay the same.
enum class Suit { Hearts, Spades, Diamonds, Clubs };

QColor SuitColour(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds ? SuitRed : SuitBlack; }

void DrawSuit(QPainter& p, Suit suit, const QRectF& box)
{
    // Built on the first call and reused; only the transform below differs from call to call.
    static const QPainterPath units[] = {Heart(), Spade(), Diamond(), Club()};
    QTransform t;
    // A point is scaled first and then shifted. The heart's tip (0.5, 0.96) in a box at (4.5, 6)
    // of size 5 x 5 lands on (7, 10.8). A box that is not square stretches the suit.
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    p.setPen(Qt::NoPen);
    p.setBrush(SuitColour(suit));
    p.drawPath(t.map(units[int(suit)]));
}

// A spider drawn into a 100 x 100 box.
void DrawSpider(QPainter& p, const QRectF& box)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    // Each leg runs from the body outwards through a knee to the foot, for the left side only.
    const std::array<std::array<QPointF, 3>, 4> legs{{
        {{{46, 40}, {32, 24}, {26, 6}}},
        {{{45, 43}, {24, 32}, {10, 24}}},
        {{{45, 47}, {24, 54}, {10, 64}}},
        {{{46, 50}, {32, 70}, {26, 90}}},
    }};
    p.setPen(QPen(SpiderBody, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (const auto& leg : legs) {
        // The second pass mirrors the leg at x = 50, so the foot at (26, 6) gets a partner at (74,
        // 6).
        for (int side = 0; side < 2; ++side) {
            QPolygonF line;
            for (QPointF point : leg)
                line << (side == 0 ? point : QPointF(100 - point.x(), point.y()));
            p.drawPolyline(line);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(SpiderBody);
    p.drawEllipse(QPointF(50, 65), 13, 16);
    p.drawEllipse(QPointF(50, 44), 9, 10);
    p.drawEllipse(QPointF(50, 33), 5.5, 4.5);
    p.setBrush(QColor(0x5a, 0x67, 0x74));
    p.drawEllipse(QPointF(46, 60), 4, 6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(47.6, 32.5), 1.4, 1.4);
    p.drawEllipse(QPointF(52.4, 32.5), 1.4, 1.4);
    p.restore();
}

// A card with rounded corners and a soft shadow, its top-left corner at the
// origin of the painter.
void DrawCardBlank(QPainter& p, const QSizeF& size, qreal line)
{
    // The shadow is painted first and the card covers all but a strip at the right and bottom. It
    // reaches one line width past the size to the right and one and a half below, so callers must
    // leave that room.
    const qreal radius = size.width() * 0.1;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(QRectF(QPointF(line, line * 1.5), size), radius, radius);
    p.setPen(Outline(PaperLine, line));
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
}

// A sheet of paper with its top right corner folded.
void DrawPage(QPainter& p)
{
    Shape(p, Polygon({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}}), Paper, PaperLine);
    Shape(p, Polygon({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}), PaperShade, PaperLine);
}

void DrawSparkle(QPainter& p, QPointF c, qreal r)
{
    // The inner corners lie 0.26 r from the centre along both axes; a smaller factor makes the
    // four rays thinner.
    const qreal k = r * 0.26;
    Shape(p,
          Polygon({c + QPointF(0, -r), c + QPointF(k, -k), c + QPointF(r, 0), c + QPointF(k, k), c + QPointF(0, r),
                   c + QPointF(-k, k), c + QPointF(-r, 0), c + QPointF(-k, -k)}),
          Yellow, YellowDark, 0.8);
}

// The curved arrow of Undo; Redo is its mirror image.
void DrawUndo(QPainter& p)
{
    // The stroke ends at x = 6.0 while the base of the head is at 6.4, so the two overlap. Uniting
    // them gives one outline around the whole arrow, with no line across the joint.
    QPainterPath body;
    body.moveTo(12.6, 13.2);
    body.cubicTo(14.0, 8.4, 11.0, 6.0, 6.0, 6.0);
    const QPainterPath shape =
        Thick(body, 2.6, Qt::FlatCap).united(ArrowHead(QPointF(6.4, 6.0), QPointF(-1, 0), 5.0, 4.0));
    Shape(p, shape, Blue, BlueDark);
}

void DrawRestart(QPainter& p)
{
    const QPointF centre(8.0, 8.5);
    const qreal r = 4.6;
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    // Qt counts angles counterclockwise from three o'clock, so the negative sweep runs clockwise.
    // From 45 degrees it goes 285 degrees round to 120, leaving a gap of 75 degrees at the top.
    arc.arcMoveTo(circle, 45);
    arc.arcTo(circle, 45, -285);
    const qreal end = qDegreesToRadians(45.0 - 285.0);
    // The end of the arc, with the sine subtracted because y grows downwards. At 120 degrees this
    // is about (5.7, 4.5), and the direction of travel is (0.87, -0.5), up and to the right. The
    // head is then set back by 0.4 so that it overlaps the stroke.
    const QPointF at(centre.x() + r * std::cos(end), centre.y() - r * std::sin(end));
    const QPointF along(std::sin(end), std::cos(end));  // clockwise on the screen
    const QPainterPath shape = Thick(arc, 2.4, Qt::FlatCap).united(ArrowHead(at - along * 0.4, along, 3.6, 3.4));
    Shape(p, shape, Green, GreenDark);
}

void DrawHelp(QPainter& p)
{
    Shape(p, [] {
        QPainterPath c;
        c.addEllipse(QPointF(8, 8), 6.9, 6.9);
        return c;
    }(), Blue, BlueDark);
    QPainterPath mark;
    // The hook is a circle of radius 2.4 around (8, 6.1). The arc starts at the left, passes over
    // the top and ends at the lowest point, (8, 8.5), from where the straight part goes down.
    const QRectF bend(8 - 2.4, 6.1 - 2.4, 4.8, 4.8);
    mark.arcMoveTo(bend, 165);
    mark.arcTo(bend, 165, -255);
    mark.lineTo(8, 9.6);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12.2), 1.15, 1.15);
}

void DrawStatistics(QPainter& p)
{
    Shape(p, Polygon({{2.5, 8.5}, {5.5, 8.5}, {5.5, 14.5}, {2.5, 14.5}}), Blue, BlueDark);
    Shape(p, Polygon({{6.5, 3.5}, {9.5, 3.5}, {9.5, 14.5}, {6.5, 14.5}}), Green, GreenDark);
    Shape(p, Polygon({{10.5, 6.5}, {13.5, 6.5}, {13.5, 14.5}, {10.5, 14.5}}), Red, RedDark);
    // The base line comes last so that it covers the lower outlines of the bars.
    p.setPen(Outline(Ink));
    p.drawLine(QPointF(1.0, 14.5), QPointF(15.0, 14.5));
}

void DrawPlayer(QPainter& p)
{
    QPainterPath shoulders;
    shoulders.moveTo(2.5, 14.5);
    shoulders.cubicTo(2.5, 10.5, 5.0, 9.5, 8.0, 9.5);
    shoulders.cubicTo(11.0, 9.5, 13.5, 10.5, 13.5, 14.5);
    shoulders.closeSubpath();
    Shape(p, shoulders, Blue, BlueDark);
    QPainterPath head;
    head.addEllipse(QPointF(8, 5.5), 3.2, 3.2);
    Shape(p, head, Skin, SkinDark);
}

void DrawColour(QPainter& p)
{
    QPainterPath palette;
    palette.addEllipse(QRectF(1.5, 2.5, 13, 11));
    // The thumb hole is cut out of the shape rather than painted over it, so the background shows
    // through and the hole gets its own outline.
    QPainterPath thumb;
    thumb.addEllipse(QPointF(5.0, 10.2), 1.6, 1.6);
    Shape(p, palette.subtracted(thumb), QColor(0xf3, 0xdc, 0xb2), QColor(0xa0, 0x7a, 0x40));
    p.setPen(Qt::NoPen);
    const std::pair<QPointF, QColor> dots[] = {
        {{5.0, 6.0}, Red}, {{8.5, 4.8}, Yellow}, {{11.8, 6.6}, Blue}, {{10.6, 10.2}, Green}};
    for (const auto& [at, colour] : dots) {
        p.setBrush(colour);
        p.drawEllipse(at, 1.45, 1.45);
    }
}

void DrawSound(QPainter& p)
{
    Shape(p, Polygon({{2.5, 6.0}, {5.0, 6.0}, {8.5, 2.5}, {8.5, 13.5}, {5.0, 10.0}, {2.5, 10.0}}),
          QColor(0x8a, 0x97, 0xa5), Ink);
    p.setPen(QPen(Blue, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Both arcs share the centre (8.5, 8), at the mouth of the loudspeaker. drawArc takes
    // sixteenths of a degree, so they span -45 to 45 degrees, open to the right.
    for (qreal r : {3.0, 5.6})
        p.drawArc(QRectF(8.5 - r, 8 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
}

void DrawEditPlayer(QPainter& p)
{
    DrawPage(p);
    p.setPen(QPen(Blue, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.0, 7.5), QPointF(8.5, 7.5));
    p.drawLine(QPointF(11.0, 11.5), QPointF(7.5, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawPath(ArrowHead(QPointF(8.0, 7.5), QPointF(1, 0), 3.2, 2.2));
    p.drawPath(ArrowHead(QPointF(8.0, 11.5), QPointF(-1, 0), 3.2, 2.2));
}

void DrawDelete(QPainter& p)
{
    // The two bars are merged by simplified; otherwise the outline of each would run across the
    // other in the middle.
    QPainterPath cross;
    cross.moveTo(4, 4);
    cross.lineTo(12, 12);
    cross.moveTo(12, 4);
    cross.lineTo(4, 12);
    Shape(p, Thick(cross, 3.2, Qt::RoundCap).simplified(), Red, RedDark);
}

void DrawNewGame(QPainter& p)
{
    p.save();
    // With the card 12 high and a line width of 1, the shadow ends at 2.5 + 12 + 1.5 = 16, exactly
    // the bottom of the picture.
    p.translate(2.5, 2.5);
    DrawCardBlank(p, QSizeF(9, 12), 1.0);
    p.restore();
    DrawSuit(p, Suit::Hearts, QRectF(4.5, 6.0, 5.0, 5.0));
    DrawSparkle(p, QPointF(12.2, 4.0), 3.6);
}

void DrawSelect(QPainter& p)
{
    // Painted from back to front: folder, card, then the front flap. The flap hides the card from
    // y = 7.5 down, so the spade has to stay above that.
    Shape(p, Polygon({{1.5, 3.5}, {5.5, 3.5}, {7.0, 5.0}, {13.5, 5.0}, {13.5, 13.5}, {1.5, 13.5}}), YellowDeep,
          YellowDark);
    Shape(p, Polygon({{5.5, 2.5}, {11.5, 2.5}, {11.5, 10.5}, {5.5, 10.5}}), Paper, PaperLine);
    DrawSuit(p, Suit::Spades, QRectF(7.0, 3.8, 3.0, 3.2));
    Shape(p, Polygon({{1.5, 13.5}, {3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}}), Yellow, YellowDark);
}

// The program's icon: a fan of cards on green felt; at small sizes a single
// card with a spade.
void DrawProgram(QPainter& p, qreal side)
{
    const qreal line = std::max<qreal>(1.0, side / 48.0);
    // Moved in by half a line so that the whole outline stays inside the picture: at side 48 the
    // felt runs from 0.5 to 47.5.
    const QRectF felt(line / 2, line / 2, side - line, side - line);
    QRadialGradient gradient(QPointF(side * 0.5, side * 0.38), side * 0.75);
    gradient.setColorAt(0.0, QColor(0x4c, 0xb8, 0x59));
    gradient.setColorAt(1.0, QColor(0x15, 0x5a, 0x20));
    p.setPen(Outline(QColor(0x0e, 0x3d, 0x15), line));
    p.setBrush(gradient);
    p.drawRoundedRect(felt, side * 0.18, side * 0.18);

    // The side is in device-independent units. A 48 pixel pixmap at ratio 2 has side 24 and gets
    // the single card, while at ratio 1 it gets the fan.
    if (side < 28) {
        p.save();
        p.translate(side * 0.25, side * 0.15);
        DrawCardBlank(p, QSizeF(side * 0.5, side * 0.68), line);
        p.restore();
        DrawSuit(p, Suit::Spades, QRectF(side * 0.33, side * 0.3, side * 0.34, side * 0.38));
        return;
    }
    const QSizeF card(side * 0.40, side * 0.56);
    const qreal cardLine = std::max<qreal>(1.0, side / 96.0);
    const QPointF pivot(side * 0.5, side * 0.88);
    // Angle and face, in painting order: the two side cards first, so that the middle one lies on
    // top.
    const std::pair<qreal, int> cards[] = {{-28, 0}, {28, 2}, {0, 1}};
    for (const auto& [angle, face] : cards) {
        p.save();
        // These transforms act on the card in reverse order: it is moved up until its bottom edge
        // is just above the origin, turned about the origin, then carried to the pivot.
        p.translate(pivot);
        p.rotate(angle);
        p.translate(-card.width() / 2, -card.height() - side * 0.04);
        DrawCardBlank(p, card, cardLine);
        const qreal w = card.width();
        if (face == 1) {
            DrawSpider(p, QRectF(w * 0.04, card.height() * 0.18, w * 0.92, w * 0.92));
        } else {
            // Only the outer top corner of a side card shows.
            const qreal suit = w * 0.34;
            // Mirrors the suit between the two side cards. For a card 40 wide the suit is 13.6
            // wide and starts at 4 on the left card and at 22.4 on the right one.
            const qreal x = face == 0 ? w * 0.1 : w - w * 0.1 - suit;
            DrawSuit(p, face == 0 ? Suit::Hearts : Suit::Diamonds, QRectF(x, card.height() * 0.08, suit, suit));
        }
        p.restore();
    }
}

// Expects a painter scaled so that LogicalSize(id) units fill the target. It may leave the
// transform, pen and brush changed.
void Draw(QPainter& p, Id id)
{
    switch (id) {
    case Id::New: DrawNewGame(p); break;
    case Id::Select: DrawSelect(p); break;
    case Id::Restart: DrawRestart(p); break;
    case Id::Autoplay:
        Shape(p, Polygon({{9.0, 0.8}, {2.8, 9.2}, {7.0, 9.2}, {5.4, 15.2}, {13.2, 6.4}, {9.0, 6.4}, {11.6, 0.8}}),
              Yellow, YellowDark);
        break;
    case Id::Redo:
        // Maps x to 16 - x, so the tail of the arrow at 12.6 moves to 3.4. The shift has to come
        // before the negative scale, or the picture would land left of the pixmap.
        p.translate(16, 0);
        p.scale(-1, 1);
        DrawUndo(p);
        break;
    case Id::Undo: DrawUndo(p); break;
    case Id::Stop: {
        QPainterPath square;
        square.addRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
        Shape(p, square, Red, RedDark);
        break;
    }
    case Id::Back: Shape(p, Polygon({{11.5, 2.5}, {3.5, 8.0}, {11.5, 13.5}}), Green, GreenDark); break;
    case Id::Forward: Shape(p, Polygon({{4.5, 2.5}, {12.5, 8.0}, {4.5, 13.5}}), Green, GreenDark); break;
    case Id::Statistics: DrawStatistics(p); break;
    case Id::Help: DrawHelp(p); break;
    case Id::Document:
        DrawPage(p);
        p.setPen(Outline(TextLine));
        for (qreal y : {6.5, 8.5, 10.5, 12.5})
            p.drawLine(QPointF(5.5, y), QPointF(y == 6.5 ? 8.0 : 10.5, y));
        break;
    case Id::Player: DrawPlayer(p); break;
    // Side 16 is below the limit of 28, so this picture stays the single card however far it is
    // scaled up. The icon from ProgramIcon chooses by its real size instead.
    case Id::ProgramSmall: DrawProgram(p, 16); break;
    case Id::Arrow:
        Shape(p,
              Polygon({{1.5, 4.5}, {19.5, 4.5}, {19.5, 1.5}, {30.5, 7.0}, {19.5, 12.5}, {19.5, 9.5}, {1.5, 9.5}}),
              Green, GreenDark);
        break;
    case Id::Colour: DrawColour(p); break;
    case Id::Sound: DrawSound(p); break;
    case Id::NewPlayer:
        DrawPage(p);
        DrawSparkle(p, QPointF(4.2, 4.2), 3.4);
        break;
    case Id::EditPlayer: DrawEditPlayer(p); break;
    case Id::DeletePlayer: DrawDelete(p); break;
    }
}

// Grey and faded, for a disabled button.
QPixmap Disabled(const QPixmap& normal)
{
    // This format keeps the colours unmultiplied by alpha, so grey and opacity can be changed
    // independently, and its pixels can be read as QRgb.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes the brightness into 96 to 255: black becomes 96 and white stays 255. A
            // fully opaque pixel ends with alpha 143.
            const int grey = 96 + qGray(line[x]) * 5 / 8;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 9 / 16);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(normal.devicePixelRatio());
    return result;
}

// Draws a picture or the program's icon into a pixmap of the given size in
// device pixels, for the ratio; the picture is scaled to fill it.
QPixmap Render(bool program, Id id, const QSize& device, qreal ratio)
{
    QPixmap pixmap(device);
    // Set before the painter is opened, so that it works in device-independent units: 32 x 32
    // pixels at ratio 2 are painted as 16 x 16.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted over
    // it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF shown = QSizeF(device) / ratio;
    if (program) {
        const qreal side = std::min(shown.width(), shown.height());
        DrawProgram(p, side);
    } else {
        const QSize logical = LogicalSize(id);
        // The two axes are scaled separately, so a size of other proportions would distort the
        // picture. PictureEngine avoids that by fitting the size first.
        p.scale(shown.width() / logical.width(), shown.height() / logical.height());
        Draw(p, id);
    }
    return pixmap;
}

QSize DeviceSize(const QSize& logical, qreal ratio)
{
    // Rounds up so that no part is cut off: 14 at ratio 1.25 is 17.5 and becomes 18. The tiny
    // subtraction keeps a product that rounding error put just above a whole number from gaining a
    // pixel.
    return QSize(qCeil(logical.width() * ratio - 1e-9), qCeil(logical.height() * ratio - 1e-9));
}

// Draws the picture afresh for each size, mode and ratio that is asked for,
// and keeps what it drew.
class PictureEngine : public QIconEngine {
public:
    PictureEngine(bool program, Id id)
        : m_program(program)
        , m_id(id)
    {
    }

    // The copy starts with an empty cache and draws its pictures again when asked.
    QIconEngine* clone() const override { return new PictureEngine(m_program, m_id); }
    QString key() const override { return QStringLiteral("TavrennePictures"); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Returns the largest size of the picture's proportions that fits, also when that means
        // enlarging. The arrow, 32 x 14, asked for at 16 x 16 gives 16 x 7.
        return Natural().scaled(size, Qt::KeepAspectRatio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        if (m_program)
            return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
        return {Natural()};
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The picture can be smaller than the rectangle, as its proportions are kept, and is then
        // centred. The arrow in a 32 x 32 rectangle at ratio 1 is 14 high and starts 9 below the
        // top.
        const QPixmap picture = scaledPixmap(DeviceSize(rect.size(), ratio), mode, state, ratio);
        const QSizeF shown = picture.deviceIndependentSize();
        painter->drawPixmap(QRectF(QPointF(rect.x() + (rect.width() - shown.width()) / 2,
                                           rect.y() + (rect.height() - shown.height()) / 2),
                                   shown),
                            picture, QRectF(picture.rect()));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels, as QIcon asks for it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const QSize device = actualSize(size, mode, state);
        // An empty size gives a null pixmap, as does a scale that is zero, negative or not a
        // number; the negated comparison catches the last.
        if (device.isEmpty() || !(scale > 0))
            return {};
        // Everything that changes the drawing within one engine is in the key; the state is left
        // out because it has no effect. A 32 x 32 normal picture at scale 2 is stored as
        // "32x32@2:0".
        const QString key =
            QStringLiteral("%1x%2@%3:%4").arg(device.width()).arg(device.height()).arg(scale).arg(int(mode));
        auto found = m_cache.constFind(key);
        if (found != m_cache.constEnd())
            return *found;
        QPixmap picture = Render(m_program, m_id, device, scale);
        // Only the disabled mode looks different. Active and selected pictures are drawn like
        // normal ones but cached separately.
        if (mode == QIcon::Disabled)
            picture = Disabled(picture);
        m_cache.insert(key, picture);
        return picture;
    }

private:
    QSize Natural() const { return m_program ? QSize(256, 256) : LogicalSize(m_id); }

    bool m_program;
    Id m_id;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

// These are the units in which Draw places its coordinates, so a size changed here needs the
// matching drawing changed as well.
QSize LogicalSize(Id id) { return id == Id::Arrow ? QSize(32, 14) : QSize(16, 16); }

QPixmap Pixmap(Id id, qreal devicePixelRatio)
{
    // Written as a negation so that a ratio that is not a number also falls back to 1, along with
    // zero and negative ones.
    if (!(devicePixelRatio > 0))
        devicePixelRatio = 1.0;
    return Render(false, id, DeviceSize(LogicalSize(id), devicePixelRatio), devicePixelRatio);
}

// The QIcon takes ownership of the engine and deletes it.
QIcon Icon(Id id) { return QIcon(new PictureEngine(false, id)); }

// With the program flag set, neither the drawing nor the natural size looks at the Id.
QIcon ProgramIcon() { return QIcon(new PictureEngine(true, Id::ProgramSmall)); }

QPixmap ProgramPixmap(int side, qreal devicePixelRatio)
{
    if (!(devicePixelRatio > 0))
        devicePixelRatio = 1.0;
    return Render(true, Id::ProgramSmall, DeviceSize(QSize(side, side), devicePixelRatio), devicePixelRatio);
}

void DrawSpiderEmblem(QPainter& p, const QRectF& box)
{
    const QPointF c = box.center();
    const qreal R = std::min(box.width(), box.height()) / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xa9, 0xbc, 0xcf), std::max<qreal>(1.0, R / 70), Qt::SolidLine, Qt::RoundCap));
    constexpr int Spokes = 9;
    std::array<qreal, Spokes> angles{};
    // The spokes start straight up and stand 40 degrees apart, with the odd ones turned 6 degrees
    // further to make the web uneven: -90, -44, -10 and so on. The angles must keep rising for the
    // rings below.
    for (int k = 0; k < Spokes; ++k)
        angles[size_t(k)] = qDegreesToRadians(-90.0 + k * 360.0 / Spokes + (k % 2 ? 6.0 : 0.0));
    auto at = [&](qreal angle, qreal r) { return c + QPointF(std::cos(angle), std::sin(angle)) * r; };
    for (qreal a : angles)
        p.drawLine(c, at(a, R));
    for (qreal ring : {0.22, 0.40, 0.58, 0.76, 0.94}) {
        QPainterPath web;
        web.moveTo(at(angles[0], R * ring));
        for (int k = 1; k <= Spokes; ++k) {
            const qreal a0 = angles[size_t(k - 1)];
            // The last piece returns to spoke 0, whose angle needs a full turn added. Between 230
            // and 270 degrees the middle is 250; with -90 instead it would be 70, on the far side
            // of the web.
            const qreal a1 = angles[size_t(k % Spokes)] + (k == Spokes ? 2 * std::numbers::pi : 0.0);
            // The control point lies at 0.86 of the ring's radius, so each thread sags towards the
            // centre between two spokes.
            web.quadTo(at((a0 + a1) / 2, R * ring * 0.86), at(a1, R * ring));
        }
        p.drawPath(web);
    }
    // The spider hangs a little below the centre, on its thread.
    const qreal s = R * 0.95;
    const QPointF spider(c.x(), c.y() + R * 0.12);
    p.setPen(QPen(QColor(0x6d, 0x7e, 0x8f), std::max<qreal>(1.0, R / 90)));
    // The thread ends at height 30 of the spider's 100 units, inside its head, and is drawn first
    // so that the head covers the end.
    p.drawLine(QPointF(c.x(), box.top()), spider - QPointF(0, s * 0.2));
    DrawSpider(p, QRectF(spider.x() - s / 2, spider.y() - s / 2, s, s));
    p.restore();
}

void DrawCardFan(QPainter& p, const QRectF& box)
{
    // The cards as a player holds them: the box is the fan's bounding box.
    struct Face {
        const char* rank;
        Suit suit;
    };
    const Face faces[] = {{"A", Suit::Spades}, {"K", Suit::Hearts}, {"Q", Suit::Clubs}, {"J", Suit::Diamonds},
                          {"10", Suit::Spades}};
    // All sizes follow from the height of the box; its width only centres the fan. A height of 100
    // gives cards of about 53.8 x 78.
    const qreal h = box.height() * 0.78;
    const QSizeF card(h * 0.69, h);
    const QPointF pivot(box.center().x(), box.bottom() - box.height() * 0.02);
    const qreal line = std::max<qreal>(1.0, card.width() / 50);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(6, int(card.width() * 0.2)));
    p.setFont(font);
    for (int i = 0; i < 5; ++i) {
        const Face& face = faces[i];
        p.save();
        p.translate(pivot);
        // The angles run from -32 to 32 degrees. Each card covers part of the one before it and
        // leaves that card's left edge free, where the rank and small suit are.
        p.rotate(-32 + 16 * i);
        p.translate(-card.width() / 2, -card.height());
        DrawCardBlank(p, card, line);
        // Has to be set again for each card, after the blank: DrawCardBlank leaves its outline pen
        // behind and DrawSuit leaves none, and the rank is written with the current pen.
        p.setPen(SuitColour(face.suit));
        const QRectF corner(card.width() * 0.04, card.height() * 0.03, card.width() * 0.3, card.height() * 0.16);
        p.drawText(corner, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(face.rank));
        const qreal small = card.width() * 0.17;
        DrawSuit(p, face.suit, QRectF(corner.center().x() - small / 2, corner.bottom(), small, small));
        const qreal big = card.width() * 0.46;
        DrawSuit(p, face.suit, QRectF((card.width() - big) / 2, card.height() * 0.36, big, big * 1.05));
        p.restore();
    }
    p.restore();
}

} // namespace SmallPictures

/*
 * Shows a small start-up window for 26 ticks of a 100 ms timer, about 2.6 seconds, and then runs
 * the callback that opens the main window. The constructor starts the timer, so the count depends
 * on the event loop and not on the window being shown. Painting copies a cached picture, which is
 * drawn anew only when the pixel ratio changes.
 */
#include "app/splash.h"

#include "table/small_pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int Border = 1;
const QColor BandColour(38, 110, 191);
// The band at (0, 2640) twips, 6495 x 1095: cut off by the window.
const QRect Band(0, 176, 433, 73);

const QRectF EmblemBox(14, 12, 142, 142);
const QRectF TitleBox(160, 22, 200, 50);
const QRectF FanBox(200, 96, 150, 132);
const QPoint VersionAt(176, 80);

void DrawTitle(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(36);
    QPainterPath title;
    title.addText(0, 0, font, QStringLiteral("Tavrenne"));
    const QRectF bounds = title.boundingRect();
    // The outline was laid out from a baseline at the origin, so its real bounds are centred on
    // the box. It is moved but not scaled: a longer title would run past TitleBox.
    title.translate(TitleBox.center() - bounds.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(title.translated(1.5, 1.5));
    QLinearGradient ink(0, TitleBox.top(), 0, TitleBox.bottom());
    ink.setColorAt(0.0, BandColour.lighter(125));
    ink.setColorAt(1.0, BandColour.darker(140));
    p.setBrush(ink);
    p.drawPath(title);
}

} // namespace

frmSplash::frmSplash(std::function<void()> showMain, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_showMain(std::move(showMain))
    , m_Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(InnerWidth + 2 * Border, InnerHeight + 2 * Border);
    setContentsMargins(Border, Border, Border, Border);
    // Qt does not clear the background first, so paintEvent must cover the whole window: the face
    // fills 369 x 237 and the frame the one-pixel rim of 371 x 239.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setTextFormat(Qt::PlainText);
    m_lblVersion->setText(QStringLiteral("Version : 2.0"));
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(9.75);
    font.setBold(true);
    m_lblVersion->setFont(font);
    m_lblVersion->setStyleSheet(QString());
    QPalette palette = m_lblVersion->palette();
    palette.setColor(QPalette::WindowText, QColor(0x44, 0x4c, 0x56));
    m_lblVersion->setPalette(palette);
    m_lblVersion->move(VersionAt + QPoint(Border, Border));
    m_lblVersion->adjustSize();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    m_Timer1->setInterval(100);
    connect(m_Timer1, &QTimer::timeout, this, &frmSplash::Tick);
    m_Timer1->start();
}

void frmSplash::Tick()
{
    if (m_TickCount > 25)
        return;  // handed over already
    // Counts 1 to 25 only wait. At 26 the first check already holds for later calls, so a tick
    // that arrives while the callback runs does nothing.
    if (++m_TickCount <= 25)
        return;
    m_Timer1->stop();
    hide();
    if (m_showMain)
        m_showMain();
    // Deletion waits for the event loop, since the timer's signal is still being delivered here.
    // The window must therefore have been created with new.
    deleteLater();
}

QPixmap frmSplash::Face(qreal devicePixelRatio)
{
    // The negated test also sends NaN to 1.0.
    if (!(devicePixelRatio > 0))
        devicePixelRatio = 1.0;
    QPixmap face(QSize(InnerWidth, InnerHeight) * devicePixelRatio);
    // Set before painting, so the boxes stay in logical pixels: at ratio 2 the pixmap is 738 x 474
    // and the Band still starts at y 176.
    face.setDevicePixelRatio(devicePixelRatio);
    face.fill(Qt::white);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    // The band goes first because the card fan, reaching down to y 228, overlaps it.
    p.fillRect(Band, BandColour);
    SmallPictures::DrawSpiderEmblem(p, EmblemBox);
    DrawTitle(p);
    SmallPictures::DrawCardFan(p, FanBox);
    return face;
}

void frmSplash::paintEvent(QPaintEvent*)
{
    // Drawn once for the screen's ratio, then only copied.
    const qreal ratio = devicePixelRatioF();
    if (m_face.isNull() || m_face.devicePixelRatio() != ratio)
        m_face = Face(ratio);
    QPainter p(this);
    p.drawPixmap(Border, Border, m_face);
    p.setPen(QColor(0x7f, 0x8a, 0x96));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

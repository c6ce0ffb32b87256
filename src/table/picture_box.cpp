#include "table/picture_box.h"

#include "table/table_colours.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Width of the cached strip in device pixels.
constexpr int StripWidth = 64;

// The device pixel ratio the painter draws with: the screen's for the
// window, the target image's for render().
qreal painterRatio(const QPainter& painter)
{
    const qreal ratio = painter.deviceTransform().m11();
    return ratio > 0 ? ratio : 1.0;
}

int deviceHeightOf(const QRect& inner, qreal ratio) { return int(std::lround(inner.height() * ratio)); }

} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetGradient(int32_t Color, int16_t Mode)
{
    m_hasGradient = true;
    m_color = Color;
    m_mode = Mode;
    update();
}

const QImage& PictureBox::strip(int deviceHeight)
{
    if (m_cache.isNull() || m_cache.height() != deviceHeight || m_cacheColor != m_color || m_cacheMode != m_mode) {
        m_cache = mFunc::GradientImage(QSize(StripWidth, deviceHeight), m_color, m_mode);
        m_cacheColor = m_color;
        m_cacheMode = m_mode;
        ++m_builds;
    }
    return m_cache;
}

QImage PictureBox::BackgroundImage()
{
    if (!m_hasGradient)
        return {};
    const QRect inner = contentsRect();
    const qreal ratio = devicePixelRatioF();
    const int height = deviceHeightOf(inner, ratio);
    const int width = int(std::lround(inner.width() * ratio));
    if (width <= 0 || height <= 0)
        return {};
    const QImage& rows = strip(height);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + width, rows.pixel(0, y));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inner = contentsRect();
    const QColor back = palette().color(QPalette::Window);

    // The border: every pixel painted, then the frame's lines over it.
    if (!inner.contains(event->rect())) {
        const QRegion border = QRegion(rect()).subtracted(QRegion(inner));
        for (const QRect& r : border)
            painter.fillRect(r, back);
        drawFrame(&painter);
    }

    const qreal ratio = painterRatio(painter);
    const int height = deviceHeightOf(inner, ratio);
    if (!m_hasGradient || height <= 0 || inner.width() <= 0) {
        painter.fillRect(inner, back);
        return;
    }
    const QImage& rows = strip(height);

    // Device pixels from here on, relative to the inner area's corner.
    painter.scale(1 / ratio, 1 / ratio);
    const QPointF origin = QPointF(inner.topLeft()) * ratio;
    const int width = int(std::lround(inner.width() * ratio));
    for (const QRect& exposed : event->region()) {
        const QRect area = exposed & inner;
        if (area.isEmpty())
            continue;
        const QRectF device(QPointF(area.topLeft() - inner.topLeft()) * ratio, QSizeF(area.size()) * ratio);
        const int x0 = std::max(0, int(std::floor(device.left())));
        const int x1 = std::min(width, int(std::ceil(device.right())));
        const int y0 = std::max(0, int(std::floor(device.top())));
        const int y1 = std::min(height, int(std::ceil(device.bottom())));
        for (int x = x0; x < x1; x += StripWidth)
            painter.drawImage(origin + QPointF(x, y0), rows, QRect(0, y0, std::min(StripWidth, x1 - x), y1 - y0));
    }
}

bool PictureBox::event(QEvent* event)
{
    // On another screen the ratio may differ: the next paint makes the strip
    // for it, over the whole box.
    if (event->type() == QEvent::ScreenChangeInternal)
        update();
    return QFrame::event(event);
}

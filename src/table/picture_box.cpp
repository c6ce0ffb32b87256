#include "table/picture_box.h"

#include "table/table_colours.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Width of the cached strip in device pixels: every row is one colour.
constexpr int StripWidth = 1;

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
    if (Color != m_color || Mode != m_mode)
        m_cache = QImage();
    m_hasGradient = true;
    m_color = Color;
    m_mode = Mode;
    update();
}

const QImage& PictureBox::strip(int deviceHeight)
{
    if (m_cache.isNull() || m_cache.height() != deviceHeight) {
        m_cache = mFunc::GradientImage(QSize(StripWidth, deviceHeight), m_color, m_mode);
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
    const QImage& column = strip(height);

    // Device pixels from here on. Each run of rows of one colour is one
    // solid fill: filling stays fast under the exposed region's clip, where
    // drawing an image is many times slower.
    painter.scale(1 / ratio, 1 / ratio);
    const QPoint origin = (QPointF(inner.topLeft()) * ratio).toPoint();
    const int width = int(std::lround(inner.width() * ratio));
    const QRect area = event->rect() & inner;
    if (area.isEmpty())
        return;
    const QRectF device(QPointF(area.topLeft() - inner.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    const int x0 = std::max(0, int(std::floor(device.left())));
    const int x1 = std::min(width, int(std::ceil(device.right())));
    const int y0 = std::max(0, int(std::floor(device.top())));
    const int y1 = std::min(height, int(std::ceil(device.bottom())));
    for (int y = y0; y < y1;) {
        const QRgb color = column.pixel(0, y);
        int end = y + 1;
        while (end < y1 && column.pixel(0, end) == color)
            ++end;
        painter.fillRect(QRect(origin.x() + x0, origin.y() + y, x1 - x0, end - y), QColor::fromRgb(color));
        y = end;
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

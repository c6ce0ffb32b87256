#include "table/qt_surface.h"

#include "catalogue/card_size.h"
#include "catalogue/numeric.h"
#include "table/card_pictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <stdexcept>
#include <string>

namespace table_surface_detail {

// A control on the table: shows one picture, keeps its position in twips.
class PictureWidget : public QWidget {
public:
    PictureWidget(QtTableSurface& surface, QWidget* table, ControlId id, QColor background)
        : QWidget(table)
        , m_surface(surface)
        , m_id(id)
        , m_background(background)
    {
        setFixedSize(CardWidthTwips / TwipsPerPixel, CardHeightTwips / TwipsPerPixel);
        setVisible(false);
    }

    double left = 0;
    double top = 0;

    void showPicture(int number, bool inverted)
    {
        m_pixmap = m_surface.picture(number, inverted, devicePixelRatioF());
        m_number = number;
        m_inverted = inverted;
        update();
    }

    // Set when the element is destroyed while one of its own mouse handlers runs.
    void detach() { m_detached = true; }
    bool busy() const { return m_busy > 0; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_number == 0) {
            // No picture yet: the background colour, if the control has one.
            if (m_background.isValid())
                QPainter(this).fillRect(rect(), m_background);
            return;
        }
        if (coveredByCard())
            return;
        QPainter painter(this);
        // Moved to a screen of another density: fetch the picture drawn for it.
        const qreal ratio = devicePixelRatioF();
        if (m_pixmap.devicePixelRatio() != ratio)
            m_pixmap = m_surface.picture(m_number, m_inverted, ratio);
        painter.drawPixmap(0, 0, m_pixmap);
    }

    // A card lying exactly under another card, as on a stacked stock or
    // foundation, shows no pixel: the two pictures share the transparent
    // mask corners (back 116 has none), so the upper one hides all of it.
    // Skipping it keeps a repaint of a full stock from drawing every card.
    bool coveredByCard() const
    {
        if (!isCard())
            return false;
        const QObjectList& siblings = parentWidget()->children();
        const qsizetype at = siblings.indexOf(const_cast<PictureWidget*>(this));
        for (qsizetype i = siblings.size() - 1; i > at; --i) {
            const auto* upper = dynamic_cast<const PictureWidget*>(siblings[i]);
            if (!upper || upper->isHidden() || upper->geometry() != geometry() || !upper->isCard())
                continue;
            if (upper->m_number == NoCornersBack || m_number != NoCornersBack)
                return true;
        }
        return false;
    }
    bool isCard() const
    {
        return m_id.array == ControlArray::Cards && ((m_number >= 1 && m_number <= 52) || (m_number >= 101 && m_number <= 116));
    }
    static constexpr int NoCornersBack = 116;

    QtTableSurface& m_surface;
    const ControlId m_id;
    int m_busy = 0;
    bool m_detached = false;

private:
    QColor m_background;
    QPixmap m_pixmap;
    int m_number = 0;  // no picture yet
    bool m_inverted = false;
};

class CardWidget : public PictureWidget {
public:
    CardWidget(QtTableSurface& surface, QWidget* table, ControlId id, QColor background)
        : PictureWidget(surface, table, id, background)
    {
        setMouseTracking(true);  // moves over the card without a button count too
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        // A further button while one is down belongs to the press in progress.
        if (event->buttons() == event->button())
            forward(&CardMouseListener::CardMouseDown, event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        forward(&CardMouseListener::CardMouseMove, event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->buttons() == Qt::NoButton)
            forward(&CardMouseListener::CardMouseUp, event);
    }
    // Widgets get the second press of a double click as this event only.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    using Handler = void (CardMouseListener::*)(int16_t, float, float);

    void forward(Handler handler, QMouseEvent* event)
    {
        CardMouseListener* listener = m_surface.listener();
        if (!listener || m_detached)
            return;
        struct Busy {
            int& depth;
            explicit Busy(int& d) : depth(d) { ++depth; }
            ~Busy() { --depth; }
        } busy(m_busy);
        const QPointF at = event->position();
        (listener->*handler)(m_id.index, float(at.x() * TwipsPerPixel), float(at.y() * TwipsPerPixel));
    }
};

// A pile marker: it takes its clicks so that nothing under it gets them.
class MarkerWidget : public PictureWidget {
public:
    using PictureWidget::PictureWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace table_surface_detail

using table_surface_detail::CardWidget;
using table_surface_detail::MarkerWidget;

namespace {

const QColor CardBackground(224, 224, 224);

std::string describe(ControlId id)
{
    return "no table control " + std::to_string(int(id.array)) + "/" + std::to_string(id.index);
}

} // namespace

QtTableSurface::QtTableSurface(QWidget* parent)
{
    auto* table = new PictureBox(parent);
    table->setObjectName(QStringLiteral("PicBack"));
    table->setFrameStyle(QFrame::NoFrame);
    table->setFixedSize(TableWidthTwips / TwipsPerPixel, TableHeightTwips / TwipsPerPixel);
    QPalette palette = table->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(TableColor));
    table->setPalette(palette);
    m_table = table;

    // Index 0 of each group, made in this order: a later one lies in front of
    // the earlier ones.
    for (ControlArray array : {ControlArray::Stop, ControlArray::Cards, ControlArray::Right, ControlArray::Res,
                               ControlArray::Home, ControlArray::Waste})
        m_arrays[size_t(array)][0] = makeElement(array, 0);
}

QtTableSurface::~QtTableSurface()
{
    if (m_table)
        delete m_table.data();
}

QtTableSurface::Element* QtTableSurface::makeElement(ControlArray array, int16_t index)
{
    const ControlId id{array, index};
    if (array == ControlArray::Cards)
        return new CardWidget(*this, m_table, id, CardBackground);
    return new MarkerWidget(*this, m_table, id, QColor());
}

QtTableSurface::Element* QtTableSurface::element(ControlId id) const
{
    const auto& arr = m_arrays[size_t(id.array)];
    auto it = arr.find(id.index);
    if (it == arr.end())
        throw std::out_of_range(describe(id));
    return it->second;
}

QWidget* QtTableSurface::widget(ControlId id) const { return element(id); }

double QtTableSurface::Left(ControlId id) const { return element(id)->left; }
double QtTableSurface::Top(ControlId id) const { return element(id)->top; }

void QtTableSurface::Move(ControlId id, double left, double top)
{
    Element* e = element(id);
    const QPoint at(TwipsToPixels(left), TwipsToPixels(top));
    e->left = left;
    e->top = top;
    if (e->pos() != at)
        e->move(at);
}

void QtTableSurface::BringToFront(ControlId id) { element(id)->raise(); }

void QtTableSurface::SetVisible(ControlId id, bool visible) { element(id)->setVisible(visible); }

// The state last set, whether or not the table itself is on the screen.
bool QtTableSurface::IsVisible(ControlId id) const { return !element(id)->isHidden(); }

void QtTableSurface::CreateElement(ControlArray array, int16_t index)
{
    if (array == ControlArray::Stop)
        throw std::logic_error("the stop marker is a single control");
    if (index < 1)
        throw std::logic_error("element 0 always exists");
    auto& arr = m_arrays[size_t(array)];
    if (arr.count(index))
        throw std::logic_error(describe({array, index}) + " to create: it exists already");
    arr[index] = makeElement(array, index);  // hidden, in front of the older children
}

void QtTableSurface::DestroyElement(ControlArray array, int16_t index)
{
    if (index < 1)
        throw std::logic_error("element 0 is never destroyed");
    auto& arr = m_arrays[size_t(array)];
    auto it = arr.find(index);
    if (it == arr.end())
        throw std::out_of_range(describe({array, index}));
    Element* e = it->second;
    arr.erase(it);
    // A card can be destroyed from inside its own mouse handler (a drop that
    // wins and starts the next game): let the handler finish first.
    if (e->busy()) {
        e->hide();
        e->detach();
        e->deleteLater();
    } else {
        delete e;
    }
}

int16_t QtTableSurface::CountElements(ControlArray array) const
{
    return num::Narrow16(int64_t(m_arrays[size_t(array)].size()));
}

void QtTableSurface::RepaintTable()
{
    if (!m_table)
        return;
    // A child just shown marks its area dirty through a posted UpdateLater;
    // moves, stacking and new pictures have queued an update request on the
    // top-level window. Handling these two kinds now paints and flushes just
    // the dirty areas and runs no input or timer handlers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QCoreApplication::sendPostedEvents(m_table->window(), QEvent::UpdateRequest);
}

void QtTableSurface::ProcessEvents() { QCoreApplication::processEvents(); }

void QtTableSurface::ShowPicture(ControlId id, int number, bool inverted)
{
    if (!BitmapExists(number))
        throw MissingBitmap(number);
    element(id)->showPicture(number, inverted);
}

QPixmap QtTableSurface::picture(int number, bool inverted, qreal devicePixelRatio)
{
    const auto key = std::make_tuple(number, inverted, devicePixelRatio);
    auto it = m_pictures.find(key);
    if (it != m_pictures.end())
        return it->second;

    QImage image = CardPictures::Draw(number, devicePixelRatio).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if ((pixel & 0x00ffffffu) == 0x0000ff00u)
                line[x] = 0;  // the mask colour: fully transparent
            else if (inverted)
                line[x] = pixel ^ 0x00ffffffu;
        }
    }
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    m_pictures.emplace(key, pixmap);
    return pixmap;
}

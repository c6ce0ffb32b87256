#pragma once
// PictureBox: a frame of the table window whose background is a gradient set
// by PaintGradient and kept as an image for the box's current inner height,
// device pixel ratio and colour. Uncovered areas
// (a card moved away, the window shown again) are drawn from that image; the
// image is made again only when the height, the ratio or the colour changes.
// Every row of the gradient is one colour, so the image is one column of
// device pixels, and the paint fills each run of rows across the exposed area.
//
// Before the first gradient the box shows its palette's window colour. The
// inner area is the frame's contents rectangle: a border is drawn around the
// gradient, not over it. The box paints every pixel of itself (opaque), so
// nothing under it is painted again when a part of it is uncovered.

#include <QFrame>
#include <QImage>
#include <cstdint>

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The gradient this box shows: Color (RGB with red in the low byte) to
    // black for Mode 1, Color throughout for any other Mode. Marks the whole
    // box for repainting.
    void SetGradient(int32_t Color, int16_t Mode);
    // Not called: kept for the tests, like BackgroundImage and ImageBuilds.
    bool HasGradient() const { return m_hasGradient; }
    int32_t GradientColor() const { return m_color; }
    int16_t GradientMode() const { return m_mode; }

    // Not called: kept for the tests. The background of the inner area for
    // the current size and ratio, as a whole image (made from the cached
    // strip, which is made now if stale); a null image before the first
    // SetGradient.
    QImage BackgroundImage();
    // Not called: kept for the tests. How many times the cached strip has
    // been made so far.
    int ImageBuilds() const { return m_builds; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The strip for an inner area `deviceHeight` device pixels high.
    const QImage& strip(int deviceHeight);

    bool m_hasGradient = false;
    int32_t m_color = 0;
    int16_t m_mode = 1;
    QImage m_cache;  // one strip for m_color and m_mode; emptied when they change
    int m_builds = 0;
};

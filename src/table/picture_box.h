#pragma once
// A picture box of the table window: a plain widget whose background is a
// persistent picture, painted by PaintGradient and kept as an image for the
// box's current size, device pixel ratio and colour. Uncovered areas (a card
// moved away, the window shown again) are drawn from that image; the image is
// made again only when the size, the ratio or the colour changes.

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
    bool HasGradient() const { return m_hasGradient; }
    int32_t GradientColor() const { return m_color; }
    int16_t GradientMode() const { return m_mode; }

    // The background image for the current size and ratio (made now if the
    // cached one is stale); a null image before the first SetGradient.
    QImage BackgroundImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_hasGradient = false;
    int32_t m_color = 0;
    int16_t m_mode = 1;
    QImage m_cache;
};

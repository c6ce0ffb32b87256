#pragma once
// The start-up window: shown first, it hands over to the main window on the
// 26th tick of its 100 ms timer and then closes itself.

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLabel;
class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // Inside the one-pixel border, in pixels (5535 x 3555 twips).
    static constexpr int InnerWidth = 369;
    static constexpr int InnerHeight = 237;

    // showMain builds and shows the main window; it runs on the 26th tick.
    explicit frmSplash(std::function<void()> showMain, QWidget* parent = nullptr);

    // Not called: kept for the tests, which read the tick count, the timer
    // and the label through these.
    int16_t TickCount() const { return m_TickCount; }
    QTimer* Timer1() const { return m_Timer1; }
    QLabel* lblVersion() const { return m_lblVersion; }
    // One tick of Timer1 (tests call it instead of waiting).
    void Tick();

    // The inner area without the label: white, the three pictures and the
    // band, drawn for the pixel ratio.
    static QPixmap Face(qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_showMain;
    QTimer* m_Timer1 = nullptr;
    QLabel* m_lblVersion = nullptr;
    int16_t m_TickCount = 0;
    QPixmap m_face;
};

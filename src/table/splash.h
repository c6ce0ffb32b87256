#pragma once
// The start-up window: shown first, it hands over to the main window on the
// 26th tick of its 100 ms timer and then closes itself.

#include <QWidget>
#include <cstdint>
#include <functional>

class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // showMain builds and shows the main window; it runs on the 26th tick.
    explicit frmSplash(std::function<void()> showMain, QWidget* parent = nullptr);

    int16_t TickCount() const { return m_TickCount; }
    QTimer* Timer1() const { return m_Timer1; }
    // One tick of Timer1 (tests call it instead of waiting).
    void Tick();

private:
    std::function<void()> m_showMain;
    QTimer* m_Timer1 = nullptr;
    int16_t m_TickCount = 0;
};

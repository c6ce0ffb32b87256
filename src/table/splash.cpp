/*
 * Counts timer ticks from construction on, then hides the window, calls the callback if one was
 * given and schedules its own deletion.
 */
#include "table/splash.h"

#include <QTimer>

frmSplash::frmSplash(std::function<void()> showMain, QWidget* parent)
    : QWidget(parent)
    , m_showMain(std::move(showMain))
    , m_Timer1(new QTimer(this))
{
    m_Timer1->setInterval(100);
    connect(m_Timer1, &QTimer::timeout, this, &frmSplash::Tick);
    m_Timer1->start();
}

void frmSplash::Tick()
{
    ++m_TickCount;
    if (m_TickCount <= 25)
        return;
    m_Timer1->stop();
    hide();
    if (m_showMain)
        m_showMain();
    // Deletion waits for the event loop because this object's own slot is still running.
    deleteLater();
}

// What frmMain's timers do on each tick: tmrMain refreshes the command
// states, tmrTime updates score, time and moves in the menu bar, and
// tmrForward and tmrBackward step a replay.

#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "app/main_window.h"

#include <QAction>
#include <QTimer>

namespace mView {

StatusTexts CurrentStatus()
{
    if (mGen::GameInProgress != -1)
        return {};
    return {QStringLiteral("Score :") + QString::number(mScore::CurrentScore()),
            QStringLiteral("Time :") + mFunc::FormatTime(mFunc::ElapsedSeconds()),
            QStringLiteral("Moves :") + QString::number(TransLog.GetTransID())};
}

} // namespace mView

void frmMain::tmrMain_Timer()
{
    mView::RefreshCommandState();
    const bool busy = tmrForward->isActive() || tmrBackward->isActive() || mGen::DealInProgress();
    m_quietTicks = busy ? 0 : m_quietTicks + 1;
    if (m_quietTicks >= QuietTicksBeforeRest)
        tmrMain->stop();
}

void frmMain::WakeCommandTimer()
{
    m_quietTicks = 0;
    if (!tmrMain->isActive())
        tmrMain->start();
}

void frmMain::tmrTime_Timer()
{
    // Each item repaints only when its text changes.
    const mView::StatusTexts status = mView::CurrentStatus();
    mScore->Show(status.Score);
    mTime->Show(status.Time);
    mMoves->Show(status.Moves);
}

void frmMain::replayStep(QTimer* other, bool (cTrans::*step)(int16_t&))
{
    other->stop();
    if (QAction* stop = MenuItem("R6"); !stop->isEnabled())
        stop->setEnabled(true);
    int16_t speed = mView::UsableSpeed(Registry.ReplaySpeed());
    if (!(TransLog.*step)(speed))
        mView::StopReplay();
}

void frmMain::tmrForward_Timer() { replayStep(tmrBackward, &cTrans::Redo); }

void frmMain::tmrBackward_Timer() { replayStep(tmrForward, &cTrans::Undo); }

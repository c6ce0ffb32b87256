// mView::RunCommand, which carries out a two-character command code, and the
// refresh that enables, disables and checks the menu items and toolbar
// buttons.

#include "catalogue/catalogue.h"
#include "catalogue/games.h"
#include "dialogs/dialogs.h"
#include "play/auto_play.h"
#include "play/game_flow.h"
#include "play/move_log.h"
#include "play/shuffle.h"
#include "records/settings_store.h"
#include "table/help_window.h"
#include "app/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace mView {
namespace {

// States are set only when they change: an item that changes tells the
// menus and the toolbar, which then repaint.
void SetEnabled(QAction* item, bool enabled)
{
    if (item && item->isEnabled() != enabled)
        item->setEnabled(enabled);
}

void SetEnabled(frmMain* w, const char* code, bool enabled) { SetEnabled(w->MenuItem(code), enabled); }

void SetChecked(QAction* item, bool checked)
{
    if (item && item->isChecked() != checked)
        item->setChecked(checked);
}

// Whether the game type turns automatic play off: the type in CurGame or,
// before the first deal, the stored LastGameID (what New Game would deal and
// the selection dialog opens on). That one is read through
// mGames::Definition, which leaves CurGame alone, and cached per id.
bool AutoPlayDisabled()
{
    if (!CurGame.Name().isEmpty())
        return CurGame.DisAutoPlay();
    static int16_t read = 0;
    static bool disabled = false;
    const int16_t stored = Registry.LastGameID();
    const int16_t id = stored >= FirstGameID && stored <= LastGameID ? stored : FirstGameID;
    if (id != read) {
        disabled = mGames::Definition(id).DisAutoPlay();
        read = id;
    }
    return disabled;
}

void Enable(QTimer* timer)
{
    if (!timer->isActive())
        timer->start();
}

// F1, F2, F4, F5 and F7: the File menu's commands that deal or end a game.
// RunCommand ignores them while StartGame is still dealing: even drawing a
// new number would change that deal.
bool StartsOrEnds(const QString& code)
{
    static const QStringList codes{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F4"),
                                   QStringLiteral("F5"), QStringLiteral("F7")};
    return codes.contains(code);
}

} // namespace

int16_t UsableSpeed(int16_t stored) { return std::clamp<int16_t>(stored, 0, MaxAnimationSpeed); }

void RunCommand(const QString& code)
{
    frmMain* w = frmMain::Instance();
    if (StartsOrEnds(code) && mGen::DealInProgress())
        return;

    if (code == QLatin1String("F1")) {
        mGen::StartGame(Registry.LastGameID(), mFunc::NewGameNumber());
    } else if (code == QLatin1String("F2")) {
        Dialogs::OpenSelectModal(w);
    } else if (code == QLatin1String("F4")) {
        const GameNumberValue number = mGen::GameNumber;
        mGen::StartGame(Registry.LastGameID(), number);
    } else if (code == QLatin1String("F5")) {
        mGen::EndGame(0);
    } else if (code == QLatin1String("F7")) {
        Dialogs::OpenChooseGame(w);
    } else if (code == QLatin1String("F9")) {
        QCoreApplication::quit();
    } else if (code == QLatin1String("G1")) {
        int16_t speed = UsableSpeed(Registry.UndoSpeed());
        TransLog.Undo(speed);
    } else if (code == QLatin1String("G2")) {
        int16_t speed = UsableSpeed(Registry.UndoSpeed());
        TransLog.Redo(speed);
    } else if (code == QLatin1String("G4")) {
        if (Registry.Autoplay() == 1) {
            Registry.SetAutoplay(0);
        } else {
            Registry.SetAutoplay(1);
            mPlay::AutoPlay();
        }
    } else if (code == QLatin1String("G6")) {
        int16_t speed = UsableSpeed(Registry.UndoallSpeed());
        TransLog.UndoAll(speed);
    } else if (code == QLatin1String("G7")) {
        int16_t speed = UsableSpeed(Registry.UndoallSpeed());
        TransLog.RedoAll(speed);
    } else if (code == QLatin1String("G9")) {
        Registry.SetShowToolbar(Registry.ShowToolbar() == 1 ? 0 : 1);
        ArrangeTable();
    } else if (code == QLatin1String("R1")) {
        if (w)
            Enable(w->tmrForward);
    } else if (code == QLatin1String("R2")) {
        if (w)
            Enable(w->tmrBackward);
    } else if (code == QLatin1String("R4")) {
        int16_t speed = 1;
        TransLog.UndoAll(speed);
        if (w)
            Enable(w->tmrForward);
    } else if (code == QLatin1String("R6")) {
        StopReplay();
    } else if (code == QLatin1String("T1")) {
        Dialogs::OpenCustomize(w);
    } else if (code == QLatin1String("T3")) {
        Dialogs::OpenPlayers(w);
    } else if (code == QLatin1String("T5")) {
        Dialogs::OpenStatistics(w);
    } else if (code == QLatin1String("H1")) {
        if (mGen::GameInProgress != 0)
            mHelp::ShowTopic(Registry.LastGameID());
        else
            mHelp::ShowContents();
    } else if (code == QLatin1String("H2")) {
        mHelp::ShowContents();
    } else if (code == QLatin1String("H6")) {
        Dialogs::OpenAbout(w);
    }
    RefreshCommandState();
}

void UpdateMenus()
{
    frmMain* w = frmMain::Instance();
    if (!w)
        return;
    const bool inGame = mGen::GameInProgress != 0;
    const bool dealing = mGen::DealInProgress();

    SetChecked(w->MenuItem("G9"), Registry.ShowToolbar() != 0);
    SetEnabled(w, "F4", inGame && !dealing);
    SetEnabled(w, "F5", inGame && !dealing);
    // A deal being laid out takes no command that starts or ends a game.
    SetEnabled(w, "F1", !dealing);
    SetEnabled(w, "F2", !dealing);
    SetEnabled(w, "F7", !dealing);
    SetChecked(w->MenuItem("G4"), Registry.Autoplay() != 0);
    SetEnabled(w, "G4", !AutoPlayDisabled());

    const bool blocked = !inGame || w->tmrForward->isActive() || w->tmrBackward->isActive();
    if (blocked) {
        for (const char* code : {"G1", "G2", "G6", "G7", "R1", "R2", "R4"})
            SetEnabled(w, code, false);
        return;
    }
    const bool undo = TransLog.UndoPossible();
    const bool redo = TransLog.RedoPossible();
    SetEnabled(w, "G1", undo);
    SetEnabled(w, "G2", redo);
    SetEnabled(w, "G6", undo);
    SetEnabled(w, "G7", redo);
    SetEnabled(w, "R1", redo);
    SetEnabled(w, "R2", undo);
    SetEnabled(w, "R4", redo || undo);
}

void UpdateToolbar()
{
    frmMain* w = frmMain::Instance();
    if (!w)
        return;
    // Every button follows the item of its command (New and Select too, which
    // a deal disables); Statistics and Help follow items that are never off.
    for (int i = 1; i <= 16; ++i)
        if (QAction* item = w->ButtonItem(i))
            SetEnabled(w->ToolbarButton(i), item->isEnabled());
    SetChecked(w->ToolbarButton(5), Registry.Autoplay() == 1);
}

void RefreshCommandState()
{
    UpdateMenus();
    UpdateToolbar();
}

void StopReplay()
{
    frmMain* w = frmMain::Instance();
    if (!w)
        return;
    SetEnabled(w, "R6", false);
    w->tmrBackward->stop();
    w->tmrForward->stop();
}

} // namespace mView

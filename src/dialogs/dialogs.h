#pragma once
// How the main window opens the dialogs. Each modal one is owned by `owner`
// and returns when it has closed.

class QWidget;

namespace Dialogs {
// The game selection dialog: modeless at start-up, modal from Select Game.
// It exists once: asked for while it is open, it is raised instead.
void OpenSelectModeless(QWidget* owner);
void OpenSelectModal(QWidget* owner);
// The open selection dialog, or null.
QWidget* SelectDialog();
void OpenChooseGame(QWidget* owner);
void OpenAbout(QWidget* owner);
void OpenCustomize(QWidget* owner);
void OpenPlayers(QWidget* owner);
void OpenStatistics(QWidget* owner);
// The game-won dialog, opened from inside the move that won.
void OpenFinishGame(QWidget* owner);
} // namespace Dialogs

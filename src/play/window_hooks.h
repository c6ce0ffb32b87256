#pragma once
// What the play logic asks of the window above it: the window title and the
// game-won dialog. The window layer installs its own; tests install theirs.

#include <QString>

class WindowHooks {
public:
    virtual ~WindowHooks() = default;
    virtual void SetTitle(const QString& title) = 0;
    // Opens the game-won dialog modally; it ends the game itself.
    virtual void ShowGameWon() = 0;
};

// The installed hooks, or a set that does nothing when none is installed.
WindowHooks& Window();
void InstallWindowHooks(WindowHooks* hooks);

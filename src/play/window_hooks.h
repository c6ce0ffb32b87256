#pragma once
// The two calls the play logic makes up into the window: set the title, and
// show the dialog for a won game. The main window installs its implementation;
// tests install their own.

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

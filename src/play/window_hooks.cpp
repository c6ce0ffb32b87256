/*
 * Answers Window() through a replaceable pointer, so callers need no null check.
 */
#include "play/window_hooks.h"

namespace {
class NoWindow : public WindowHooks {
public:
    void SetTitle(const QString&) override {}
    void ShowGameWon() override {}
};
NoWindow g_noWindow;
WindowHooks* g_hooks = nullptr;
} // namespace

WindowHooks& Window() { return g_hooks ? *g_hooks : g_noWindow; }
// Not owned; null restores g_noWindow.
void InstallWindowHooks(WindowHooks* hooks) { g_hooks = hooks; }

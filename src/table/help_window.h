#pragma once
// The rules help: one window of its own over HTML pages made from the game
// definitions, a contents page and one rules page per game type (its topic is
// the GameID). One help window exists at a time; asking again raises it.

#include <cstdint>

class QWidget;

namespace mHelp {
// The contents page, in a window independent of the main window.
void ShowContents();
// The rules of game type GameID (1 to 35; another id shows the contents),
// owned by `owner` when one is given, else independent.
void ShowTopic(int16_t GameID, QWidget* owner = nullptr);
// Not called: kept for the tests. The help window if one is open, else null.
QWidget* HelpWindow();
// Not called: kept for the tests. The topic the open window shows: 0 for the
// contents, else the GameID; -1 without a window.
int16_t CurrentTopic();
} // namespace mHelp

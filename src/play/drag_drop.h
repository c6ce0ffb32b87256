#pragma once
// Mouse handling for the cards: a press picks a card (or a run) up or acts on
// the stock, moves drag what was picked up, and a release drops it on the
// first pile that accepts it or puts it back.

#include <cstdint>

namespace mFunc {
// The drag in progress. All positions in twips.
inline int16_t GrabX = 0;       // where the press hit, relative to the card
inline int16_t GrabY = 0;
inline int16_t OriginLeft = 0;  // the card's top-left corner when pressed
inline int16_t OriginTop = 0;
inline int16_t DragCount = 0;   // how many cards ride on top of the pressed one
inline int16_t Dragging = 0;    // -1 from pick-up to drop, else 0

struct Point {
    int16_t X = 0;
    int16_t Y = 0;
};
Point MakePoint(int16_t X, int16_t Y);

void PickUpCard(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos);
// X, Y: the pointer relative to the card, in twips.
void DragCards(int16_t PicID, int16_t Pile, int16_t Pos, float X, float Y);
// The hit test of the card against a slot: its centre inside the slot
// (Overlap 0), or the two rectangles sharing some area (Overlap -1).
bool IsCardOver(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos, int16_t Overlap);
} // namespace mFunc

namespace mPlay {
void DropCard(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos);
void ReturnCards(int16_t PicID, int16_t Pile, int16_t Pos);
} // namespace mPlay

// The card mouse events of the table, as the main window hands them on. The
// Qt surface calls these; headless tests call them directly. X, Y: the pointer
// inside card Index, in twips. A drag whose lifted cards were moved meanwhile
// (a replay step, an undo, a new deal) is abandoned at its next event: its
// cards go back where they lay and nothing is dropped.
namespace mMouse {
void CardMouseDown(int16_t Index, float X, float Y);
void CardMouseMove(int16_t Index, float X, float Y);
void CardMouseUp(int16_t Index, float X, float Y);
} // namespace mMouse

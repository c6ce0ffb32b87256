#pragma once
// TableSurface: the interface through which the play logic drives the card
// table. Controls are addressed by group and index (ControlId); they are
// placed in twips, raised, shown or hidden, created and destroyed, and given
// one of the numbered bitmaps. The window installs QtTableSurface; tests and
// benchmarks install HeadlessSurface.

#include "catalogue/card_size.h"
#include "catalogue/numeric.h"

#include <cstdint>
#include <stdexcept>

// The groups of numbered controls on the table: the cards, then the markers
// of the tableau piles, the foundations (Right), the reserve cells and the
// waste. Stop is one control with index 0.
enum class ControlArray { Cards, Home, Right, Res, Waste, Stop };
constexpr int ControlArrayCount = 6;

struct ControlId {
    ControlArray array = ControlArray::Cards;
    int16_t index = 0;
    bool operator==(const ControlId&) const = default;
};

// A bitmap number that names no embedded picture.
struct MissingBitmap : std::runtime_error {
    explicit MissingBitmap(int number);
    int number;
};

// 1-52 faces, 101-116 backs, 201-218 markers.
inline bool BitmapExists(int number)
{
    return (number >= 1 && number <= 52) || (number >= 101 && number <= 116) || (number >= 201 && number <= 218);
}

// Twips per pixel on the table, and the size of the table.
constexpr int TwipsPerPixel = 15;
constexpr int TableWidthTwips = 15480;
constexpr int TableHeightTwips = 11205;
// The nearest pixel to a length in twips, halves to even.
inline int TwipsToPixels(double twips) { return num::ToInt32(twips / TwipsPerPixel); }

// Receives the mouse events of the card controls. A press grabs the mouse:
// the pressed card gets every later move and the release, even after the
// pointer has left it. X and Y are relative to the card's top-left corner,
// in twips.
class CardMouseListener {
public:
    virtual ~CardMouseListener() = default;
    virtual void CardMouseDown(int16_t Index, float X, float Y) = 0;
    virtual void CardMouseMove(int16_t Index, float X, float Y) = 0;
    virtual void CardMouseUp(int16_t Index, float X, float Y) = 0;
};

class TableSurface {
public:
    virtual ~TableSurface() = default;

    // Position of a control's top-left corner in twips, as last set.
    virtual double Left(ControlId id) const = 0;
    virtual double Top(ControlId id) const = 0;
    virtual void Move(ControlId id, double left, double top) = 0;
    // Drawn above every other child and first to get the mouse where they overlap.
    virtual void BringToFront(ControlId id) = 0;
    virtual void SetVisible(ControlId id, bool visible) = 0;
    virtual bool IsVisible(ControlId id) const = 0;

    // Index 0 of every group exists as long as the surface does and is never
    // destroyed. A new element starts hidden, in front of the older ones;
    // ControlArrayOf::Load then gives it its picture.
    virtual void CreateElement(ControlArray array, int16_t index) = 0;
    virtual void DestroyElement(ControlArray array, int16_t index) = 0;
    virtual int16_t CountElements(ControlArray array) const = 0;

    // Paints the table at once, so that every Move so far is visible when it
    // returns (an animation calls it after each step).
    virtual void RepaintTable() = 0;
    // Handles the pending window events (input, timers, paints) and then
    // returns; the deal calls it after every card.
    virtual void ProcessEvents() = 0;

    // Loads bitmap `number` and shows it on the control, its pixels inverted
    // when asked. Throws MissingBitmap for a number without a bitmap.
    virtual void ShowPicture(ControlId id, int number, bool inverted) = 0;

    virtual void SetCardMouseListener(CardMouseListener* listener) = 0;
};

// The installed surface. Surface() throws std::logic_error when none is installed.
namespace table_surface_detail {
extern TableSurface* installed;
[[noreturn]] void ThrowNoSurface();
}
inline TableSurface& Surface()
{
    if (!table_surface_detail::installed) [[unlikely]]
        table_surface_detail::ThrowNoSurface();
    return *table_surface_detail::installed;
}
void InstallSurface(TableSurface* surface);

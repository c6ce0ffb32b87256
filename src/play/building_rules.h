#pragma once
// The building rules: which card may lie on which, which runs may be lifted,
// and the display text of each building order. They read the cards' values
// from the card controls only, so a face-down card is judged by its value.

#include "catalogue/definition_codes.h"

#include <QString>
#include <cstdint>

namespace mFunc {
// The King-Ace wrap flag for a pile kind's AK value: -1 (on) for any
// non-zero value, else 0. Only -1 switches the wrap on.
int16_t WrapFlag(int16_t ak);

// What a building order asks of a card placed on another: nothing may be
// placed (None), any card may (Any), or a rank step with a suit rule (Step).
struct OrderRule {
    enum Kind { None, Any, Step } kind = None;
    int32_t direction = 0;  // -1 one rank lower, 1 one higher, 0 either
    int32_t suit = 3;       // 1 same suit, 2 colours differ, 3 any suit
};
constexpr OrderRule RuleOf(int32_t Order)
{
    switch (Order) {
    case BuildOrder::DownSameSuit: return {OrderRule::Step, -1, 1};
    case BuildOrder::UpSameSuit: return {OrderRule::Step, 1, 1};
    case BuildOrder::UpDownSameSuit: return {OrderRule::Step, 0, 1};
    case BuildOrder::DownAlternateColor: return {OrderRule::Step, -1, 2};
    case BuildOrder::UpAlternateColor: return {OrderRule::Step, 1, 2};
    case BuildOrder::UpDownAlternateColor: return {OrderRule::Step, 0, 2};
    case BuildOrder::DownRegardlessOfSuit: return {OrderRule::Step, -1, 3};
    case BuildOrder::UpRegardlessOfSuit: return {OrderRule::Step, 1, 3};
    case BuildOrder::UpDownRegardlessOfSuit: return {OrderRule::Step, 0, 3};
    case BuildOrder::AnyCard: return {OrderRule::Any, 0, 3};
    default: return {};
    }
}

// May card PlacedPicID lie directly on card BasePicID under Order?
bool CanBuild(int16_t BasePicID, int16_t PlacedPicID, int32_t Order, int16_t AKFlag);
// The rank step (Direction -1 down, 1 up, 0 either) and the suit rule
// (1 same suit, 2 colours differ, else none) together.
bool FitsRankSuit(int16_t BasePicID, int16_t PlacedPicID, int32_t Direction, int32_t SuitRule, int16_t AKFlag);
bool SameSuit(int16_t PicID1, int16_t PicID2);
bool ColorsDiffer(int16_t PicID1, int16_t PicID2);
// Do the Count cards above tableau card PicID each follow the card below
// them under the game's arranging order? Count 0 or less is true.
bool IsMovableRun(int16_t PicID, int16_t Count);
// The display text of a building order; empty for a code without one.
QString OrderName(int16_t Order);
}

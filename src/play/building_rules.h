#pragma once
// Which card may be placed on which, which tableau runs can be picked up,
// and the name of each building order. Everything here looks at the values
// held by the card controls, never at the face shown: a face-down card counts
// as the card it is.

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

// True when PlacedPicID may go on BasePicID under building order Order;
// AKFlag -1 lets King and Ace follow each other.
bool CanBuild(int16_t BasePicID, int16_t PlacedPicID, int32_t Order, int16_t AKFlag);
// The rank step (Direction -1 down, 1 up, 0 either) and the suit rule
// (1 same suit, 2 colours differ, else none) together.
bool FitsRankSuit(int16_t BasePicID, int16_t PlacedPicID, int32_t Direction, int32_t SuitRule, int16_t AKFlag);
bool SameSuit(int16_t PicID1, int16_t PicID2);
bool ColorsDiffer(int16_t PicID1, int16_t PicID2);
// True when each of the Count cards above tableau card PicID builds on the
// one beneath it by MultiOrder, wrapping as the tableau's AK says. A Count of
// 0 or less is always true.
bool IsMovableRun(int16_t PicID, int16_t Count);
// The display text of a building order; empty for a code without one.
QString OrderName(int16_t Order);
}

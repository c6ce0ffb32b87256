/*
 * Decides whether one card may lie on another. CanBuild turns an order code into a rank direction
 * and a suit rule through RuleOf, and FitsRankSuit tests both against the card values.
 * IsMovableRun applies CanBuild to each neighbouring pair of a tableau run, using the current
 * game's arranging order and wrap setting.
 */
#include "play/building_rules.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/pile_store.h"

namespace mFunc {

// FitsRankSuit compares the flag with True16 exactly, so a raw AK value such as 1 would leave the
// wrap off; convert it here first.
int16_t WrapFlag(int16_t ak) { return ak != 0 ? True16 : False16; }

bool CanBuild(int16_t BasePicID, int16_t PlacedPicID, int32_t Order, int16_t AKFlag)
{
    const OrderRule rule = RuleOf(Order);
    if (rule.kind != OrderRule::Step)
        return rule.kind == OrderRule::Any;
    return FitsRankSuit(BasePicID, PlacedPicID, rule.direction, rule.suit, AKFlag);
}

bool FitsRankSuit(int16_t BasePicID, int16_t PlacedPicID, int32_t Direction, int32_t SuitRule, int16_t AKFlag)
{
    const int32_t b = GetCardNum(BasePicID);
    const int32_t p = GetCardNum(PlacedPicID);
    const bool wrap = AKFlag == True16;
    // Ranks run from 0 for the Ace to 12 for the King. Going down, a 4 takes a 3, and with the
    // wrap on a 0 also takes a 12; the line for up mirrors this.
    const bool down = p == b - 1 || (wrap && b == 0 && p == 12);
    const bool up = p == b + 1 || (wrap && b == 12 && p == 0);

    bool step = false;
    switch (Direction) {
    case -1: step = down; break;
    case 1: step = up; break;
    case 0: step = down || up; break;
    default: return false;
    }
    if (!step)
        return false;

    switch (SuitRule) {
    case 2: return ColorsDiffer(PlacedPicID, BasePicID);
    case 1: return SameSuit(PlacedPicID, BasePicID);
    default: return true;
    }
}

bool SameSuit(int16_t PicID1, int16_t PicID2) { return GetCardSuit(PicID1) == GetCardSuit(PicID2); }

bool ColorsDiffer(int16_t PicID1, int16_t PicID2) { return GetCardColor(PicID1) != GetCardColor(PicID2); }

// Count is the number of cards above PicID, not the length of the run. For a card at position 4
// and Count 2, the pairs 4-5 and 5-6 are tested, and the first misfit ends the search.
bool IsMovableRun(int16_t PicID, int16_t Count)
{
    // Only tableau cards are lifted in runs.
    const int16_t Pile = GetCardPile(PicID);
    const int16_t Pos = GetCardPos(PicID);
    const int32_t Order = CurGame.MultiOrder();
    const int16_t AKFlag = WrapFlag(CurGame.AK(CellKind::Home));
    for (int32_t k = 0; k < Count; ++k) {
        const int16_t lower = CurDeal.GetPicID(CellKind::Home, Pile, num::Narrow16(Pos + k));
        const int16_t upper = CurDeal.GetPicID(CellKind::Home, Pile, num::Narrow16(Pos + k + 1));
        if (!CanBuild(lower, upper, Order, AKFlag))
            return false;
    }
    return true;
}

// UpDownRegardlessOfSuit can be built by but has no text here, so it gives an empty string.
QString OrderName(int16_t Order)
{
    switch (Order) {
    case BuildOrder::NoBuilding: return QStringLiteral("No Building");
    case BuildOrder::DownSameSuit: return QStringLiteral("Down Same Suit");
    case BuildOrder::UpSameSuit: return QStringLiteral("Up Same Suit");
    case BuildOrder::UpDownSameSuit: return QStringLiteral("Up/Down Same Suit");
    case BuildOrder::DownAlternateColor: return QStringLiteral("Down Alternate Color");
    case BuildOrder::UpAlternateColor: return QStringLiteral("Up Alternate Color");
    case BuildOrder::UpDownAlternateColor: return QStringLiteral("Up/Down Alternate Color");
    case BuildOrder::DownRegardlessOfSuit: return QStringLiteral("Down Regardless of Suit");
    case BuildOrder::UpRegardlessOfSuit: return QStringLiteral("Up Regardless of Suit");
    case BuildOrder::AnyCard: return QStringLiteral("Any Card");
    default: return QString();
    }
}

} // namespace mFunc

#pragma once
// sgCard (one card) and sgPic (the marker of an empty pile), the numbered
// groups that hold them (ControlArrayOf, TableControls), and the mFunc reads
// of a card by PicID.

#include "play/table_surface.h"

#include <memory>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>
#include <vector>

namespace CardSuit {
constexpr int16_t Hearts = 0;
constexpr int16_t Spades = 1;
constexpr int16_t Diamonds = 2;
constexpr int16_t Clubs = 3;
}

namespace CardColor {
constexpr int32_t Red = 1;
constexpr int32_t Black = 2;
}

// Marker pictures: bitmap 201 + mode. Modes 0 to 12 show that rank.
namespace MarkerMode {
constexpr int32_t MarkerSuits = 13;
constexpr int32_t MarkerBlank = 14;
constexpr int32_t MarkerRedeal = 15;
constexpr int32_t MarkerRefill = 16;
constexpr int32_t MarkerStop = 17;
}

// Named starting values of a control ("DeckIndex" for a card, "Mode" for a
// marker). ControlArrayOf reads one per group when the group is built; the
// program writes them in code and never stores them anywhere.
using PropertyBag = QVariantMap;

class sgCard {
public:
    // Creation sets the values below and draws nothing.
    explicit sgCard(int16_t index);

    ControlId Id() const { return {ControlArray::Cards, m_index}; }

    // Not called: kept for the control's interface. Nothing selects a card,
    // so a face is never drawn inverted. SetSelected takes any non-zero value
    // as true (-1) and redraws only on a change.
    int16_t Selected() const { return m_Selected; }
    void SetSelected(int16_t NewValue);
    int32_t FaceMode() const { return m_FaceMode; }
    void SetFaceMode(int32_t NewValue)   // redraws only when the value changes
    {
        if (NewValue != m_FaceMode)
            changeFaceMode(NewValue);
    }
    // Not called: kept for the control's interface (tests read it).
    int16_t DeckIndex() const { return m_DeckIndex; }
    void SetDeckIndex(int16_t NewValue); // the card back, bitmap 100 + value; always redraws
    // Not called: kept for the control's interface. No names are embedded,
    // so it always returns an empty text.
    QString Deckname(int16_t id) const;

    void SetLoc(int16_t Cell, int16_t Pile, int16_t Pos)
    {
        m_Cell = Cell;
        m_Pile = Pile;
        m_Pos = Pos;
    }
    int16_t Cell() const { return m_Cell; }
    int16_t Pile() const { return m_Pile; }
    int16_t Pos() const { return m_Pos; }

    void RefreshCard();
    void SetValue(int16_t mSuit, int16_t mNum, int16_t mSuitPile);
    int16_t Num() const { return m_Num; }
    int16_t Suit() const { return m_Suit; }
    int16_t Suitpile() const { return m_Suitpile; }
    int32_t Color() const;

    // The starting values read once from a PropertyBag and applied to every
    // element of a group.
    struct Design {
        int16_t DeckIndex = 1;
    };
    static Design ReadDesign(const PropertyBag& bag);
    void ApplyDesign(const Design& design);  // draws the card once
    // Not called: kept for the control's saved state. WriteProperties leaves
    // out a value equal to its default; PropertyChanged("DeckIndex") tells
    // whether SetDeckIndex has run.
    void ReadProperties(const PropertyBag& bag) { ApplyDesign(ReadDesign(bag)); }
    void WriteProperties(PropertyBag& bag) const;
    bool PropertyChanged(const QString& key) const;

private:
    void changeFaceMode(int32_t NewValue);

    int16_t m_index;
    int16_t m_Suit = 0;
    int16_t m_Num = 0;
    int16_t m_Suitpile = 0;
    int16_t m_Selected = 0;
    int32_t m_FaceMode = 1;
    int16_t m_DeckIndex = 1;
    int16_t m_Cell = 0;
    int16_t m_Pile = 0;
    int16_t m_Pos = 0;
    bool m_DeckIndexChanged = false;
};

class sgPic {
public:
    // Creation draws nothing; ApplyDesign then sets the Mode.
    sgPic(ControlArray array, int16_t index);

    ControlId Id() const { return {m_array, m_index}; }

    // Not called: kept for the control's interface (tests read it).
    int32_t Mode() const { return m_Mode; }
    // Shows bitmap 201 + NewValue; a mode outside 0 to 17 throws MissingBitmap
    // and leaves the control as it was.
    void SetMode(int32_t NewValue);

    struct Design {
        int32_t Mode = MarkerMode::MarkerBlank;
    };
    static Design ReadDesign(const PropertyBag& bag);
    void ApplyDesign(const Design& design);
    // makeStop (card_controls.cpp) builds the Stop marker through this.
    void ReadProperties(const PropertyBag& bag) { ApplyDesign(ReadDesign(bag)); }
    // Not called: kept for the control's saved state, as for sgCard.
    void WriteProperties(PropertyBag& bag) const;
    bool PropertyChanged(const QString& key) const;

private:
    ControlArray m_array;
    int16_t m_index;
    int32_t m_Mode = MarkerMode::MarkerBlank;
    bool m_ModeChanged = false;
};

// One numbered group of table controls. Index 0 is made with the group and
// lives as long as it does; Load creates index 1 and up with the group's
// starting values, and Unload destroys them.
template <typename Control>
class ControlArrayOf {
public:
    ControlArrayOf(ControlArray kind, PropertyBag design);

    Control& operator[](int16_t index);              // throws std::out_of_range for a missing element
    const Control& operator[](int16_t index) const;
    void Load(int16_t index);
    void Unload(int16_t index);
    int16_t Count() const;                           // elements that exist
    bool Exists(int16_t index) const;

private:
    Control make(int16_t index) const;

    ControlArray m_kind;
    typename Control::Design m_design;  // read once from the design's bag
    std::vector<std::optional<Control>> m_elements;
    int16_t m_count = 1;  // element 0 and the loaded ones
};

[[noreturn]] void ThrowNoControl(int16_t index);

template <typename Control>
inline bool ControlArrayOf<Control>::Exists(int16_t index) const
{
    return index >= 0 && size_t(index) < m_elements.size() && m_elements[size_t(index)].has_value();
}

template <typename Control>
inline Control& ControlArrayOf<Control>::operator[](int16_t index)
{
    if (!Exists(index)) [[unlikely]]
        ThrowNoControl(index);
    return *m_elements[size_t(index)];
}

template <typename Control>
inline const Control& ControlArrayOf<Control>::operator[](int16_t index) const
{
    if (!Exists(index)) [[unlikely]]
        ThrowNoControl(index);
    return *m_elements[size_t(index)];
}

// The controls of the main window's card table.
struct TableControls {
    TableControls();

    ControlArrayOf<sgCard> PicCards;
    ControlArrayOf<sgPic> PicHome;
    ControlArrayOf<sgPic> PicRight;
    ControlArrayOf<sgPic> PicRes;
    ControlArrayOf<sgPic> PicWaste;
    sgPic PicStop;
};

// The table's controls. The window layer (or a test) creates them once a
// surface is installed, with ResetTableControls(). Controls() throws
// std::logic_error before that.
namespace card_controls_detail {
extern std::unique_ptr<TableControls> created;
[[noreturn]] void ThrowNoControls();
}
inline TableControls& Controls()
{
    if (!card_controls_detail::created) [[unlikely]]
        card_controls_detail::ThrowNoControls();
    return *card_controls_detail::created;
}
void ResetTableControls();

// A card of the table that turns over while it lies in the tableau says so
// here: the pile store keeps a count of each tableau pile's face-down cards
// (cArray::CardTurned) and installs this (pile_store.cpp). Called after the
// face has changed and before the card is drawn again; nothing is called
// while none is installed.
using CardTurnedFn = void (*)(int16_t PicID, int16_t Cell, int16_t Pile, int16_t Pos, bool wasDown, bool isDown);
void InstallCardTurned(CardTurnedFn cardTurned);

namespace mFunc {
int16_t GetCardCell(int16_t PicID);
int16_t GetCardPile(int16_t PicID);
int16_t GetCardPos(int16_t PicID);
int16_t GetCardLeft(int16_t PicID);  // rounded half to even, held to the 16-bit range
int16_t GetCardTop(int16_t PicID);
int16_t GetCardNum(int16_t PicID);
int16_t GetCardSuit(int16_t PicID);
int16_t GetCardSuitpile(int16_t PicID);
int32_t GetCardColor(int16_t PicID);
}

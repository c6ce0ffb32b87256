/*
 * Keeps the state of the cards and pile markers and passes each visible change to Surface() as a
 * picture number. The setters update the fields and ask for a redraw, while numbered groups create
 * and destroy their elements on the surface in step with their own array. ResetTableControls
 * builds the whole set anew, and the card reads at the end go through that set or the surface.
 * Controls() throws while no set exists, so ResetTableControls has to run before cards are read.
 */
#include "play/card_controls.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace {
// Null until InstallCardTurned is called, and changeFaceMode tests for that. Being initialised at
// compile time, it cannot overwrite a callback installed during static start-up.
constinit CardTurnedFn g_cardTurned = nullptr;

// A value equal to its default is removed from the bag rather than stored.
void writeProperty(PropertyBag& bag, const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    // The removal matters when a bag is written again: an older entry would otherwise outlive a
    // change back to the default.
    if (value == defaultValue)
        bag.remove(key);
    else
        bag.insert(key, value);
}
} // namespace

// --- sgCard ---------------------------------------------------------------

sgCard::sgCard(int16_t index)
    : m_index(index)
{
}

void sgCard::SetSelected(int16_t NewValue)
{
    // A truth value: any non-zero value is true (-1).
    const int16_t selected = NewValue != 0 ? -1 : 0;
    // Compared after the conversion to -1 or 0, so passing 1 to a card that already holds -1 draws
    // nothing.
    if (selected == m_Selected)
        return;
    m_Selected = selected;
    RefreshCard();
}

void sgCard::changeFaceMode(int32_t NewValue)
{
    // Read before the field is overwritten, because the callback receives both the old and the new
    // state. It is called even when the two are equal.
    const bool wasDown = m_FaceMode == 1;
    m_FaceMode = NewValue;
    // The pile store counts the face-down cards of the table's tableau piles.
    const TableControls* table = card_controls_detail::created.get();
    // Only a card that is itself an element of the current table is reported; one still being
    // built by make, or a copy, has the same index but another address. The pointer is tested
    // directly because Controls() would throw while the table is being rebuilt.
    if (g_cardTurned && m_Cell == CellKind::Home && table && table->PicCards.Exists(m_index)
        && &table->PicCards[m_index] == this)
        g_cardTurned(m_index, m_Cell, m_Pile, m_Pos, wasDown, m_FaceMode == 1);
    RefreshCard();
}

void sgCard::SetDeckIndex(int16_t NewValue)
{
    // The flag is raised even for an equal value, and ApplyDesign comes through here too, so a
    // card made by a group already reports DeckIndex as changed.
    m_DeckIndex = NewValue;
    m_DeckIndexChanged = true;
    RefreshCard();
}

QString sgCard::Deckname(int16_t) const { return QString(); }

void sgCard::RefreshCard()
{
    // A face-down card shows its back, picture 101 for deck 1, and is never drawn as selected,
    // though m_Selected keeps its value.
    if (m_FaceMode == 1) {
        Surface().ShowPicture(Id(), m_DeckIndex + 100, false);
        return;
    }
    // Suits take 13 pictures each, starting from 1: suit 2 with number 0 gives 2 * 13 + 0 + 1 =
    // 27.
    const int face = num::Narrow16(int32_t(m_Suit) * 13 + m_Num + 1);
    Surface().ShowPicture(Id(), face, m_Selected == -1);
}

// The suit comes before the number, and both have the same type, so swapped arguments compile. All
// three are set before the single redraw, which keeps a half-changed card off the table.
void sgCard::SetValue(int16_t mSuit, int16_t mNum, int16_t mSuitPile)
{
    m_Num = mNum;
    m_Suit = mSuit;
    m_Suitpile = mSuitPile;
    RefreshCard();
}

int32_t sgCard::Color() const
{
    // Any value other than the two red suits counts as black.
    return (m_Suit == CardSuit::Hearts || m_Suit == CardSuit::Diamonds) ? CardColor::Red : CardColor::Black;
}

sgCard::Design sgCard::ReadDesign(const PropertyBag& bag)
{
    // "Value" is saved but its value is not used.
    return {num::Narrow16(bag.value(QStringLiteral("DeckIndex"), 1).toInt())};
}

void sgCard::ApplyDesign(const Design& design) { SetDeckIndex(design.DeckIndex); }

bool sgCard::PropertyChanged(const QString& key) const
{
    return m_DeckIndexChanged && key == QLatin1String("DeckIndex");
}

void sgCard::WriteProperties(PropertyBag& bag) const
{
    // An empty QVariant does not equal 1, so this key is written each time, without a value.
    writeProperty(bag, QStringLiteral("Value"), QVariant(), 1);
    writeProperty(bag, QStringLiteral("DeckIndex"), m_DeckIndex, 1);
}

// --- sgPic ----------------------------------------------------------------

sgPic::sgPic(ControlArray array, int16_t index)
    : m_array(array)
    , m_index(index)
{
}

void sgPic::SetMode(int32_t NewValue)
{
    // The picture is loaded first: a mode without a bitmap changes nothing.
    const int bitmap = num::Saturate32(int64_t(201) + NewValue);
    // The number is worked out in 64 bits and saturated because it is needed for the exception
    // even when the mode is out of range: 201 + 2147483647 would overflow an int. Mode 0 gives
    // 201.
    if (NewValue < 0 || NewValue > MarkerMode::MarkerStop)
        throw MissingBitmap(bitmap);
    Surface().ShowPicture(Id(), bitmap, false);
    m_Mode = NewValue;
    m_ModeChanged = true;
}

sgPic::Design sgPic::ReadDesign(const PropertyBag& bag)
{
    return {bag.value(QStringLiteral("Mode"), MarkerMode::MarkerBlank).toInt()};
}

void sgPic::ApplyDesign(const Design& design) { SetMode(design.Mode); }

bool sgPic::PropertyChanged(const QString& key) const { return m_ModeChanged && key == QLatin1String("Mode"); }

void sgPic::WriteProperties(PropertyBag& bag) const
{
    writeProperty(bag, QStringLiteral("Mode"), m_Mode, MarkerMode::MarkerBlank);
}

// --- numbered groups (ControlArrayOf) ---------------------------------------

template <typename Control>
ControlArrayOf<Control>::ControlArrayOf(ControlArray kind, PropertyBag design)
    : m_kind(kind)
    , m_design(Control::ReadDesign(design))
{
    // Element 0 is built without the CreateElement call that Load makes, yet building it already
    // draws on the surface.
    m_elements.emplace_back(make(0));
}

template <typename Control>
Control ControlArrayOf<Control>::make(int16_t index) const
{
    Control control = [&] {
        if constexpr (std::is_same_v<Control, sgCard>)
            return sgCard(index);
        else
            return sgPic(m_kind, index);
    }();
    // Applying the design calls ShowPicture for this index, so Load has to create the surface
    // element before calling make.
    control.ApplyDesign(m_design);
    return control;
}

void ThrowNoControl(int16_t index) { throw std::out_of_range("no control element " + std::to_string(index)); }

template <typename Control>
void ControlArrayOf<Control>::Load(int16_t index)
{
    if (index < 1)
        throw std::logic_error("element 0 always exists");
    if (Exists(index))
        throw std::logic_error("control element " + std::to_string(index) + " is already loaded");
    Surface().CreateElement(m_kind, index);
    try {
        // Loading 5 into a group that holds only element 0 makes six places and leaves 1 to 4
        // empty.
        if (m_elements.size() <= size_t(index))
            m_elements.resize(size_t(index) + 1);
        m_elements[size_t(index)].emplace(make(index));
        // Counted only once the element stands in its place, so a failed load leaves the count as
        // it was.
        ++m_count;
    } catch (...) {
        // Keep the surface and the array in step.
        Surface().DestroyElement(m_kind, index);
        throw;
    }
}

template <typename Control>
void ControlArrayOf<Control>::Unload(int16_t index)
{
    if (index < 1)
        throw std::logic_error("element 0 is never unloaded");
    if (!Exists(index))
        throw std::out_of_range("no control element " + std::to_string(index));
    Surface().DestroyElement(m_kind, index);
    // The empty place stays, ready for the next load of this index.
    m_elements[size_t(index)].reset();
    --m_count;
}

template <typename Control>
int16_t ControlArrayOf<Control>::Count() const
{
    // The number of loaded elements, not of places: loading 5 straight after 0 adds one here while
    // the array grows by five.
    return m_count;
}

// The member bodies are defined in this file, so other files link to these two instantiations. A
// further control type needs its own line here and a branch in make.
template class ControlArrayOf<sgCard>;
template class ControlArrayOf<sgPic>;

// --- the table's controls ---------------------------------------------------

namespace {
sgPic makeStop()
{
    sgPic stop(ControlArray::Stop, 0);
    stop.ReadProperties(PropertyBag{{QStringLiteral("Mode"), MarkerMode::MarkerStop}});
    return stop;
}
} // namespace

// Empty bags give the defaults, deck 1 for the cards and MarkerBlank for the pile markers; the
// stop marker gets its mode from makeStop. Each group draws its element 0 here, so the surface
// must be ready.
TableControls::TableControls()
    : PicCards(ControlArray::Cards, {})
    , PicHome(ControlArray::Home, {})
    , PicRight(ControlArray::Right, {})
    , PicRes(ControlArray::Res, {})
    , PicWaste(ControlArray::Waste, {})
    , PicStop(makeStop())
{
}

namespace card_controls_detail {
std::unique_ptr<TableControls> created;

void ThrowNoControls() { throw std::logic_error("the table's controls have not been created"); }
} // namespace card_controls_detail

void InstallCardTurned(CardTurnedFn cardTurned) { g_cardTurned = cardTurned; }

void ResetTableControls()
{
    // Emptied before the old controls go, so that Controls() throws while
    // they are destroyed and the new ones built.
    card_controls_detail::created.reset();
    // If building throws, the pointer stays null. References to controls of the earlier set are
    // invalid from the reset on.
    card_controls_detail::created = std::make_unique<TableControls>();
}

// --- card reads -------------------------------------------------------------

namespace {
// A dragged card may lie far off the table: its position reads as the
// nearest 16-bit value.
int16_t readTwips(double twips) { return num::ToInt16(std::clamp(twips, -32768.0, 32767.0)); }
} // namespace

namespace mFunc {
int16_t GetCardCell(int16_t PicID) { return Controls().PicCards[PicID].Cell(); }
int16_t GetCardPile(int16_t PicID) { return Controls().PicCards[PicID].Pile(); }
int16_t GetCardPos(int16_t PicID) { return Controls().PicCards[PicID].Pos(); }
// Left and top are read from the surface, where the picture stands, not from the control. A card
// at 40000 twips reads as 32767.
int16_t GetCardLeft(int16_t PicID) { return readTwips(Surface().Left({ControlArray::Cards, PicID})); }
int16_t GetCardTop(int16_t PicID) { return readTwips(Surface().Top({ControlArray::Cards, PicID})); }
int16_t GetCardNum(int16_t PicID) { return Controls().PicCards[PicID].Num(); }
int16_t GetCardSuit(int16_t PicID) { return Controls().PicCards[PicID].Suit(); }
int16_t GetCardSuitpile(int16_t PicID) { return Controls().PicCards[PicID].Suitpile(); }
int32_t GetCardColor(int16_t PicID) { return Controls().PicCards[PicID].Color(); }
} // namespace mFunc

#include "play/shuffle.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/game_state.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/random_source.h"
#include "play/table_surface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

int16_t cArray::GetRandom(int16_t PicID) const
{
    if (PicID < 0 || size_t(PicID) >= RandomValues.size())
        throw std::out_of_range("no card " + std::to_string(PicID));
    return RandomValues[size_t(PicID)];
}

void cArray::Init(const GameNumberValue& GameNo)
{
    const int16_t n = CurGame.TotalCards();
    if (n < 0)
        throw std::logic_error("negative card count");
    const int16_t positions = num::Narrow16(int32_t(n) + 1);
    constexpr size_t piles = size_t(PileKinds) * PilesPerKind;
    if (positions == m_positions && m_written.size() == piles) {
        // Only the slots that were ever given a card hold one.
        for (size_t p = 0; p < piles; ++p)
            std::fill_n(PileCards.begin() + ptrdiff_t(p * size_t(positions)), m_written[p], int16_t(-1));
    } else {
        m_positions = positions;
        PileCards.assign(piles * size_t(m_positions), -1);
    }
    m_written.assign(piles, 0);
    PileTops.assign(piles, -1);
    m_closed.fill(0);
    RandomInit(GameNo);
}

void cArray::RandomInit(const GameNumberValue& GameNo)
{
    const int16_t n = CurGame.TotalCards();
    if (n < 0)
        throw std::logic_error("negative card count");
    RandomValues.assign(size_t(n) + 1, -1);

    // Entry n is never read: the list shrinks from the top.
    std::vector<int16_t> work(size_t(n) + 1, 0);
    for (int16_t j = 0; j < n; ++j)
        work[size_t(j)] = j;

    (void)mRandom::Reset(-10);
    // Every card's draw follows a re-seed from the game number.
    std::vector<double> draws(static_cast<size_t>(n));
    mRandom::ReseededDraws(GameNo.Value(), draws);
    int16_t i = n;
    for (int16_t j = 0; j < n; ++j) {
        --i;
        // 0 <= draw < 1, so 0 <= k <= i.
        const int16_t k = num::ToInt16(draws[size_t(j)] * i);
        RandomValues[size_t(j)] = work[size_t(k)];
        work[size_t(k)] = work[size_t(i)];
    }
    // The random tableau pattern draws on from here.
    m_dealDraws = mRandom::Current();
}

namespace mCards {

void ShuffleDeck()
{
    CurDeal.Init(mGen::GameNumber);
    const int16_t n = CurGame.TotalCards();
    const int32_t suitSet = CurGame.SuitType();
    auto& cards = Controls().PicCards;
    TableSurface& surface = Surface();
    for (int16_t PicID = 0; PicID < n; ++PicID) {
        const int16_t v = CurDeal.GetRandom(PicID);
        cards[PicID].SetValue(DeckSuit(v, suitSet), DeckNum(v), DeckSuitpile(v));
        surface.BringToFront({ControlArray::Cards, PicID});
    }
    // A new, empty move log for the deal.
    TransLog = cTrans();
}

} // namespace mCards

namespace mFunc {

double NewGameNumber()
{
    mRandom::ReseedFromClock();
    const double r = mRandom::Draw();
    return num::RoundHalfEven(r * 999999999999999.0);
}

} // namespace mFunc

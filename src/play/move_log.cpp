#include "play/move_log.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "play/card_controls.h"
#include "play/pile_store.h"
#include "records/sound_requests.h"

#include <stdexcept>
#include <string>

cTrans TransLog;

namespace {
uint64_t lastSerial = 0;

void setFace(int16_t PicID, int32_t FaceMode) { Controls().PicCards[PicID].SetFaceMode(FaceMode); }

// The card lying under a record's source slot, the one its move turned up.
int16_t cardUnder(const TransRecord& R)
{
    return CurDeal.GetPicID(R.FromCell, R.FromPile, num::Narrow16(R.FromPos - 1));
}

bool faceDown(int16_t PicID) { return Controls().PicCards[PicID].FaceMode() == 1; }

// The moved tableau cards, from the moved one upward, that lie face down.
int16_t faceDownRun(const TransRecord& R)
{
    if (R.FromCell != CellKind::Home || !faceDown(R.PicID))
        return 0;
    int16_t n = 1;
    while (n <= R.mCards && faceDown(CurDeal.GetPicID(R.FromCell, R.FromPile, num::Narrow16(R.FromPos + n))))
        n = num::Narrow16(n + 1);
    return n;
}
} // namespace

cTrans::cTrans()
    : m_TransList(size_t(CapacityStep) + 1)
    , m_Capacity(CapacityStep)
    , m_Serial(++lastSerial)
{
}

void cTrans::SaveTrans(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int16_t mCards, int32_t tMod)
{
    if (m_CurTrans >= MaxCapacity)
        dropOldest();

    // A new move drops every undone one.
    m_CurTrans = num::Narrow16(m_CurTrans + 1);
    m_LastTrans = m_CurTrans;
    if (m_CurTrans > m_Capacity) {
        m_Capacity = num::Narrow16(m_Capacity + CapacityStep);
        m_TransList.resize(size_t(m_Capacity) + 1);
    }

    TransRecord& r = m_TransList[size_t(m_CurTrans)];
    r.PicID = PicID;
    r.FromCell = mFunc::GetCardCell(PicID);
    r.FromPile = mFunc::GetCardPile(PicID);
    r.FromPos = mFunc::GetCardPos(PicID);
    r.DCell = DCell;
    r.DPile = DPile;
    r.DPos = DPos;
    r.mCards = mCards;
    r.tMod = tMod;
    r.Multi = m_MultiFlag;
    r.FaceDown = faceDownRun(r);
    if (m_MultiFlag == 1)
        m_GroupSaved = true;
}

void cTrans::dropOldest()
{
    // The oldest records up to the first group end at or after DropStep, so
    // that the oldest record kept begins a group.
    int16_t n = DropStep;
    while (n < m_CurTrans && m_TransList[size_t(n)].Multi == 1)
        ++n;
    // Only a single open group could fill the log: it is cut.
    if (m_TransList[size_t(n)].Multi == 1)
        n = DropStep;

    // Record 0 stays; the list keeps its length.
    m_TransList.erase(m_TransList.begin() + 1, m_TransList.begin() + n + 1);
    m_TransList.resize(size_t(m_Capacity) + 1);
    const int16_t kept = num::Narrow16(m_CurTrans - n);
    m_CurTrans = kept;
    m_LastTrans = kept;
    m_Dropped = num::Saturate32(int64_t(m_Dropped) + n);
}

bool cTrans::Undo(int16_t& Speed)
{
    if (m_CurTrans < 1)
        return false;
    const uint64_t serial = m_Serial;
    for (;;) {
        const TransRecord R = m_TransList[size_t(m_CurTrans)];
        if (R.Multi == 1)
            Speed = 4;
        if (Speed > 4)
            mSound::PlaySound(QStringLiteral("Undo"));
        // Face down again before the card comes back onto it.
        if (R.tMod == MoveMode::MoveUncovered)
            setFace(cardUnder(R), 1);
        CurDeal.MoveCard(R.PicID, R.FromCell, R.FromPile, R.FromPos, MoveMode::MoveReplay, Speed, R.mCards, 0);
        if (m_Serial != serial)
            return true;  // the move ended the game: this is a new log now
        if (R.tMod == MoveMode::MoveFromFaceDown)
            setFace(R.PicID, 1);
        if (R.FaceDown > 0) {
            // The cards that lay face down lie so again. A card's place
            // depends on the face-down cards below it, so each card above
            // the moved one is placed again, bottom first, on the faces
            // below it as they now are.
            setFace(R.PicID, 1);
            for (int16_t i = 1; i <= R.mCards && m_Serial == serial; ++i)
                CurDeal.MoveCard(CurDeal.GetPicID(R.FromCell, R.FromPile, num::Narrow16(R.FromPos + i)), R.FromCell,
                                 R.FromPile, num::Narrow16(R.FromPos + i), MoveMode::MoveReplay, 0, 0,
                                 i < R.FaceDown ? 1 : 0);
            if (m_Serial != serial)
                return true;
        }
        m_CurTrans = num::Narrow16(m_CurTrans - 1);
        if (m_CurTrans < 1 || m_TransList[size_t(m_CurTrans)].Multi != 1)
            return true;
    }
}

bool cTrans::Redo(int16_t& Speed)
{
    if (m_CurTrans >= m_LastTrans)
        return false;
    const uint64_t serial = m_Serial;
    while (m_CurTrans < m_LastTrans) {
        if (m_TransList[size_t(m_CurTrans)].Multi == 1)
            Speed = 4;
        m_CurTrans = num::Narrow16(m_CurTrans + 1);
        const TransRecord R = m_TransList[size_t(m_CurTrans)];
        if (Speed > 4)
            mSound::PlaySound(QStringLiteral("Redo"));
        CurDeal.MoveCard(R.PicID, R.DCell, R.DPile, R.DPos, MoveMode::MoveReplay, Speed, R.mCards, 0);
        if (m_Serial != serial)
            return true;  // the move ended the game: this is a new log now
        // Face up again once the card has left it.
        if (R.tMod == MoveMode::MoveUncovered)
            setFace(cardUnder(R), 0);
        if (R.Multi != 1)
            break;
    }
    return true;
}

// A replayed move that ends the game replaces this log with the next game's:
// the loops stop there and leave that game alone.
void cTrans::UndoAll(int16_t& Speed)
{
    const uint64_t serial = m_Serial;
    while (m_Serial == serial && m_CurTrans >= 1)
        Undo(Speed);
}

void cTrans::RedoAll(int16_t& Speed)
{
    const uint64_t serial = m_Serial;
    while (m_Serial == serial && m_CurTrans != m_LastTrans)
        Redo(Speed);
}

int16_t cTrans::GetTransID() const { return num::Saturate16(int64_t(m_Dropped) + m_CurTrans); }

int32_t cTrans::MoveCount() const { return num::Saturate32(int64_t(m_Dropped) + m_CurTrans); }

void cTrans::StartMulti()
{
    if (m_MultiDepth == 0)
        m_GroupSaved = false;
    m_MultiDepth = num::Narrow32(int64_t(m_MultiDepth) + 1);
    m_MultiFlag = 1;
}

void cTrans::EndMulti()
{
    // Without an open group (the log was replaced inside it) there is nothing to close.
    if (m_MultiDepth == 0)
        return;
    --m_MultiDepth;
    if (m_MultiDepth > 0)
        return;
    if (m_GroupSaved)
        m_TransList[size_t(m_CurTrans)].Multi = 0;
    m_MultiFlag = 0;
    m_GroupSaved = false;
}

const TransRecord& cTrans::Record(int16_t n) const
{
    if (n < 0)
        throw std::out_of_range("no move record " + std::to_string(n));
    return m_TransList.at(size_t(n));
}

#pragma once
// cTrans: the undo history of the current deal. Each record is one card
// move; Undo and Redo step through them by single moves, or by groups where
// moves were logged together.

#include <cstdint>
#include <deque>
#include <vector>

// One logged card move.
struct TransRecord {
    int16_t PicID = 0;
    int16_t FromCell = 0;   // source slot, read from the card control before the move
    int16_t FromPile = 0;
    int16_t FromPos = 0;
    int16_t DCell = 0;      // destination slot
    int16_t DPile = 0;
    int16_t DPos = 0;
    int16_t mCards = 0;     // cards above it that moved with it, to DPos + 1 upward
    int32_t tMod = 0;       // mode after MoveCard: 0, 1, or 3 when a card was turned up
    int16_t Multi = 0;      // 1 inside a group except on its last record, else 0
    // A run is lifted by its values, face-down cards too, and lands face up:
    // how many of the moved cards, from the moved one upward, lay face down
    // in the tableau. Undo turns them down again.
    int16_t FaceDown = 0;

    bool operator==(const TransRecord&) const = default;
};

// Records are indexed from 1; index 0 stays unused, with Multi 0.
// Invariant: 0 <= CurTrans <= LastTrans <= Capacity. Records 1..CurTrans are
// done; CurTrans + 1..LastTrans were undone and Redo can replay them.
//
// Groups nest: StartMulti and EndMulti count a depth, MultiFlag is 1 while it
// is above 0, and only the outermost EndMulti closes the group, and only when
// a record was written inside it.
//
// Record numbers are 16-bit. When a record would need a number beyond
// MaxCapacity, the oldest whole groups (at least DropStep records) are
// dropped: they can no longer be undone, but they still count as moves, so
// the move count goes on counting (MoveCount in 32 bits, GetTransID held at
// the 16-bit maximum).
class cTrans {
public:
    static constexpr int16_t CapacityStep = 100;
    static constexpr int16_t MaxCapacity = 32700;
    static constexpr int16_t DropStep = 100;

    cTrans();

    // Records a move and discards the redo tail. MoveCard calls it while the
    // card is still in its old slot, which is read from the card control.
    void SaveTrans(int16_t PicID, int16_t DCell, int16_t DPile, int16_t DPos, int16_t mCards, int32_t tMod);
    // Undoes the latest done move, or the whole group that move ends; false
    // if there is nothing to undo. A grouped record (Multi 1) sets Speed, the
    // animation steps, to 4 in place, so callers pass a copy of their option.
    // While Speed is above 4 each step requests the "Undo" sound.
    bool Undo(int16_t& Speed);
    // Replays the next undone move or group; false if nothing was undone.
    // Speed as for Undo, with the "Redo" sound.
    bool Redo(int16_t& Speed);
    // Undo, or Redo, until nothing is left, or until a replayed move ends the
    // game (the log is replaced then).
    void UndoAll(int16_t& Speed);
    void RedoAll(int16_t& Speed);
    // Moves done so far, as the status shows them: CurTrans plus the records
    // dropped from a full log, capped at 32767.
    int16_t GetTransID() const;
    bool UndoPossible() const { return m_CurTrans > 0; }
    bool RedoPossible() const { return m_CurTrans < m_LastTrans; }
    void StartMulti();
    void EndMulti();

    // The same move count in 32 bits.
    int32_t MoveCount() const;
    // Not called: kept for the tests. Moves dropped from the front of a full log.
    int32_t DroppedTrans() const { return m_Dropped; }
    // Differs between any two logs: tells a caller that the log was replaced
    // (the game ended) while it was moving cards.
    uint64_t Serial() const { return m_Serial; }

    // Not called: kept for the tests, which read the log's state through these
    // readers, down to TransList.
    int16_t LastTrans() const { return m_LastTrans; }
    int16_t CurTrans() const { return m_CurTrans; }
    int16_t Capacity() const { return m_Capacity; }
    int16_t MultiFlag() const { return m_MultiFlag; }
    int32_t MultiDepth() const { return m_MultiDepth; }
    // Record 0 to Capacity; any other number throws std::out_of_range.
    const TransRecord& Record(int16_t n) const;
    // A copy of records 0 to Capacity.
    std::vector<TransRecord> TransList() const { return {m_TransList.begin(), m_TransList.end()}; }

private:
    void dropOldest();

    int16_t m_LastTrans = 0;
    int16_t m_CurTrans = 0;
    // Indexes 0 to Capacity. A deque drops the oldest records of a full log
    // without moving the others.
    std::deque<TransRecord> m_TransList;
    int16_t m_Capacity = 0;
    int16_t m_MultiFlag = 0;

    int32_t m_MultiDepth = 0;
    bool m_GroupSaved = false;  // a record was written since the outermost StartMulti
    int32_t m_Dropped = 0;
    // Tells a replayed move that replaced the log (a won game ends and the
    // next one starts inside it) from one that did not.
    uint64_t m_Serial = 0;
};

// The history of the current deal. ShuffleDeck and EndGame start a fresh
// one with TransLog = cTrans().
extern cTrans TransLog;

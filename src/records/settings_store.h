#pragma once
// The settings store: the options, the current player and the ten player
// records, kept between runs in the per-user settings of "Tavrenne".
//
// The file is read once and kept in memory for the run, so a get touches no
// file. Every let writes the file before returning, so a value let anywhere is
// what the next get returns, in this run and in later ones, even when the
// program is killed right after the change. Other instances of the program may
// share the file: each write happens under a lock that every instance takes,
// and merges what the others wrote in the meantime; a change of several values
// that must stay together (a game's record, a player's creation) is one
// SettingsTransaction, read fresh from the file and written in one replacement.
//
// No write waits without end: when the lock cannot be taken within about two
// seconds, or the file cannot be read or written, the store stops writing for
// the rest of the run and keeps every later let in memory (gets still return
// it), and the notice installed by the window tells the player once. What the
// file holds is then never overwritten.
//
// Values are texts. A number is written as its plain decimal text ("-1", "0",
// "100000") and read back as a decimal number, optionally signed and with a
// fractional part, rounded half to even and checked against its width. A text
// that is no such number, or that does not fit, was changed outside the
// program: it reads as missing, so the key's default is returned.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The number of a player, 1 to 10.
using PlayerSlot = int16_t;
constexpr PlayerSlot FirstPlayerSlot = 1;
constexpr PlayerSlot LastPlayerSlot = 10;

// The animation speeds (CardSpeed to ReplaySpeed) that the options offer: 0 to this.
constexpr int16_t MaxAnimationSpeed = 50;

class cRegistry {
public:
    // Stores "Mirowen.sre" as ScoreFile and creates that file, empty, in the
    // current folder; an existing file is left unchanged.
    void Init();

    int16_t LastGameID() const;
    void SetLastGameID(int16_t vNewValue);
    int16_t Autoplay() const;
    void SetAutoplay(int16_t vNewValue);
    int16_t ColorIndex() const;
    void SetColorIndex(int16_t vNewValue);
    int16_t ShowToolbar() const;
    void SetShowToolbar(int16_t vNewValue);
    int16_t GoalOrder() const;
    void SetGoalOrder(int16_t vNewValue);
    int16_t GoalBase() const;
    void SetGoalBase(int16_t vNewValue);
    int16_t GoalCards() const;
    void SetGoalCards(int16_t vNewValue);
    int16_t HomeOrder() const;
    void SetHomeOrder(int16_t vNewValue);
    int16_t HomePiles() const;
    void SetHomePiles(int16_t vNewValue);
    int16_t HomeAK() const;
    void SetHomeAK(int16_t vNewValue);
    int16_t MultiMove() const;
    void SetMultiMove(int16_t vNewValue);
    int16_t ResPiles() const;
    void SetResPiles(int16_t vNewValue);
    int16_t ResCards() const;
    void SetResCards(int16_t vNewValue);
    int16_t CardSpeed() const;
    void SetCardSpeed(int16_t vNewValue);
    int16_t UndoSpeed() const;
    void SetUndoSpeed(int16_t vNewValue);
    int16_t UndoallSpeed() const;
    void SetUndoallSpeed(int16_t vNewValue);
    int16_t ReplaySpeed() const;
    void SetReplaySpeed(int16_t vNewValue);

    // A 16-bit value of section "Data"; mDefault when the key is missing or
    // its text is not a number that fits 16 bits.
    int16_t GetD(const QString& mKey, int16_t mDefault) const;
    void SetD(const QString& mKey, int16_t NewValue);

    void SetScoreFile(const QString& vData);
    QString ScoreFile() const;

    // Sound switches: a sound is on when its switch reads exactly -1.
    int16_t SoundStart() const;
    void SetSoundStart(int16_t vNewValue);
    int16_t SoundCardDown() const;
    void SetSoundCardDown(int16_t vNewValue);
    int16_t SoundCardUp() const;
    void SetSoundCardUp(int16_t vNewValue);
    int16_t SoundUndo() const;
    void SetSoundUndo(int16_t vNewValue);
    int16_t SoundRedo() const;
    void SetSoundRedo(int16_t vNewValue);
    int16_t SoundAutoPlay() const;
    void SetSoundAutoPlay(int16_t vNewValue);
    int16_t SoundWin() const;
    void SetSoundWin(int16_t vNewValue);

    // The current player's slot as decimal text, "1" when never set; callers
    // convert it themselves.
    void SetCurPlayerInx(const QString& vData);
    QString CurPlayerInx() const;

    // Player records, section "Players", keys "PlayerName1" ... "PlayerMoves10".
    // An empty name marks a free slot. The counts read 0 when missing or bad.
    QString GetPlayerName(PlayerSlot ind) const;
    int16_t GetPlayerUID(PlayerSlot ind) const;
    int16_t GetPlayerGames(PlayerSlot ind) const;
    int16_t GetPlayerWin(PlayerSlot ind) const;
    int32_t GetPlayerScore(PlayerSlot ind) const;
    int32_t GetPlayerMoves(PlayerSlot ind) const;
    void SetPlayerName(PlayerSlot ind, const QString& Name);
    void SetPlayerUID(PlayerSlot ind, int16_t uid);
    void SetPlayerGames(PlayerSlot ind, int16_t Games);
    void SetPlayerWin(PlayerSlot ind, int16_t Win);
    void SetPlayerScore(PlayerSlot ind, int32_t Score);
    void SetPlayerMoves(PlayerSlot ind, int32_t Moves);

    // The file that holds the store: the one the store has open, else the one
    // that QSettings::setPath names now.
    static QString StorePath();
    // Closes the file and forgets what was read of it and what could not be
    // saved; the next get opens the file that QSettings::setPath names then
    // (tests move the store into a folder of their own this way).
    void Reopen();
    // Reads the file again, for the changes that other instances made since.
    void Refresh();
    // False once the store has stopped writing for this run.
    bool CanSave() const;
};

// Several lets that reach the file as one. While it lives the store holds the
// lock that every instance takes around its writes, the gets read the file as
// it was when the transaction began (plus the lets made in it), and the lets
// wait for Commit, which writes them all in one replacement of the file.
// Without Commit they are dropped. An inner transaction joins the outer one,
// which alone writes. Hold none across a dialog: other instances wait for it.
class SettingsTransaction {
public:
    SettingsTransaction();
    ~SettingsTransaction();
    SettingsTransaction(const SettingsTransaction&) = delete;
    SettingsTransaction& operator=(const SettingsTransaction&) = delete;
    void Commit();

private:
    bool m_outer = false;
    bool m_committed = false;
};

// How the window tells the player that the settings cannot be saved: called
// once, with the path of the file, when the store stops writing, or at once
// on installation when that has happened already. An empty function removes it.
using CannotSaveNotice = std::function<void(const QString& file)>;
void InstallCannotSaveNotice(CannotSaveNotice notice);

// The one way into the store.
extern cRegistry Registry;

// Text to number as the store reads it: the value, or nullopt when the text
// is not a decimal number or its nearest whole number (halves to even) does
// not fit the width. Callers that convert a text of the store themselves (the
// current player's slot) use the same rule.
std::optional<int16_t> StoredInt16(const QString& text);
std::optional<int32_t> StoredInt32(const QString& text);

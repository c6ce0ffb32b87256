#pragma once
// cRegistry: the options, the current player and the ten player records, in
// the per-user QSettings file of "Tavrenne" (organisation and application).
//
// The file is parsed once and held in memory, so reading a value costs no file
// access. Every setter writes the file before it returns: a value set anywhere
// is what every later read sees, in this run and the next, even if the program
// is killed right after. Several running copies of the program may share the
// file. Each write takes a lock that all of them honour and merges in what the
// others wrote meanwhile; values that belong together (a game's result, a new
// player) go in one SettingsTransaction, which reads the file afresh and
// replaces it in one step.
//
// Writing never blocks for long: if the lock is not free within about two
// seconds, or the file cannot be read or written, the store gives up writing
// for the rest of the run. Later changes then live in memory only (reads still
// see them), the file is left as it was, and the window's notice tells the
// player once.
//
// Everything is stored as text, numbers as plain decimals ("-1", "0",
// "100000"). A read accepts a decimal with optional sign and fraction, rounds
// it half to even and checks its range; any other text (say, edited by hand)
// counts as absent, and the key's default comes back.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// A player's place in the store, 1 to 10.
using PlayerSlot = int16_t;
constexpr PlayerSlot FirstPlayerSlot = 1;
constexpr PlayerSlot LastPlayerSlot = 10;

// The animation speeds (CardSpeed to ReplaySpeed) that the options offer: 0 to this.
constexpr int16_t MaxAnimationSpeed = 50;

class cRegistry {
public:
    // Not called: kept for the stored settings. Sets ScoreFile to
    // "Mirowen.sre" and creates that file, empty, in the working folder if it
    // is missing.
    void Init();

    int16_t LastGameID() const;
    void SetLastGameID(int16_t value);
    int16_t Autoplay() const;
    void SetAutoplay(int16_t value);
    int16_t ColorIndex() const;
    void SetColorIndex(int16_t value);
    int16_t ShowToolbar() const;
    void SetShowToolbar(int16_t value);

    // Not called: kept for the stored settings. No screen reads or sets
    // these nine options, from GoalOrder to ResCards; they keep their defaults.
    int16_t GoalOrder() const;
    void SetGoalOrder(int16_t value);
    int16_t GoalBase() const;
    void SetGoalBase(int16_t value);
    int16_t GoalCards() const;
    void SetGoalCards(int16_t value);
    int16_t HomeOrder() const;
    void SetHomeOrder(int16_t value);
    int16_t HomePiles() const;
    void SetHomePiles(int16_t value);
    int16_t HomeAK() const;
    void SetHomeAK(int16_t value);
    int16_t MultiMove() const;
    void SetMultiMove(int16_t value);
    int16_t ResPiles() const;
    void SetResPiles(int16_t value);
    int16_t ResCards() const;
    void SetResCards(int16_t value);

    int16_t CardSpeed() const;
    void SetCardSpeed(int16_t value);
    int16_t UndoSpeed() const;
    void SetUndoSpeed(int16_t value);
    int16_t UndoallSpeed() const;
    void SetUndoallSpeed(int16_t value);
    int16_t ReplaySpeed() const;
    void SetReplaySpeed(int16_t value);

    // A 16-bit value of section "Data"; mDefault when the key is missing or
    // its text is not a number that fits 16 bits.
    int16_t GetD(const QString& mKey, int16_t mDefault) const;
    void SetD(const QString& mKey, int16_t NewValue);

    // Not called: kept for the stored settings; only Init writes ScoreFile.
    void SetScoreFile(const QString& value);
    QString ScoreFile() const;

    // Sound switches: a sound is on when its switch reads exactly -1.
    int16_t SoundStart() const;
    void SetSoundStart(int16_t value);
    int16_t SoundCardDown() const;
    void SetSoundCardDown(int16_t value);
    int16_t SoundCardUp() const;
    void SetSoundCardUp(int16_t value);
    int16_t SoundUndo() const;
    void SetSoundUndo(int16_t value);
    int16_t SoundRedo() const;
    void SetSoundRedo(int16_t value);
    int16_t SoundAutoPlay() const;
    void SetSoundAutoPlay(int16_t value);
    int16_t SoundWin() const;
    void SetSoundWin(int16_t value);

    // CurPlayerInx is kept as text; it reads "1" when absent, and callers
    // parse it themselves (StoredInt16).
    void SetCurPlayerInx(const QString& value);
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

    // Not called: kept for the tests and tools. The path of the open file, or
    // before the first read the one that QSettings::setPath names now.
    static QString StorePath();
    // Not called: kept for the tests, which move the store into a folder of
    // their own this way. Closes the file and drops what was read from it and
    // what could not be saved; the next read opens the file that
    // QSettings::setPath names then.
    void Reopen();
    // Reads the file again, for the changes that other instances made since.
    void Refresh();
    // Not called: kept for the tests. False once the store has stopped
    // writing for this run.
    bool CanSave() const;
};

// Groups several setter calls into one write. While the object lives the store
// holds the lock that all copies of the program take to write; reads see the
// file as it was at the start plus the changes made since, and the changes
// wait for Commit, which writes them all by replacing the file once. Without
// Commit they are discarded. A nested transaction joins the outer one, and
// only the outer one writes. Never keep one open across a dialog: the other
// copies would wait for it.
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

// The store's own text-to-number rule: nullopt unless the text is a decimal
// whose value, rounded half to even, fits the type. Code that parses a stored
// text itself (CurPlayerInx) uses it too.
std::optional<int16_t> StoredInt16(const QString& text);
std::optional<int32_t> StoredInt32(const QString& text);

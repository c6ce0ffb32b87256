#include "records/settings_store.h"

#include "catalogue/numeric.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

cRegistry Registry;

namespace {

// The per-user store of the program. A fresh object for every access: it
// reads the file again when another process has changed it, and it follows
// QSettings::setPath. Fallbacks to the system-wide or organisation-wide files
// are off, so only the user's own file is ever read.
class Store : public QSettings {
public:
    Store() : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavrenne"),
                        QStringLiteral("Tavrenne"))
    {
        setFallbacksEnabled(false);
    }
};

QString DataKey(const QString& key) { return QStringLiteral("Data/") + key; }

QString PlayerKey(const char* prefix, PlayerSlot ind)
{
    return QStringLiteral("Players/") + QLatin1String(prefix) + QString::number(ind);
}

// The stored text of a key, or nullopt when the key is missing. A value the
// file format does not read as text (changed outside the program) counts as
// missing; an unquoted list such as `Smith, John` reads as the text it shows.
std::optional<QString> ReadText(const QString& key)
{
    const QVariant value = Store().value(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QStringLiteral(", "));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return std::nullopt;
    }
}

// QSettings guards each write with a lock file beside the store. A program
// killed between creating that file and filling it in leaves it empty, and
// QLockFile waits 30 s before it takes such a file for stale: the next let
// would freeze the program that long. A lock file that stays unreadable for a
// moment is removed instead; a live writer fills its own in at once.
void RemoveBrokenLock(const QString& storeFile)
{
    const QString lockPath = storeFile + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    qint64 pid = 0;
    QString host;
    QString app;
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo::exists(lockPath) && !lock.getLockInfo(&pid, &host, &app)) {
        if (waited.elapsed() >= 100) {
            lock.removeStaleLockFile();
            return;
        }
        QThread::msleep(5);
    }
}

// Writes one text and makes it reach the disk before returning. A store that
// cannot be written is reported; the program goes on.
void WriteText(const QString& key, const QString& text)
{
    Store store;
    RemoveBrokenLock(store.fileName());
    store.setValue(key, text);
    store.sync();
    if (store.status() == QSettings::AccessError)
        qWarning("settings: cannot write %s to %s", qPrintable(key), qPrintable(store.fileName()));
}

// A decimal number: optional blanks around it, an optional sign, digits with
// an optional fractional part ("12", "-3", "+7", "2.5", ".5", "5."). No
// exponent, no group separators, no hexadecimal, no NaN or infinity, only the
// ASCII digits, whatever the user's locale.
std::optional<double> DecimalValue(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype start = 0;
    if (start < t.size() && (t[start] == u'+' || t[start] == u'-'))
        ++start;
    bool digits = false;
    bool point = false;
    for (qsizetype i = start; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    // from_chars takes no "+" and never looks at the locale; it reads texts of
    // any length to the nearest double.
    const QByteArray ascii = (t[0] == u'+' ? t.mid(1) : t).toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (end != ascii.constData() + ascii.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large, or so close to 0 that no double holds it (and it rounds to 0).
        const QString whole = t.section(u'.', 0, 0);
        const bool belowOne = std::all_of(whole.begin(), whole.end(), [](QChar c) { return c < u'1' || c > u'9'; });
        return belowOne ? std::optional<double>(0.0) : std::nullopt;
    }
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

template <typename T>
std::optional<double> WholeInRange(const QString& text)
{
    const std::optional<double> value = DecimalValue(text);
    if (!value)
        return std::nullopt;
    const double rounded = num::RoundHalfEven(*value);
    if (rounded < double(std::numeric_limits<T>::min()) || rounded > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return rounded;
}

int16_t Read16(const QString& key, int16_t fallback)
{
    const std::optional<QString> text = ReadText(key);
    const std::optional<int16_t> value = text ? StoredInt16(*text) : std::nullopt;
    return value.value_or(fallback);
}

int32_t Read32(const QString& key, int32_t fallback)
{
    const std::optional<QString> text = ReadText(key);
    const std::optional<int32_t> value = text ? StoredInt32(*text) : std::nullopt;
    return value.value_or(fallback);
}

} // namespace

std::optional<int16_t> StoredInt16(const QString& text)
{
    const std::optional<double> value = WholeInRange<int16_t>(text);
    return value ? std::optional<int16_t>(num::ToInt16(*value)) : std::nullopt;
}

std::optional<int32_t> StoredInt32(const QString& text)
{
    const std::optional<double> value = WholeInRange<int32_t>(text);
    return value ? std::optional<int32_t>(num::ToInt32(*value)) : std::nullopt;
}

QString cRegistry::StorePath() { return Store().fileName(); }

void cRegistry::Init()
{
    SetScoreFile(QStringLiteral("Mirowen.sre"));
    QFile file(QStringLiteral("Mirowen.sre"));
    if (!file.open(QIODevice::Append))
        qWarning("settings: cannot create the score file %s", qPrintable(file.fileName()));
    file.close();
}

int16_t cRegistry::GetD(const QString& mKey, int16_t mDefault) const { return Read16(DataKey(mKey), mDefault); }

void cRegistry::SetD(const QString& mKey, int16_t NewValue) { WriteText(DataKey(mKey), QString::number(NewValue)); }

#define TAVRENNE_OPTION(Name, Default)                                                              \
    int16_t cRegistry::Name() const { return GetD(QStringLiteral(#Name), Default); }                \
    void cRegistry::Set##Name(int16_t vNewValue) { SetD(QStringLiteral(#Name), vNewValue); }

TAVRENNE_OPTION(LastGameID, 1)
TAVRENNE_OPTION(Autoplay, 1)
TAVRENNE_OPTION(ColorIndex, 23)
TAVRENNE_OPTION(ShowToolbar, 1)
TAVRENNE_OPTION(GoalOrder, 0)
TAVRENNE_OPTION(GoalBase, 0)
TAVRENNE_OPTION(GoalCards, 0)
TAVRENNE_OPTION(HomeOrder, 4)
TAVRENNE_OPTION(HomePiles, 8)
TAVRENNE_OPTION(HomeAK, 0)
TAVRENNE_OPTION(MultiMove, 1)
TAVRENNE_OPTION(ResPiles, 4)
TAVRENNE_OPTION(ResCards, 0)
TAVRENNE_OPTION(CardSpeed, 5)
TAVRENNE_OPTION(UndoSpeed, 5)
TAVRENNE_OPTION(UndoallSpeed, 2)
TAVRENNE_OPTION(ReplaySpeed, 7)
TAVRENNE_OPTION(SoundStart, -1)
TAVRENNE_OPTION(SoundCardDown, 0)
TAVRENNE_OPTION(SoundCardUp, 0)
TAVRENNE_OPTION(SoundUndo, -1)
TAVRENNE_OPTION(SoundRedo, -1)
TAVRENNE_OPTION(SoundAutoPlay, -1)
TAVRENNE_OPTION(SoundWin, -1)

#undef TAVRENNE_OPTION

void cRegistry::SetScoreFile(const QString& vData) { WriteText(DataKey(QStringLiteral("ScoreFile")), vData); }

QString cRegistry::ScoreFile() const { return ReadText(DataKey(QStringLiteral("ScoreFile"))).value_or(QString()); }

void cRegistry::SetCurPlayerInx(const QString& vData) { WriteText(DataKey(QStringLiteral("CurPlayerInx")), vData); }

QString cRegistry::CurPlayerInx() const
{
    return ReadText(DataKey(QStringLiteral("CurPlayerInx"))).value_or(QStringLiteral("1"));
}

QString cRegistry::GetPlayerName(PlayerSlot ind) const { return ReadText(PlayerKey("PlayerName", ind)).value_or(QString()); }
int16_t cRegistry::GetPlayerUID(PlayerSlot ind) const { return Read16(PlayerKey("PlayerUID", ind), 0); }
int16_t cRegistry::GetPlayerGames(PlayerSlot ind) const { return Read16(PlayerKey("PlayerGames", ind), 0); }
int16_t cRegistry::GetPlayerWin(PlayerSlot ind) const { return Read16(PlayerKey("PlayerWin", ind), 0); }
int32_t cRegistry::GetPlayerScore(PlayerSlot ind) const { return Read32(PlayerKey("PlayerScore", ind), 0); }
int32_t cRegistry::GetPlayerMoves(PlayerSlot ind) const { return Read32(PlayerKey("PlayerMoves", ind), 0); }

void cRegistry::SetPlayerName(PlayerSlot ind, const QString& Name) { WriteText(PlayerKey("PlayerName", ind), Name); }
void cRegistry::SetPlayerUID(PlayerSlot ind, int16_t uid) { WriteText(PlayerKey("PlayerUID", ind), QString::number(uid)); }
void cRegistry::SetPlayerGames(PlayerSlot ind, int16_t Games)
{
    WriteText(PlayerKey("PlayerGames", ind), QString::number(Games));
}
void cRegistry::SetPlayerWin(PlayerSlot ind, int16_t Win) { WriteText(PlayerKey("PlayerWin", ind), QString::number(Win)); }
void cRegistry::SetPlayerScore(PlayerSlot ind, int32_t Score)
{
    WriteText(PlayerKey("PlayerScore", ind), QString::number(Score));
}
void cRegistry::SetPlayerMoves(PlayerSlot ind, int32_t Moves)
{
    WriteText(PlayerKey("PlayerMoves", ind), QString::number(Moves));
}

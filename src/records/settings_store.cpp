#include "records/settings_store.h"

#include "catalogue/numeric.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>

cRegistry Registry;

namespace {

// How long a write waits for the lock before the store gives up writing.
constexpr int LockWaitMs = 2000;

QString DataKey(const QString& key) { return QStringLiteral("Data/") + key; }

QString PlayerKey(const char* prefix, PlayerSlot ind)
{
    return QStringLiteral("Players/") + QLatin1String(prefix) + QString::number(ind);
}

// The per-user file of the program as QSettings::setPath names it now.
QString UserFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tavrenne"), QStringLiteral("Tavrenne"))
        .fileName();
}

// The stored text of a value, or nullopt when the key is missing. A value the
// file format does not read as text (changed outside the program) counts as
// missing; an unquoted list such as `Smith, John` reads as the text it shows.
std::optional<QString> TextOf(const QVariant& value)
{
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

// A program killed between creating a lock file and filling it in leaves it
// empty, and QLockFile waits 30 s before it takes such a file for stale. A
// lock file that stays unreadable for a moment is removed instead; a live
// holder fills its own in at once.
void RemoveBrokenLock(const QString& lockPath)
{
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

bool TakeLock(QLockFile& lock, const QDeadlineTimer& deadline)
{
    RemoveBrokenLock(lock.fileName());
    return lock.tryLock(int(std::max<qint64>(0, deadline.remainingTime())));
}

// What tells one version of the file from the next: a write replaces the file,
// so a new one has another inode.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 modifiedMs = 0;  // as QSettings compares it, in whole milliseconds
    bool sameFile(const FileStamp& o) const { return exists && o.exists && device == o.device && inode == o.inode; }
};

FileStamp StampOf(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000};
}

bool SetModifiedMs(const QByteArray& path, qint64 ms)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    return ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0;
}

// The store's one open file. Reads are answered from memory: first the
// pending changes of an open transaction, then the changes kept in memory
// after writing stopped, then what QSettings read from the file.
//
// QSettings re-reads the file at sync() only when its size or its modification
// time (in ms) differs from what it last saw, and every QSettings on one path
// in a process shares what was read. So each write here makes the file's
// modification time later than that of the file it replaced: a transaction's
// read then always sees another instance's write. QSettings' own lock waits for
// ever on a lock file it cannot remove; the lock of the program, taken first by
// every instance, lets the store probe that one with a time limit before
// sync() takes it.
class StoreFile {
public:
    std::optional<QString> read(const QString& key)
    {
        open();
        if (const auto it = m_pending.constFind(key); it != m_pending.cend())
            return *it;
        if (const auto it = m_unsaved.constFind(key); it != m_unsaved.cend())
            return *it;
        return TextOf(m_settings->value(key));
    }

    void write(const QString& key, const QString& text)
    {
        SettingsTransaction let;
        m_pending.insert(key, text);
        let.Commit();
    }

    void begin()
    {
        open();
        if (!m_saving)
            return;
        m_lock = std::make_unique<QLockFile>(m_file + QStringLiteral(".write.lock"));
        const QDeadlineTimer deadline(LockWaitMs);
        QLockFile settingsLock(m_file + QStringLiteral(".lock"));
        if (!QDir().mkpath(QFileInfo(m_file).absolutePath()) || !TakeLock(*m_lock, deadline))
            return stopSaving("the lock of the file cannot be taken");
        // No instance of the program takes QSettings' lock while this one
        // holds its own: when it is free now, sync() will find it free.
        if (!TakeLock(settingsLock, deadline))
            return stopSaving("the lock of the file cannot be taken");
        settingsLock.unlock();
        if (!readAgain())
            return stopSaving("the file cannot be read");
    }

    void commit()
    {
        if (m_pending.isEmpty())
            return;
        if (m_saving && !writeFile())
            stopSaving("the file cannot be written");
        if (!m_saving) {
            qWarning("settings: cannot write %s to %s (%s); kept until the program ends",
                     qPrintable(QStringList(m_pending.keys()).join(QStringLiteral(", "))), qPrintable(m_file), m_why);
            for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
                m_unsaved.insert(it.key(), *it);
        }
        m_pending.clear();
    }

    void end()
    {
        m_pending.clear();
        m_lock.reset();
    }

    void reopen()
    {
        m_settings.reset();
        m_unsaved.clear();
        m_pending.clear();
        m_saving = true;
        m_told = false;
    }

    void refresh()
    {
        open();
        if (m_saving && !readAgain())
            stopSaving("the file cannot be read");
    }

    bool canSave()
    {
        open();
        return m_saving;
    }

    QString file() const { return m_settings ? m_file : UserFile(); }

    void install(CannotSaveNotice notice)
    {
        m_notice = std::move(notice);
        tell();
    }

private:
    void open()
    {
        if (m_settings)
            return;
        m_file = UserFile();
        m_path = QFile::encodeName(m_file);
        // By its file name: no system-wide or organisation-wide file is read.
        m_settings = std::make_unique<QSettings>(m_file, QSettings::NativeFormat);
        if (m_settings->status() == QSettings::AccessError)
            stopSaving("the file cannot be read");
    }

    // Reads the file again when it changed since QSettings last saw it.
    bool readAgain()
    {
        if (QFileInfo::exists(m_file)) {
            QFile probe(m_file);
            if (!probe.open(QIODevice::ReadOnly))
                return false;
        }
        m_settings->sync();
        forgetUpdateRequest();
        return m_settings->status() != QSettings::AccessError;
    }

    // Writes the transaction's pending changes, replacing the file once.
    bool writeFile()
    {
        const FileStamp before = StampOf(m_path);
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            m_settings->setValue(it.key(), *it);
        m_settings->sync();
        forgetUpdateRequest();
        const FileStamp after = StampOf(m_path);
        if (!after.exists || after.sameFile(before))
            return false;
        if (before.exists && after.modifiedMs <= before.modifiedMs) {
            // Written within the same millisecond as the file it replaced (or
            // the clock went back): move the time on, so that other instances
            // see the change. A coarse file system gets a whole step more.
            SetModifiedMs(m_path, before.modifiedMs + 1);
            if (StampOf(m_path).modifiedMs <= before.modifiedMs)
                SetModifiedMs(m_path, (before.modifiedMs / 1000 + 2) * 1000);
        }
        // QSettings keeps the first error it met (a file edited by hand that
        // it could not parse); a fresh object over the file just written
        // reports the errors of later reads again.
        if (m_settings->status() != QSettings::NoError) {
            m_settings.reset();
            m_settings = std::make_unique<QSettings>(m_file, QSettings::NativeFormat);
        }
        return true;
    }

    // setValue() asks for a later sync() from the event loop; every write here
    // is synced already, and once writing stopped no later sync may write.
    void forgetUpdateRequest() { QCoreApplication::removePostedEvents(m_settings.get(), QEvent::UpdateRequest); }

    void stopSaving(const char* why)
    {
        m_lock.reset();
        if (!m_saving)
            return;
        m_saving = false;
        m_why = why;
        tell();
    }

    void tell()
    {
        if (m_saving || m_told || !m_notice)
            return;
        m_told = true;
        m_notice(m_file);
    }

    std::unique_ptr<QSettings> m_settings;
    QString m_file;
    QByteArray m_path;
    std::unique_ptr<QLockFile> m_lock;
    QMap<QString, QString> m_pending;
    QHash<QString, QString> m_unsaved;
    bool m_saving = true;
    const char* m_why = "";
    bool m_told = false;
    CannotSaveNotice m_notice;
    int m_depth = 0;
    friend class ::SettingsTransaction;
};

// Never destroyed: at exit nothing is left to write, and a QSettings deleted
// after Qt's own globals is not safe.
StoreFile& Store()
{
    static StoreFile* store = new StoreFile;
    return *store;
}

std::optional<QString> ReadText(const QString& key) { return Store().read(key); }

void WriteText(const QString& key, const QString& text) { Store().write(key, text); }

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

QString cRegistry::StorePath() { return Store().file(); }

void cRegistry::Reopen() { Store().reopen(); }

void cRegistry::Refresh() { Store().refresh(); }

bool cRegistry::CanSave() const { return Store().canSave(); }

SettingsTransaction::SettingsTransaction()
{
    StoreFile& store = Store();
    m_outer = store.m_depth++ == 0;
    if (m_outer)
        store.begin();
}

SettingsTransaction::~SettingsTransaction()
{
    StoreFile& store = Store();
    --store.m_depth;
    if (m_outer)
        store.end();
}

void SettingsTransaction::Commit()
{
    if (m_outer && !m_committed)
        Store().commit();
    m_committed = true;
}

void InstallCannotSaveNotice(CannotSaveNotice notice) { Store().install(std::move(notice)); }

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
    void cRegistry::Set##Name(int16_t value) { SetD(QStringLiteral(#Name), value); }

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

void cRegistry::SetScoreFile(const QString& value) { WriteText(DataKey(QStringLiteral("ScoreFile")), value); }

QString cRegistry::ScoreFile() const { return ReadText(DataKey(QStringLiteral("ScoreFile"))).value_or(QString()); }

void cRegistry::SetCurPlayerInx(const QString& value) { WriteText(DataKey(QStringLiteral("CurPlayerInx")), value); }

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

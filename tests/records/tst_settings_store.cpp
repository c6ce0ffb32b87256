#include "records/settings_store.h"
#include "settings_sandbox.h"
#include "test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

// One number option of the Data section as a table row. The member pointers let options() run the
// same checks on each row without naming the accessors.
struct Option {
    const char* key;
    int16_t (cRegistry::*get)() const;
    void (cRegistry::*set)(int16_t);
    int16_t fallback;
};

// Builds key text, getter and setter from a single name: OPTION(ColorIndex, 23) becomes
// {"ColorIndex", &cRegistry::ColorIndex, &cRegistry::SetColorIndex, 23}. The accessor name and the
// stored key must therefore be spelled alike; renaming an accessor here also changes the key the
// test expects.
#define OPTION(Name, Default) {#Name, &cRegistry::Name, &cRegistry::Set##Name, Default}
// The last number must match the default the registry gives for a missing key. Some defaults are
// -1 and others 0, so a stored 0 and a missing key are different things for options such as
// SoundUndo.
const Option kOptions[] = {
    OPTION(LastGameID, 1),   OPTION(Autoplay, 1),      OPTION(ColorIndex, 23),   OPTION(ShowToolbar, 1),
    OPTION(GoalOrder, 0),    OPTION(GoalBase, 0),      OPTION(GoalCards, 0),     OPTION(HomeOrder, 4),
    OPTION(HomePiles, 8),    OPTION(HomeAK, 0),        OPTION(MultiMove, 1),     OPTION(ResPiles, 4),
    OPTION(ResCards, 0),     OPTION(CardSpeed, 5),     OPTION(UndoSpeed, 5),     OPTION(UndoallSpeed, 2),
    OPTION(ReplaySpeed, 7),  OPTION(SoundStart, -1),   OPTION(SoundCardDown, 0), OPTION(SoundCardUp, 0),
    OPTION(SoundUndo, -1),   OPTION(SoundRedo, -1),    OPTION(SoundAutoPlay, -1), OPTION(SoundWin, -1),
};
#undef OPTION

// Marks a text that must read as missing (the key's default).
constexpr qint64 Bad = std::numeric_limits<qint64>::min();

// Reads past Registry, straight from the stored text. An absent key comes back as "<missing>",
// which keeps it apart from a key that is present with an empty text.
QString dataText(const char* key) { return SettingsSandbox::readText(QStringLiteral("Data"), QLatin1String(key)).value_or(QStringLiteral("<missing>")); }
// Takes a QString, unlike dataText, because the player keys are put together at run time from a
// prefix and a slot number.
QString playerText(const QString& key) { return SettingsSandbox::readText(QStringLiteral("Players"), key).value_or(QStringLiteral("<missing>")); }

// N counts the terminating NUL of the literal, hence N - 1. Passing the length keeps NUL bytes
// inside the data; without it QByteArray would stop at the first one, and the "binary" row, which
// starts with NUL, would be empty.
template <qsizetype N>
QByteArray withNuls(const char (&bytes)[N]) { return QByteArray(bytes, N - 1); }

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
QString childProgram() { return QStringLiteral(TAVRENNE_SETTINGS_CHILD); }

// The lock file that every instance of the program takes around its writes.
const char* const ProgramLock = ".write.lock";

// A key as the file on disk holds it, read from a copy of the file: QSettings
// objects on one path share what they read, so only another path reads afresh.
QString onDisk(const QString& key)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    if (!QFile::copy(cRegistry::StorePath(), copy))
        return QStringLiteral("<no file>");
    return QSettings(copy, QSettings::IniFormat).value(key, QStringLiteral("<missing>")).toString();
}

bool RunsAsRoot() { return ::geteuid() == 0; }

// The user the child runs as when the test runs as root.
constexpr uid_t OtherUser = 65534;  // nobody

// Gives a file or folder to the player whom the child plays.
bool giveToPlayer(const QString& path)
{
    return !RunsAsRoot() || ::chown(QFile::encodeName(path).constData(), OtherUser, OtherUser) == 0;
}

// Runs the child as the player; `folder` (given to the player) takes a copy
// of the program when it runs as nobody, who may not reach the build folder.
void startAsPlayer(QProcess& child, const QString& folder, const QStringList& args)
{
    if (!RunsAsRoot())
        return child.start(childProgram(), args);
    const QString copy = folder + QStringLiteral("/settings_child");
    QFile::copy(childProgram(), copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString id = QString::number(OtherUser);
    child.start(QStringLiteral("setpriv"),
                QStringList{"--reuid=" + id, "--regid=" + id, QStringLiteral("--clear-groups"), QStringLiteral("--"), copy}
                    + args);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The numbers in the "written N" lines of the child's output, complete lines only.
int lastWritten(const QByteArray& output)
{
    // Stays 0 while no line starts with "written ", so a caller can poll with output that is still
    // empty. The prefix is 8 characters long: "written 42" leaves "42" for toInt().
    int last = 0;
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("written "))
            last = line.mid(8).toInt();
    return last;
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
    std::unique_ptr<SettingsSandbox> sandbox;

private slots:
    void init()
    {
        // Relies on cleanup() having dropped the previous sandbox. The new object is built before
        // an assignment deletes the old one, so two sandboxes would otherwise overlap and end in
        // the wrong order.
        sandbox = std::make_unique<SettingsSandbox>();
        QVERIFY(sandbox->isValid());
        // Turns a warning that starts with "settings:" into a test failure. Qt applies this to the
        // current test function only, so it has to be set again here each time. A test that
        // expects such a warning announces it with ignoreMessage first.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^settings:")));
    }
    // Ends the sandbox before the next init() creates another.
    void cleanup() { sandbox.reset(); }

    void storeLivesInTheSandbox()
    {
        const QString outer = cRegistry::StorePath();
        // The added slash matters: without it a sibling folder whose name merely begins with the
        // sandbox's name would pass as well.
        QVERIFY2(outer.startsWith(sandbox->path() + u'/'), qPrintable(outer));
        {
            // A nested sandbox redirects the store for the length of this block. The 5 written
            // below goes to the inner store only.
            SettingsSandbox inner;
            QVERIFY(cRegistry::StorePath().startsWith(inner.path() + u'/'));
            Registry.SetColorIndex(5);
            QCOMPARE(Registry.ColorIndex(), 5);
        }
        // With the inner sandbox gone the path is back to the outer store, and ColorIndex is still
        // its default 23 there, so the 5 did not leak out.
        QCOMPARE(cRegistry::StorePath(), outer);
        QCOMPARE(Registry.ColorIndex(), 23);
    }

    // Every option: its default on an empty store, its key spelled exactly,
    // its value written as plain decimal text, and no other option touched.
    void options_data()
    {
        QTest::addColumn<int>("index");
        // Passes the table index because an int needs no metatype registration, and names the row
        // after the key so that a failure shows which option broke.
        for (int i = 0; i < int(std::size(kOptions)); ++i)
            QTest::newRow(kOptions[i].key) << i;
    }
    void options()
    {
        QFETCH(int, index);
        const Option& o = kOptions[index];
        QCOMPARE((Registry.*o.get)(), o.fallback);
        QCOMPARE(Registry.GetD(QLatin1String(o.key), o.fallback), o.fallback);
        // Comes after both reads on purpose: reading a default must not write it into the store.
        QCOMPARE(dataText(o.key), QStringLiteral("<missing>"));

        // Covers both ends of the 16-bit range, plus -1 and 0, which are the defaults of several
        // options and must still be stored as real values. The text is compared before the
        // getters, so a matching pair of wrong conversions cannot hide.
        for (int16_t value : {int16_t(-32768), int16_t(32767), int16_t(-1), int16_t(0), int16_t(1234)}) {
            (Registry.*o.set)(value);
            QCOMPARE(dataText(o.key), QString::number(value));
            QCOMPARE((Registry.*o.get)(), value);
            QCOMPARE(Registry.GetD(QLatin1String(o.key), o.fallback), value);
        }
        // The option under test now holds 1234. If another option shared its key, that one would
        // read 1234 too instead of its own default. Rows are told apart by address, as several
        // have equal defaults.
        for (const Option& other : kOptions)
            if (&other != &o)
                QVERIFY2((Registry.*other.get)() == other.fallback, other.key);
    }

    void getDAndSetD()
    {
        // SetD, GetD and the named accessor must meet at the same key: the -3 written by name here
        // is what ReplaySpeed() returns.
        Registry.SetD(QStringLiteral("ReplaySpeed"), -3);
        QCOMPARE(dataText("ReplaySpeed"), QStringLiteral("-3"));
        QCOMPARE(Registry.GetD(QStringLiteral("ReplaySpeed"), 7), -3);
        QCOMPARE(Registry.ReplaySpeed(), -3);
        // The fallback belongs to the call, not to the key. Asking twice with different fallbacks
        // also shows that the first answer was not remembered.
        QCOMPARE(Registry.GetD(QStringLiteral("NoSuchKey"), 42), 42);
        QCOMPARE(Registry.GetD(QStringLiteral("NoSuchKey"), -1), -1);
        // The same key in the other section is a different value.
        QCOMPARE(Registry.GetD(QStringLiteral("PlayerScore1"), 9), 9);
    }

    void textOptions_data()
    {
        // The rows hold texts with a meaning in the file format: a comma makes a list, outer
        // blanks are dropped, brackets open a section, and a leading @ marks a typed value. The
        // setters must escape them so that they come back unchanged.
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("Mirowen.sre");
        QTest::newRow("empty") << QString(QLatin1String(""));
        QTest::newRow("comma") << QStringLiteral("Kim, Lee");
        QTest::newRow("blanks") << QStringLiteral("  2 ");
        QTest::newRow("ini syntax") << QStringLiteral("[Data]\nColorIndex=5; x=\"y\"");
        QTest::newRow("at sign") << QStringLiteral("@Rect(1 2 3 4)");
        QTest::newRow("unicode") << QStringLiteral("Zoë 🂡 名前");
    }
    void textOptions()
    {
        QFETCH(QString, text);
        QCOMPARE(Registry.ScoreFile(), QString());
        QCOMPARE(Registry.CurPlayerInx(), QStringLiteral("1"));
        QCOMPARE(Registry.GetPlayerName(4), QString());

        // The three setters run before the first check, so that a text which damages the file for
        // a later key is noticed too.
        Registry.SetScoreFile(text);
        Registry.SetCurPlayerInx(text);
        Registry.SetPlayerName(4, text);
        QCOMPARE(Registry.ScoreFile(), text);
        QCOMPARE(Registry.CurPlayerInx(), text);  // an empty text is not replaced by "1"
        QCOMPARE(Registry.GetPlayerName(4), text);
        QCOMPARE(dataText("ScoreFile"), text);
        QCOMPARE(dataText("CurPlayerInx"), text);
        QCOMPARE(playerText(QStringLiteral("PlayerName4")), text);
    }

    void playersOnAnEmptyStore()
    {
        for (PlayerSlot slot = FirstPlayerSlot; slot <= LastPlayerSlot; ++slot) {
            QCOMPARE(Registry.GetPlayerName(slot), QString());
            QCOMPARE(Registry.GetPlayerUID(slot), 0);
            QCOMPARE(Registry.GetPlayerGames(slot), 0);
            QCOMPARE(Registry.GetPlayerWin(slot), 0);
            QCOMPARE(Registry.GetPlayerScore(slot), 0);
            QCOMPARE(Registry.GetPlayerMoves(slot), 0);
        }
    }

    // Each slot has its own six keys: prefix and slot number, no leading zeros.
    void playerKeys()
    {
        // Fills every slot before checking any. With a shared key, a later slot would overwrite an
        // earlier one, and the second loop would find the wrong number. The bases differ by field
        // as well: slot 3 gets 103, 203 and 303, so mixed-up fields show.
        for (PlayerSlot slot = FirstPlayerSlot; slot <= LastPlayerSlot; ++slot) {
            Registry.SetPlayerName(slot, QStringLiteral("P%1").arg(slot));
            Registry.SetPlayerUID(slot, int16_t(100 + slot));
            Registry.SetPlayerGames(slot, int16_t(200 + slot));
            Registry.SetPlayerWin(slot, int16_t(300 + slot));
            // Scores and moves are 32-bit. Slot 1 already gives -100000 and 100000, which a 16-bit
            // path would cut off.
            Registry.SetPlayerScore(slot, -100000 * slot);
            Registry.SetPlayerMoves(slot, 100000 * slot);
        }
        for (PlayerSlot slot = FirstPlayerSlot; slot <= LastPlayerSlot; ++slot) {
            const QString n = QString::number(slot);
            QCOMPARE(playerText(QStringLiteral("PlayerName") + n), QStringLiteral("P%1").arg(slot));
            QCOMPARE(playerText(QStringLiteral("PlayerUID") + n), QString::number(100 + slot));
            QCOMPARE(playerText(QStringLiteral("PlayerGames") + n), QString::number(200 + slot));
            QCOMPARE(playerText(QStringLiteral("PlayerWin") + n), QString::number(300 + slot));
            QCOMPARE(playerText(QStringLiteral("PlayerScore") + n), QString::number(-100000 * slot));
            QCOMPARE(playerText(QStringLiteral("PlayerMoves") + n), QString::number(100000 * slot));
            QCOMPARE(Registry.GetPlayerName(slot), QStringLiteral("P%1").arg(slot));
            QCOMPARE(Registry.GetPlayerUID(slot), 100 + slot);
            QCOMPARE(Registry.GetPlayerGames(slot), 200 + slot);
            QCOMPARE(Registry.GetPlayerWin(slot), 300 + slot);
            QCOMPARE(Registry.GetPlayerScore(slot), -100000 * slot);
            QCOMPARE(Registry.GetPlayerMoves(slot), 100000 * slot);
        }
        QCOMPARE(playerText(QStringLiteral("PlayerName01")), QStringLiteral("<missing>"));
    }

    void playerNumbersAsText()
    {
        Registry.SetPlayerScore(10, -250);
        QCOMPARE(playerText(QStringLiteral("PlayerScore10")), QStringLiteral("-250"));
        QCOMPARE(Registry.GetPlayerScore(10), -250);
        // Slot 10 was written and slot 1 was not. The key PlayerScore1 is a prefix of
        // PlayerScore10, so this catches a lookup that matches only the start of a key.
        QCOMPARE(Registry.GetPlayerScore(1), 0);
        QCOMPARE(playerText(QStringLiteral("PlayerScore1")), QStringLiteral("<missing>"));

        // The moves must take the whole 32-bit range, while the games further down stop at the
        // 16-bit minimum.
        Registry.SetPlayerMoves(1, std::numeric_limits<int32_t>::min());
        QCOMPARE(playerText(QStringLiteral("PlayerMoves1")), QStringLiteral("-2147483648"));
        QCOMPARE(Registry.GetPlayerMoves(1), std::numeric_limits<int32_t>::min());
        Registry.SetPlayerMoves(1, std::numeric_limits<int32_t>::max());
        QCOMPARE(Registry.GetPlayerMoves(1), std::numeric_limits<int32_t>::max());
        Registry.SetPlayerGames(2, -32768);
        QCOMPARE(playerText(QStringLiteral("PlayerGames2")), QStringLiteral("-32768"));
        QCOMPARE(Registry.GetPlayerGames(2), -32768);
    }

    void emptyNameIsAFreeSlot()
    {
        // Plants the key directly, without SetPlayerName. The next check makes sure that it really
        // exists; slot 5 has no key at all, and both must read as an empty name.
        SettingsSandbox::writeText(QStringLiteral("Players"), QStringLiteral("PlayerName4"), QString(QLatin1String("")));
        QVERIFY(SettingsSandbox::readText(QStringLiteral("Players"), QStringLiteral("PlayerName4")).has_value());
        QCOMPARE(Registry.GetPlayerName(4), QString());
        QCOMPARE(Registry.GetPlayerName(5), QString());
        QVERIFY(Registry.GetPlayerName(4).isEmpty());
    }

    // A text changed outside the program reads as missing when it is not a
    // decimal number that fits: every number key then gives its default, text
    // keys give the text unchanged.
    void outsideValues_data()
    {
        QTest::addColumn<QString>("text");
        // Expected results for 16-bit and 32-bit keys. They are qint64 so that Bad, the smallest
        // 64-bit number, lies outside both ranges and cannot be mistaken for a real value.
        QTest::addColumn<qint64>("as16");
        QTest::addColumn<qint64>("as32");

        QTest::newRow("word") << "abc" << Bad << Bad;
        QTest::newRow("empty") << "" << Bad << Bad;
        QTest::newRow("blanks only") << "   " << Bad << Bad;
        QTest::newRow("blanks around") << " 12 " << 12LL << 12LL;
        QTest::newRow("tab around") << "\t-3\t" << -3LL << -3LL;
        QTest::newRow("blank inside") << "1 2" << Bad << Bad;
        // Exact halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and
        // 0.5 gives 0. Anything past the half goes to the nearest number, so 1.5000001 gives 2.
        QTest::newRow("2.5 to 2") << "2.5" << 2LL << 2LL;
        QTest::newRow("3.5 to 4") << "3.5" << 4LL << 4LL;
        QTest::newRow("-2.5 to -2") << "-2.5" << -2LL << -2LL;
        QTest::newRow("0.5 to 0") << "0.5" << 0LL << 0LL;
        QTest::newRow("2.4999") << "2.4999" << 2LL << 2LL;
        QTest::newRow("1.5000001") << "1.5000001" << 2LL << 2LL;
        QTest::newRow("-0") << "-0" << 0LL << 0LL;
        QTest::newRow("plus sign") << "+7" << 7LL << 7LL;
        QTest::newRow("leading zeros") << "007" << 7LL << 7LL;
        QTest::newRow(".5") << ".5" << 0LL << 0LL;
        QTest::newRow("5.") << "5." << 5LL << 5LL;
        // Still an exact half in spite of the 400 zeros, so it rounds to 2. The length of a text
        // alone must not make it unreadable.
        QTest::newRow("long fraction") << "2.5" + QString(400, u'0') << 2LL << 2LL;
        // Too small for a double, yet a well-formed decimal number: it has to read as 0 and not as
        // missing.
        QTest::newRow("below the smallest double") << "-0." + QString(400, u'0') + "1" << 0LL << 0LL;
        QTest::newRow("long leading zeros") << QString(400, u'0') + "12" << 12LL << 12LL;
        QTest::newRow("32767") << "32767" << 32767LL << 32767LL;
        // The range is checked after rounding. 32767.5 goes to the even 32768, which no longer
        // fits 16 bits but does fit 32.
        QTest::newRow("32767.5 rounds out of 16 bits") << "32767.5" << Bad << 32768LL;
        // The opposite end behaves differently: -32768.5 rounds to the even -32768, the lowest
        // 16-bit value, and so is accepted.
        QTest::newRow("-32768.5 rounds to -32768") << "-32768.5" << -32768LL << -32768LL;
        QTest::newRow("-32769") << "-32769" << Bad << -32769LL;
        QTest::newRow("70000") << "70000" << Bad << 70000LL;
        QTest::newRow("2147483647") << "2147483647" << Bad << 2147483647LL;
        // Rounds to 2147483648, one above the 32-bit maximum, so it is missing for both widths.
        // The negative counterpart in the next row rounds to the minimum and fits.
        QTest::newRow("2147483647.5 rounds out") << "2147483647.5" << Bad << Bad;
        QTest::newRow("-2147483648.5") << "-2147483648.5" << Bad << -2147483648LL;
        QTest::newRow("2147483648") << "2147483648" << Bad << Bad;
        QTest::newRow("99999999999") << "99999999999" << Bad << Bad;
        QTest::newRow("400 digits") << "1" + QString(400, u'0') << Bad << Bad;
        // Exponents, like nan and inf further down, are forms that common floating-point parsers
        // accept. The store takes only signs, digits and one point.
        QTest::newRow("exponent") << "1e3" << Bad << Bad;
        QTest::newRow("exponent upper") << "1E3" << Bad << Bad;
        QTest::newRow("hex") << "0x10" << Bad << Bad;
        QTest::newRow("nan") << "nan" << Bad << Bad;
        QTest::newRow("inf") << "inf" << Bad << Bad;
        QTest::newRow("-inf") << "-inf" << Bad << Bad;
        QTest::newRow("Infinity") << "Infinity" << Bad << Bad;
        QTest::newRow("group separator") << "1,000" << Bad << Bad;
        QTest::newRow("decimal comma") << "2,5" << Bad << Bad;
        QTest::newRow("trailing garbage") << "12abc" << Bad << Bad;
        QTest::newRow("two signs") << "--1" << Bad << Bad;
        QTest::newRow("mixed signs") << "+-1" << Bad << Bad;
        QTest::newRow("two points") << "1.2.3" << Bad << Bad;
        QTest::newRow("point only") << "." << Bad << Bad;
        QTest::newRow("sign only") << "-" << Bad << Bad;
        QTest::newRow("sign and point") << "+." << Bad << Bad;
        // These are digits in Unicode's sense, but only 0 to 9 count. A check built on
        // QChar::isDigit() would let them through.
        QTest::newRow("arabic-indic digits") << QStringLiteral("١٢") << Bad << Bad;
        QTest::newRow("fullwidth digits") << QStringLiteral("１２") << Bad << Bad;
        QTest::newRow("underscore") << "1_000" << Bad << Bad;
    }
    void outsideValues()
    {
        QFETCH(QString, text);
        QFETCH(qint64, as16);
        QFETCH(qint64, as32);
        // Replaces Bad by the default of the key being checked. For the text "70000", ColorIndex
        // falls back to 23 while PlayerScore3 reads 70000.
        const auto or16 = [&](qint64 fallback) { return as16 == Bad ? fallback : as16; };
        const auto or32 = [&](qint64 fallback) { return as32 == Bad ? fallback : as32; };

        const QString data = QStringLiteral("Data"), players = QStringLiteral("Players");
        // The same text goes into number keys and text keys alike. The number keys have different
        // defaults (23, -1, 7), so a fallback taken from the wrong key shows.
        for (const char* key : {"ColorIndex", "SoundStart", "ReplaySpeed", "ScoreFile", "CurPlayerInx"})
            SettingsSandbox::writeText(data, QLatin1String(key), text);
        for (const char* key : {"PlayerName3", "PlayerUID3", "PlayerGames3", "PlayerWin3", "PlayerScore3", "PlayerMoves3"})
            SettingsSandbox::writeText(players, QLatin1String(key), text);

        QCOMPARE(qint64(Registry.ColorIndex()), or16(23));
        QCOMPARE(qint64(Registry.SoundStart()), or16(-1));
        QCOMPARE(qint64(Registry.ReplaySpeed()), or16(7));
        // ReplaySpeed again, now with 99 as the fallback: an unreadable text must give the
        // caller's number, not the built-in 7.
        QCOMPARE(qint64(Registry.GetD(QStringLiteral("ReplaySpeed"), 99)), or16(99));
        QCOMPARE(qint64(Registry.GetPlayerUID(3)), or16(0));
        QCOMPARE(qint64(Registry.GetPlayerGames(3)), or16(0));
        QCOMPARE(qint64(Registry.GetPlayerWin(3)), or16(0));
        // Score and moves use the 32-bit expectation; the three player numbers above use the
        // 16-bit one.
        QCOMPARE(qint64(Registry.GetPlayerScore(3)), or32(0));
        QCOMPARE(qint64(Registry.GetPlayerMoves(3)), or32(0));
        QCOMPARE(Registry.ScoreFile(), text);
        QCOMPARE(Registry.CurPlayerInx(), text);
        QCOMPARE(Registry.GetPlayerName(3), text);
        // The store's own rule, for callers that convert a stored text themselves.
        QCOMPARE(StoredInt16(text).has_value(), as16 != Bad);
        QCOMPARE(StoredInt32(text).has_value(), as32 != Bad);
    }

    void numbersIgnoreTheUserLocale()
    {
        // A default-constructed QLocale is a copy of the current default. The guard puts it back
        // even when a failing QCOMPARE returns early, so later tests do not run under the German
        // locale.
        const QLocale saved;
        const auto restore = qScopeGuard([&] { QLocale::setDefault(saved); });
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // In German the comma is the decimal sign and the point groups digits. The store must
        // still read "3.5" as a number (the half goes to 4) and reject "3,5", which gives the
        // default 23.
        SettingsSandbox::writeText(QStringLiteral("Data"), QStringLiteral("ColorIndex"), QStringLiteral("3.5"));
        QCOMPARE(Registry.ColorIndex(), 4);
        SettingsSandbox::writeText(QStringLiteral("Data"), QStringLiteral("ColorIndex"), QStringLiteral("3,5"));
        QCOMPARE(Registry.ColorIndex(), 23);
        // Written without grouping: a German-formatted text would be "1.234.567", which has two
        // points and could not be read back.
        Registry.SetPlayerMoves(1, 1234567);
        QCOMPARE(playerText(QStringLiteral("PlayerMoves1")), QStringLiteral("1234567"));
    }

    // The file edited by hand: values the file format reads as lists or as
    // other types, and lines it cannot parse.
    void handEditedFile_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("colorIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("curPlayer");

        // An unquoted comma makes the format split the value into a list. Text keys join the parts
        // again with a comma and a blank, while "1,2" is no number and leaves ColorIndex at 23.
        QTest::newRow("unquoted lists") << QByteArray("[Data]\nColorIndex=1,2\nCurPlayerInx=3, 4\n"
                                                      "[Players]\nPlayerName1=Smith, John\n")
                                        << 23 << "Smith, John" << "3, 4";
        // Values that parse as a rectangle, point or size have no text to give, so every key here
        // reads as missing: 23, an empty name and "1".
        QTest::newRow("typed values") << QByteArray("[Data]\nColorIndex=@Rect(1 2 3 4)\nCurPlayerInx=@Point(1 2)\n"
                                                    "[Players]\nPlayerName1=@Size(3 4)\n")
                                      << 23 << "" << "1";
        QTest::newRow("byte array") << QByteArray("[Data]\nColorIndex=@ByteArray(15)\n[Players]\nPlayerName1=@ByteArray(Ann)\n")
                                    << 15 << "Ann" << "1";
        QTest::newRow("quoted and spaced") << QByteArray("[Data]\nColorIndex = \"12\" \n CurPlayerInx =  2  \n")
                                           << 12 << "" << "2";
        // The first section header is never closed and ColorIndex has no equals sign, so it stays
        // 23. The Players header is still recognised, and the unclosed quote takes the line end
        // into the name, hence "Ann\n".
        QTest::newRow("garbage") << QByteArray("[Data\nColorIndex\n\x01\x02\xff\xfe=\n=\n[Players]]]\nPlayerName1=\"Ann\n")
                                 << 23 << "Ann\n" << "1";
        // The literal is split after \x00 because a hex escape takes in every hex digit that
        // follows; the C of ColorIndex would become part of it.
        QTest::newRow("binary") << withNuls("\x00\xff\x7f[Data]\x00" "ColorIndex=9\x00") << 23 << "" << "1";
    }
    void handEditedFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, colorIndex);
        QFETCH(QString, name);
        QFETCH(QString, curPlayer);
        const QString file = cRegistry::StorePath();
        // Nothing has been written in this sandbox yet, so the store's folder may not exist, and
        // QFile::open does not create folders.
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(contents);
        // Closing flushes the bytes to disk, so that the reads below see the whole file.
        out.close();

        QCOMPARE(Registry.ColorIndex(), colorIndex);
        QCOMPARE(Registry.GetPlayerName(1), name);
        QCOMPARE(Registry.CurPlayerInx(), curPlayer);
        // No row sets LastGameID, so damage elsewhere in the file must leave it at its default 1.
        QCOMPARE(Registry.LastGameID(), 1);
        // The store stays usable.
        Registry.SetColorIndex(77);
        Registry.SetPlayerName(1, QStringLiteral("Bo"));
        QCOMPARE(Registry.ColorIndex(), 77);
        QCOMPARE(Registry.GetPlayerName(1), QStringLiteral("Bo"));
    }

    void changesFromOutsideAreSeen()
    {
        Registry.SetColorIndex(5);
        QCOMPARE(Registry.ColorIndex(), 5);
        QFile out(cRegistry::StorePath());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("[Data]\nColorIndex=101\n");
        out.close();
        // The running program reads the file again when asked to (and at its
        // next write); it keeps what it read in memory otherwise.
        Registry.Refresh();
        QCOMPARE(Registry.ColorIndex(), 101);
    }

    // A write merges what another writer changed since this one last read the
    // file: only the keys written are replaced.
    void aWriteKeepsWhatOthersWrote()
    {
        Registry.SetColorIndex(5);
        Registry.SetPlayerName(1, QStringLiteral("Ann"));
        QFile out(cRegistry::StorePath());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("[Data]\nColorIndex=101\n[Players]\nPlayerName1=Bob\nPlayerName2=Cy\n");
        out.close();
        Registry.SetPlayerName(1, QStringLiteral("Di"));
        QCOMPARE(dataText("ColorIndex"), QStringLiteral("101"));
        QCOMPARE(Registry.ColorIndex(), 101);
        QCOMPARE(Registry.GetPlayerName(1), QStringLiteral("Di"));
        QCOMPARE(Registry.GetPlayerName(2), QStringLiteral("Cy"));
    }

    void unwritableStoreIsReported()
    {
        // A folder where the file should be: no write can succeed, even as root.
        QVERIFY(QDir().mkpath(cRegistry::StorePath()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^settings: cannot write Data/ColorIndex")));
        Registry.SetColorIndex(5);
        // Kept in memory for the run: the program goes on with what it wrote.
        QCOMPARE(Registry.ColorIndex(), 5);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^settings: cannot write Players/PlayerScore2")));
        Registry.SetPlayerScore(2, 9);
        QCOMPARE(Registry.GetPlayerScore(2), 9);
        QVERIFY(!Registry.CanSave());
        QVERIFY(QFileInfo(cRegistry::StorePath()).isDir());
    }

    // A program killed while it took a lock of the store leaves an empty lock
    // file; the next write must not wait for it to grow old, nor give up.
    void emptyLockFileLeftByAKill_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the lock of QSettings") << QStringLiteral(".lock");
        QTest::newRow("the lock of the program") << QString(ProgramLock);
    }
    void emptyLockFileLeftByAKill()
    {
        QFETCH(QString, suffix);
        const QString file = cRegistry::StorePath();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile lock(file + suffix);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QElapsedTimer took;
        took.start();
        Registry.SetColorIndex(5);
        // Not a speed goal: without the fix the write hangs for QLockFile's 30 s.
        QVERIFY2(took.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(took.elapsed())));
        QCOMPARE(Registry.ColorIndex(), 5);
        QVERIFY(!QFileInfo::exists(lock.fileName()));
        QVERIFY(Registry.CanSave());
        QCOMPARE(onDisk("Data/ColorIndex"), QStringLiteral("5"));
    }

    // A folder where a lock file goes can never be taken as a lock. The write
    // gives up within seconds, the program goes on with what it wrote, the
    // player is told once, and the file stays as it was.
    void lockThatCannotBeTaken_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("noticeFirst");
        QTest::newRow("the lock of QSettings") << QStringLiteral(".lock") << true;
        QTest::newRow("the lock of the program") << QString(ProgramLock) << true;
        QTest::newRow("notice installed after the failure") << QStringLiteral(".lock") << false;
    }
    void lockThatCannotBeTaken()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, noticeFirst);
        SettingsSandbox::writeText(QStringLiteral("Players"), QStringLiteral("PlayerName1"), QStringLiteral("Ann"));
        SettingsSandbox::writeText(QStringLiteral("Data"), QStringLiteral("ColorIndex"), QStringLiteral("9"));
        const QString file = cRegistry::StorePath();
        const QByteArray before = fileBytes(file);
        QVERIFY(QDir().mkpath(file + suffix));
        QStringList told;
        const auto notice = [&](const QString& f) { told << f; };
        const auto uninstall = qScopeGuard([] { InstallCannotSaveNotice({}); });
        if (noticeFirst)
            InstallCannotSaveNotice(notice);
        const QRegularExpression unsaved(QStringLiteral("^settings: cannot write .* kept until the program ends$"));

        QTest::ignoreMessage(QtWarningMsg, unsaved);
        Registry.SetColorIndex(5);
        QCOMPARE(Registry.ColorIndex(), 5);
        QCOMPARE(told, noticeFirst ? QStringList{file} : QStringList{});
        if (!noticeFirst) {
            InstallCannotSaveNotice(notice);
            QCOMPARE(told, QStringList{file});
        }

        // Later writes and a transaction stay in memory, without another notice.
        QTest::ignoreMessage(QtWarningMsg, unsaved);
        Registry.SetPlayerName(1, QStringLiteral("Bo"));
        QTest::ignoreMessage(QtWarningMsg, unsaved);
        {
            SettingsTransaction record;
            Registry.SetPlayerGames(1, int16_t(Registry.GetPlayerGames(1) + 7));
            Registry.SetPlayerWin(1, 6);
            record.Commit();
        }
        QCOMPARE(Registry.GetPlayerName(1), QStringLiteral("Bo"));
        QCOMPARE(Registry.GetPlayerGames(1), 7);
        QCOMPARE(Registry.GetPlayerWin(1), 6);
        QCOMPARE(Registry.ColorIndex(), 5);
        QCOMPARE(told.size(), 1);
        QVERIFY(!Registry.CanSave());
        QCOMPARE(fileBytes(file), before);
        QVERIFY(QFileInfo(file + suffix).isDir());
    }

    // Faults that only a player who may not write or read a file meets: a
    // stale lock left by a run as another user, and a settings file that the
    // player cannot read. Root passes every permission, so as root the child
    // runs as the user nobody; as anyone else the permission bits do it.
    void fileOfAnotherUser_data()
    {
        QTest::addColumn<QString>("lockSuffix");  // empty: the file itself
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("record");
        QTest::newRow("stale lock of QSettings") << QStringLiteral(".lock") << "Ann" << "4 3 38 53";
        QTest::newRow("stale lock of the program") << QString(ProgramLock) << "Ann" << "4 3 38 53";
        // Read as empty: the default player lives in memory only.
        QTest::newRow("file the player cannot read") << QString() << "Player 1" << "1 1 -2 3";
    }
    void fileOfAnotherUser()
    {
        QFETCH(QString, lockSuffix);
        QFETCH(QString, name1);
        QFETCH(QString, record);
        for (const auto& [key, text] : {std::pair{"PlayerName1", "Ann"}, {"PlayerUID1", "100"}, {"PlayerGames1", "3"},
                                        {"PlayerWin1", "2"}, {"PlayerScore1", "40"}, {"PlayerMoves1", "50"}})
            SettingsSandbox::writeText(QStringLiteral("Players"), QLatin1String(key), QLatin1String(text));
        const QString file = cRegistry::StorePath();
        const QByteArray before = fileBytes(file);
        QVERIFY(giveToPlayer(sandbox->path()));
        QVERIFY(giveToPlayer(QFileInfo(file).path()));
        if (!lockSuffix.isEmpty()) {
            QVERIFY(giveToPlayer(file));
            // A run as this test's own user, killed while it held the lock.
            QProcess holder;
            holder.start(childProgram(), {sandbox->path(), QStringLiteral("hold-lock"), file + lockSuffix});
            QVERIFY(holder.waitForFinished(30000));
            QCOMPARE(holder.readAllStandardOutput(), QByteArray("locked\n"));
            if (!RunsAsRoot())
                QVERIFY(QFile::setPermissions(file + lockSuffix, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            QVERIFY(QFile::setPermissions(file, RunsAsRoot() ? QFile::ReadOwner | QFile::WriteOwner : QFile::WriteOwner));
        }
        const auto readable = qScopeGuard([&] { QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); });

        QProcess child;
        startAsPlayer(child, sandbox->path(), {sandbox->path(), QStringLiteral("cannot-save")});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        QVERIFY2(child.waitForFinished(60000), "the child hangs");
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAllStandardError().constData());
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("told ") + file, QStringLiteral("name1 ") + name1,
                              QStringLiteral("sound 0 color 5"), QStringLiteral("record ") + record}));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(fileBytes(file), before);
    }

    // Each write leaves the file with a later modification time (in whole
    // milliseconds, as QSettings compares them) than the file it replaced:
    // another instance, which reads the file again only when its size or its
    // time changed, sees every write, even one of the same size in the same
    // millisecond, or after a file dated in the future.
    void writesMoveTheFileTimeOn_data()
    {
        QTest::addColumn<qint64>("ahead");
        QTest::newRow("many writes in a row") << qint64(0);
        QTest::newRow("a file dated ten seconds ahead") << qint64(10000);
    }
    void writesMoveTheFileTimeOn()
    {
        QFETCH(qint64, ahead);
        Registry.SetColorIndex(10);
        const QString file = cRegistry::StorePath();
        const auto modified = [&] { return QFileInfo(file).lastModified().toMSecsSinceEpoch(); };
        if (ahead > 0) {
            QFile dated(file);
            QVERIFY(dated.open(QIODevice::ReadWrite));
            QVERIFY(dated.setFileTime(QDateTime::currentDateTimeUtc().addMSecs(ahead), QFileDevice::FileModificationTime));
        }
        qint64 previous = modified();
        // The same size each time: 12 and 21.
        for (int i = 0; i < 50; ++i) {
            Registry.SetColorIndex(i % 2 == 0 ? 12 : 21);
            const qint64 now = modified();
            QVERIFY2(now > previous, qPrintable(QStringLiteral("write %1: %2 after %3").arg(i).arg(now).arg(previous)));
            previous = now;
        }
        QCOMPARE(onDisk(QStringLiteral("Data/ColorIndex")), QStringLiteral("21"));
    }

    void initCreatesTheScoreFile()
    {
        QTemporaryDir cwd;
        QVERIFY(cwd.isValid());
        const QString saved = QDir::currentPath();
        // Declared after cwd and therefore run before it is destroyed: the process leaves the
        // temporary folder before that folder is deleted, which some platforms require.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(saved); });
        QVERIFY(QDir::setCurrent(cwd.path()));

        Registry.Init();
        QCOMPARE(Registry.ScoreFile(), QStringLiteral("Mirowen.sre"));
        const QString score = cwd.filePath(QStringLiteral("Mirowen.sre"));
        QVERIFY(QFileInfo::exists(score));
        QCOMPARE(QFileInfo(score).size(), 0);

        // Second half: the score file now has content and the setting points elsewhere. Init()
        // must reset the setting to Mirowen.sre but leave the existing file's bytes alone.
        QFile file(score);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        Registry.SetScoreFile(QStringLiteral("other"));
        Registry.Init();
        QCOMPARE(Registry.ScoreFile(), QStringLiteral("Mirowen.sre"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
        // Mirowen.sre is the only entry, so Init() created nothing for the name "other" that was
        // set before it ran.
        QCOMPARE(QDir(cwd.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"Mirowen.sre"});
    }

    // Another process (a later run) reads what this one wrote.
    void laterRunReadsTheStore()
    {
        Registry.SetSoundUndo(0);
        Registry.SetPlayerScore(10, -250);
        Registry.SetPlayerName(4, QStringLiteral("Kim, Lee"));
        Registry.SetReplaySpeed(-3);
        QProcess child;
        // The child is given this sandbox's folder, so it opens the same store. In "print" mode it
        // answers with one line: sound undo, score of slot 10, name of slot 4 and replay speed.
        child.start(childProgram(), {sandbox->path(), QStringLiteral("print")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("0 -250 Kim, Lee -3\n"));
    }

    // A program killed right after a write loses nothing.
    void killedRightAfterAWrite()
    {
        QProcess child;
        child.start(childProgram(), {sandbox->path(), QStringLiteral("kill")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("written\n"));
        QCOMPARE(Registry.SoundUndo(), 0);
        QCOMPARE(dataText("SoundUndo"), QStringLiteral("0"));
        QCOMPARE(Registry.GetPlayerName(4), QStringLiteral("Kim, Lee"));
        QCOMPARE(Registry.GetPlayerScore(10), -250);
    }

    // Killed at any moment during a stream of writes: the file stays whole, it
    // holds at least the last value reported written, and it can be written
    // again at once.
    void killedDuringWrites()
    {
        Registry.SetReplaySpeed(-3);
        Registry.SetPlayerName(1, QStringLiteral("Ann"));
        QProcess child;
        child.start(childProgram(), {sandbox->path(), QStringLiteral("loop")});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        while (lastWritten(output) < 100 && child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
        QVERIFY(lastWritten(output) >= 100);
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        output += child.readAllStandardOutput();
        const int last = lastWritten(output);

        Registry.Refresh();
        const int32_t moves = Registry.GetPlayerMoves(1);
        QVERIFY2(moves == last || moves == last + 1, qPrintable(QStringLiteral("%1 after %2").arg(moves).arg(last)));
        QCOMPARE(Registry.ReplaySpeed(), -3);
        QCOMPARE(Registry.GetPlayerName(1), QStringLiteral("Ann"));
        Registry.SetPlayerMoves(1, 7);
        QCOMPARE(Registry.GetPlayerMoves(1), 7);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TAVRENNE_TEST(TestSettingsStore)
#include "tst_settings_store.moc"

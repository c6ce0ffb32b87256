/*
 * Tests which sound a named request plays, the embedded wave images, and the Qt player that turns
 * samples into voices. A request runs from mSound::PlaySound through the stored switches to the
 * output set with SetSoundOutput, which is a recording lambda unless a test puts another in its
 * place. Output and request handler are global, so they are set up before each test and cleared
 * after it. The player tests replace audio streams with voices that write their start and stop to
 * a string log, which makes order and lifetime comparable as text.
 */
#include "records/sounds.h"

#include "records/sound_requests.h"
#include "settings_sandbox.h"
#include "table/qt_sound_output.h"
#include "test_registry.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTest>
#include <QtEndian>

#include <QTimer>

#include <memory>
#include <optional>

namespace {

using Switches = QList<QPair<QString, QString>>;

// What ReadWave takes from the header. dataAt is the offset of the first sample byte within the
// image, so mid(dataAt, dataBytes) cuts out the samples.
struct WaveInfo {
    quint16 format = 0;
    quint16 channels = 0;
    quint32 rate = 0;
    quint16 bits = 0;
    quint32 dataBytes = 0;
    qsizetype dataAt = 0;
};

// Neither reader checks bounds: the caller must know that two or four bytes are there at `at`.
quint16 U16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 U32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// Walks the chunks of a RIFF/WAVE image; an empty optional when it is not one
// or a chunk runs past the end.
std::optional<WaveInfo> ReadWave(const QByteArray& image)
{
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE")
        return std::nullopt;
    // The stored size leaves out the first 8 bytes, so an image of 1000 bytes must say 992. This
    // also turns down images cut short or with bytes added at the end.
    if (U32(image, 4) != quint32(image.size() - 8))
        return std::nullopt;
    WaveInfo info;
    bool haveFormat = false, haveData = false;
    // Starts behind the 12-byte file header. The condition keeps the 8-byte chunk header inside
    // the image, and fewer than 8 bytes left over end the walk.
    for (qsizetype at = 12; at + 8 <= image.size();) {
        const QByteArray id = image.mid(at, 4);
        const quint32 size = U32(image, at + 4);
        // Has to come before the format fields are read: with it and the minimum size of 16, the
        // last read, at + 22, stays inside the image.
        if (at + 8 + qsizetype(size) > image.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            info.format = U16(image, at + 8);
            info.channels = U16(image, at + 10);
            info.rate = U32(image, at + 12);
            const quint32 byteRate = U32(image, at + 16);
            const quint16 blockAlign = U16(image, at + 20);
            info.bits = U16(image, at + 22);
            // The two derived fields must agree with the others. For 16-bit stereo at 22050 Hz the
            // block is 2 * 16 / 8 = 4 bytes and the byte rate 88200.
            if (blockAlign != info.channels * info.bits / 8 || byteRate != info.rate * blockAlign)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            info.dataBytes = size;
            info.dataAt = at + 8;
            haveData = true;
        }
        // Chunks start on even offsets and the pad byte is not part of the size: a chunk of 5
        // bytes takes 8 + 5 + 1 = 14.
        at += 8 + qsizetype(size) + (size & 1);
    }
    if (!haveFormat || !haveData)
        return std::nullopt;
    return info;
}

// Writes the switches as an outside edit would.
void Store(const Switches& stored)
{
    // Plain text goes in, so a test can also store values that are no proper switch, such as
    // "loud". The caller's sandbox has to exist by then.
    for (const auto& [key, text] : stored)
        SettingsSandbox::writeText(QStringLiteral("Data"), key, text);
}

// The loaded sound whose samples these are, or "?".
QString ResourceOf(const mSound::Pcm& sound)
{
    // Matches by content, and the first match wins. It relies on the sounds being loaded, which
    // init sees to.
    for (const char* name : mSound::Resources)
        if (mSound::Samples(QLatin1String(name)) == sound)
            return QLatin1String(name);
    return QStringLiteral("?");
}

// A voice that notes when it starts and stops, by the sound it plays.
class NotedVoice : public QtSound::Voice {
public:
    // The log is held by reference and must outlive the voice. The name is looked up once, here,
    // so the stop line is sure to match the start line.
    NotedVoice(QStringList& log, const mSound::Pcm& sound) : m_log(log), m_name(ResourceOf(sound))
    {
        m_log << QStringLiteral("start ") + m_name;
    }
    // Destruction is what counts as stopping, so a copied voice would log a second stop; that is
    // why copying is deleted.
    ~NotedVoice() override { m_log << QStringLiteral("stop ") + m_name; }
    NotedVoice(const NotedVoice&) = delete;
    NotedVoice& operator=(const NotedVoice&) = delete;

private:
    QStringList& m_log;
    QString m_name;
};

// Voices that note themselves in `log`; the first `refused` ones the output
// does not take.
QtSound::VoiceFactory NotedVoices(QStringList& log, int refused = 0)
{
    // The count is captured by value and drops with each refusal, which needs `mutable`. With
    // refused = 1 the first call gives nothing and the second a voice.
    return [&log, refused](const mSound::Pcm& sound) mutable -> std::unique_ptr<QtSound::Voice> {
        if (refused > 0) {
            --refused;
            log << QStringLiteral("refused ") + ResourceOf(sound);
            return nullptr;
        }
        return std::make_unique<NotedVoice>(log, sound);
    };
}

} // namespace

class TestSounds : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Needed before every test, not just once, because cleanup removes the request handler
        // that this installs.
        mSound::LoadSounds();
        mSound::SetSoundOutput([this](const QString& resource, const mSound::Pcm& sound) {
            heard << resource;
            // Checks that the samples handed over belong to the name handed over with them.
            QCOMPARE(sound, mSound::Samples(resource));
        });
        heard.clear();
    }
    void cleanup()
    {
        // Drops callbacks that refer to this object or to a test's local variables, so that none
        // is called after those are gone.
        mSound::SetSoundOutput({});
        mSound::SetSoundRequestHandler({});
    }

    // What a request plays, through the handler that LoadSounds installs.
    void requests_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Switches>("stored");
        QTest::addColumn<QString>("plays");

        QTest::newRow("Start by default") << "Start" << Switches{} << "START";
        QTest::newRow("CardUp off by default") << "CardUp" << Switches{} << "";
        QTest::newRow("CardDown off by default") << "CardDown" << Switches{} << "";
        QTest::newRow("AutoPlay by default") << "AutoPlay" << Switches{} << "AUTOPLAY";
        QTest::newRow("Undo by default") << "Undo" << Switches{} << "UNDO";
        // Redo has no wave of its own and shares UNDO, though it has its own switch, as the rows
        // further down show.
        QTest::newRow("Redo by default") << "Redo" << Switches{} << "UNDO";
        QTest::newRow("Win by default") << "Win" << Switches{} << "WIN";
        // "-1" is the stored form of on. "1" counts as off, even for a sound that is on by
        // default.
        QTest::newRow("CardUp switched on") << "CardUp" << Switches{{"SoundCardUp", "-1"}} << "CARDUP";
        QTest::newRow("CardDown switched on") << "CardDown" << Switches{{"SoundCardDown", "-1"}} << "CARDDOWN";
        QTest::newRow("Redo follows its own switch")
            << "Redo" << Switches{{"SoundUndo", "0"}, {"SoundRedo", "-1"}} << "UNDO";
        QTest::newRow("Redo off, Undo on") << "Redo" << Switches{{"SoundUndo", "-1"}, {"SoundRedo", "0"}} << "";
        QTest::newRow("Undo off") << "Undo" << Switches{{"SoundUndo", "0"}} << "";
        QTest::newRow("a switch stored as 1 is off") << "Win" << Switches{{"SoundWin", "1"}} << "";
        QTest::newRow("a switch stored as 1 is off (AutoPlay)")
            << "AutoPlay" << Switches{{"SoundAutoPlay", "1"}} << "";
        // Win is on by default, so text that cannot be read as a switch leaves it playing.
        QTest::newRow("a bad stored switch reads as its default")
            << "Win" << Switches{{"SoundWin", "loud"}} << "WIN";
        QTest::newRow("case counts") << "undo" << Switches{} << "";
        QTest::newRow("no trailing blank") << "Undo " << Switches{} << "";
        QTest::newRow("a resource name is no sound name") << "UNDO" << Switches{} << "";
        // STOCK and SEL are embedded as files, but no request name leads to them.
        QTest::newRow("Stock has no name") << "Stock" << Switches{} << "";
        QTest::newRow("Sel has no name") << "Sel" << Switches{} << "";
        QTest::newRow("empty name") << "" << Switches{} << "";
    }
    void requests()
    {
        QFETCH(QString, name);
        QFETCH(Switches, stored);
        QFETCH(QString, plays);
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        Store(stored);

        // BufferFor gives the resource name, or an empty string when nothing is to be played;
        // PlaySound must come to the same answer.
        QCOMPARE(mSound::BufferFor(name), plays);
        mSound::PlaySound(name);
        // Comparing the whole list also catches a sound that is played twice.
        QCOMPARE(heard, plays.isEmpty() ? QStringList() : QStringList{plays});
        // Asking does not write the switches back.
        for (const auto& [key, text] : stored)
            QCOMPARE(SettingsSandbox::readText(QStringLiteral("Data"), key), std::optional<QString>(text));
    }

    // Every embedded sound, played or not, is a short PCM WAVE image; the
    // six playable ones are decoded at loading into the samples it holds.
    void waves_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("loaded");
        for (const char* name : {"START", "CARDUP", "CARDDOWN", "AUTOPLAY", "UNDO", "WIN"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"STOCK", "SEL"})
            QTest::newRow(name) << name << false;
    }
    void waves()
    {
        QFETCH(QString, resource);
        QFETCH(bool, loaded);
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(resource));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray image = file.readAll();
        // A resource that is embedded but not loaded yields an empty image, not an error.
        QCOMPARE(mSound::Wave(resource), loaded ? image : QByteArray());

        const std::optional<WaveInfo> info = ReadWave(image);
        // Must come before the fields are used, since an empty optional may not be dereferenced.
        QVERIFY(info);
        // Format code 1 is uncompressed PCM.
        QCOMPARE(info->format, quint16(1));
        QVERIFY(info->channels == 1 || info->channels == 2);
        QVERIFY(info->bits == 8 || info->bits == 16);
        QVERIFY(info->rate >= 8000 && info->rate <= 48000);
        const quint32 frameBytes = info->channels * info->bits / 8u;
        // The data must be whole frames: with 4 bytes a frame, 4002 bytes would leave half a frame
        // over.
        QCOMPARE(info->dataBytes % frameBytes, 0u);
        const double seconds = double(info->dataBytes / frameBytes) / info->rate;
        QVERIFY2(seconds > 0.02 && seconds <= 0.7, qPrintable(QString::number(seconds)));

        const mSound::Pcm samples = mSound::Samples(resource);
        QCOMPARE(samples.isValid(), loaded);
        // For the sounds that are not loaded, the empty result was the last thing to check.
        if (!loaded)
            return;
        QCOMPARE(samples.channels, int(info->channels));
        QCOMPARE(samples.sampleRate, int(info->rate));
        QCOMPARE(samples.bitsPerSample, int(info->bits));
        QCOMPARE(samples.floating, false);
        // Byte for byte: loading cuts the samples out and does not convert them.
        QCOMPARE(samples.samples, image.mid(info->dataAt, info->dataBytes));
    }

    // A request with an output that replaces itself while it plays.
    void outputReplacedWhilePlaying()
    {
        SettingsSandbox sandbox;
        int calls = 0;
        // Clearing the output from inside its own call drops the very function that is running, so
        // the sender has to cope with that. The second request then finds no output, and the count
        // stays at 1.
        mSound::SetSoundOutput([&](const QString&, const mSound::Pcm&) {
            ++calls;
            mSound::SetSoundOutput({});
        });
        mSound::PlaySound(QStringLiteral("Undo"));
        mSound::PlaySound(QStringLiteral("Undo"));
        QCOMPARE(calls, 1);
    }

    // Requests through the Qt player, with voices that note themselves in
    // place of audio streams. Each request returns with its voice started,
    // cuts off the one before, and the last one asked for is the one that
    // plays on; requests that play nothing leave it alone.
    void playerRequests_data()
    {
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<Switches>("stored");
        QTest::addColumn<QStringList>("voices");
        QTest::addColumn<QString>("playing");

        QTest::newRow("one request") << QStringList{"Undo"} << Switches{} << QStringList{"start UNDO"} << "UNDO";
        // Every stop comes before the next start, so two voices never overlap. Six requests make
        // six starts and five stops, as the last voice is still playing.
        QTest::newRow("undo and redo at a quick pace")
            << QStringList{"Undo", "Redo", "Undo", "Redo", "Undo", "Redo"} << Switches{}
            << QStringList{"start UNDO", "stop UNDO", "start UNDO", "stop UNDO", "start UNDO", "stop UNDO",
                           "start UNDO", "stop UNDO", "start UNDO", "stop UNDO", "start UNDO"}
            << "UNDO";
        QTest::newRow("the last request plays")
            << QStringList{"Undo", "Redo", "Undo", "Win"} << Switches{}
            << QStringList{"start UNDO", "stop UNDO", "start UNDO", "stop UNDO", "start UNDO", "stop UNDO",
                           "start WIN"}
            << "WIN";
        QTest::newRow("a request cuts the win off")
            << QStringList{"Win", "Redo"} << Switches{} << QStringList{"start WIN", "stop WIN", "start UNDO"}
            << "UNDO";
        QTest::newRow("a switched-off sound lets it play on")
            << QStringList{"Undo", "Win"} << Switches{{"SoundWin", "0"}} << QStringList{"start UNDO"} << "UNDO";
        // After Redo come a resource without a request name, a name in the wrong case and an empty
        // one; none of them may stop the voice.
        QTest::newRow("no sound name lets it play on")
            << QStringList{"Redo", "Stock", "undo", ""} << Switches{} << QStringList{"start UNDO"} << "UNDO";
        QTest::newRow("nothing switched on") << QStringList{"Undo", "Redo"}
                                             << Switches{{"SoundUndo", "0"}, {"SoundRedo", "0"}} << QStringList{}
                                             << "";
    }
    void playerRequests()
    {
        QFETCH(QStringList, requests);
        QFETCH(Switches, stored);
        QFETCH(QStringList, voices);
        QFETCH(QString, playing);
        SettingsSandbox sandbox;
        QVERIFY(sandbox.isValid());
        Store(stored);
        // Declared before the player so that it is destroyed after it: a voice still playing
        // writes its stop line when the player goes.
        QStringList log;
        QtSound::Player player(NotedVoices(log));
        mSound::SetSoundOutput(player.output());

        for (const QString& name : requests)
            mSound::PlaySound(name);
        QCOMPARE(log, voices);
        QCOMPARE(player.isPlaying(), !playing.isEmpty());
        const QTimer& timer = player.playedOutTimer();
        QCOMPARE(timer.isActive(), !playing.isEmpty());
        if (playing.isEmpty())
            return;
        // Kept until the whole sound and the tail have had their time, once.
        QVERIFY(timer.isSingleShot());
        // The wait is the length of the sound plus TailMs, so the voice is not let go before its
        // end.
        QCOMPARE(qint64(timer.interval()), mSound::Samples(playing).durationMs() + QtSound::Player::TailMs);

        // The timer's tick lets the voice go; then nothing runs.
        QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&timer), "timeout", Qt::DirectConnection));
        QCOMPARE(log, voices + QStringList{QStringLiteral("stop ") + playing});
        QVERIFY(!player.isPlaying());
        QVERIFY(!timer.isActive());
    }

    // An output that refuses a stream leaves nothing playing or waiting, and
    // the next request tries again.
    void playerRefusedVoice()
    {
        SettingsSandbox sandbox;
        QStringList log;
        // The factory turns down one voice and takes the next.
        QtSound::Player player(NotedVoices(log, 1));
        mSound::SetSoundOutput(player.output());
        mSound::PlaySound(QStringLiteral("Win"));
        QCOMPARE(log, QStringList{"refused WIN"});
        QVERIFY(!player.isPlaying());
        QVERIFY(!player.playedOutTimer().isActive());
        mSound::PlaySound(QStringLiteral("Undo"));
        QCOMPARE(log, (QStringList{"refused WIN", "start UNDO"}));
        QVERIFY(player.playedOutTimer().isActive());
    }

    // Samples that cannot be played make no voice and do not cut one off.
    void playerUndecodable()
    {
        SettingsSandbox sandbox;
        QStringList log;
        QtSound::Player player(NotedVoices(log));
        // An empty Pcm, with no format and no samples.
        player.play(mSound::Pcm());
        QCOMPARE(log, QStringList());
        player.play(mSound::Samples(QStringLiteral("UNDO")));
        // One byte in 16-bit mono is half a frame, so there is nothing to play. The log must show
        // neither a new start nor a stop of UNDO.
        player.play(mSound::Pcm{1, 22050, 16, false, QByteArray(1, 'x')});
        QCOMPARE(log, QStringList{"start UNDO"});
        QVERIFY(player.isPlaying());
    }

    // A player that goes while it plays stops its sound; its output then
    // plays nothing.
    void playerGoneWhilePlaying()
    {
        SettingsSandbox sandbox;
        QStringList log;
        {
            // The inner scope destroys the player while its output is still installed, which the
            // request after the scope then calls.
            QtSound::Player player(NotedVoices(log));
            mSound::SetSoundOutput(player.output());
            mSound::PlaySound(QStringLiteral("Win"));
        }
        QCOMPARE(log, (QStringList{"start WIN", "stop WIN"}));
        mSound::PlaySound(QStringLiteral("Undo"));
        QCOMPARE(log, (QStringList{"start WIN", "stop WIN"}));
    }

    // The Qt player on a machine without an audio output (CI has none):
    // requests return, nothing crashes and nothing floods the log.
    void qtPlayerWithoutDevice()
    {
        SettingsSandbox sandbox;
        // Static because a message handler is a plain function pointer, so the lambda cannot
        // capture a local. It is set to zero on each run for the same reason: the value would
        // carry over.
        static int warnings = 0;
        warnings = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    ++warnings;
            });
        QtSound::Install();
        for (int i = 0; i < 20; ++i) {
            mSound::PlaySound(QStringLiteral("Undo"));
            mSound::PlaySound(QStringLiteral("Redo"));
        }
        mSound::PlaySound(QStringLiteral("Win"));
        // Runs the event loop for a moment, so that warnings raised later than the calls are
        // counted too.
        QTest::qWait(50);
        // The old handler goes back before the skip and the comparison, as either may leave the
        // function.
        qInstallMessageHandler(previous);
        // Comes after the requests on purpose: they run on every machine, and only the warning
        // count is left out where a device exists.
        if (!QMediaDevices::audioOutputs().isEmpty())
            QSKIP("this machine has an audio output");
        QCOMPARE(warnings, 0);
    }

private:
    // The resource names that init's output was given, in order. Tests that install their own
    // output leave it empty.
    QStringList heard;
};

TAVRENNE_TEST(TestSounds)
#include "tst_sounds.moc"

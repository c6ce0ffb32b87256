/*
 * Turns decoded samples into a Qt audio stream and keeps that stream just long enough to be heard.
 * Install probes for an output once and hands mSound a callback into the player. Each valid
 * request then drops the current voice, asks the factory for a new one and starts the timer that
 * ends it.
 */
#include "table/qt_sound_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

QAudioFormat FormatOf(const mSound::Pcm& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    switch (sound.bitsPerSample) {
    case 8:
        format.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        format.setSampleFormat(QAudioFormat::Int16);
        break;
    case 32:
        format.setSampleFormat(sound.floating ? QAudioFormat::Float : QAudioFormat::Int32);
        break;
    // Any other depth leaves the sample format unknown, so the format is invalid and MakeSinkVoice
    // returns null.
    default:
        break;
    }
    return format;
}

// A stream of its own on the default output, pulling the samples from
// memory; the buffer shares them with the loaded sound.
class SinkVoice : public QtSound::Voice {
public:
    explicit SinkVoice(const mSound::Pcm& sound) : m_sink(FormatOf(sound))
    {
        m_buffer.setData(sound.samples);
        m_buffer.open(QIODevice::ReadOnly);
        m_sink.start(&m_buffer);
    }
    ~SinkVoice() override { m_sink.stop(); }
    SinkVoice(const SinkVoice&) = delete;
    SinkVoice& operator=(const SinkVoice&) = delete;

    bool started() const { return m_sink.error() == QAudio::NoError && m_sink.state() != QAudio::StoppedState; }

private:
    // Declared before the sink, so it is destroyed after it: the sink reads from this buffer
    // through a pointer.
    QBuffer m_buffer;
    QAudioSink m_sink;
};

std::unique_ptr<QtSound::Voice> MakeSinkVoice(const mSound::Pcm& sound)
{
    if (!FormatOf(sound).isValid())
        return nullptr;
    auto voice = std::make_unique<SinkVoice>(sound);
    if (!voice->started())
        return nullptr;
    return voice;
}

QtMessageHandler g_previousHandler = nullptr;

// Passes on every message but the sound server's complaint that it is not
// there, which says no more than an empty list of outputs.
void QuietProbe(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

bool HaveOutput()
{
    // The filter is in place only during the probe; the handler it replaced is put back right
    // after.
    g_previousHandler = qInstallMessageHandler(&QuietProbe);
    const bool any = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(g_previousHandler);
    return any;
}

} // namespace

namespace QtSound {

Player::Player(VoiceFactory factory, QObject* parent) : QObject(parent), m_factory(std::move(factory))
{
    m_playedOut.setSingleShot(true);
    m_playedOut.callOnTimeout(this, &Player::playedOut);
}

Player::~Player() { m_voice.reset(); }

void Player::play(const mSound::Pcm& sound)
{
    if (!sound.isValid() || !m_factory)
        return;
    // The old voice goes before the factory runs, so two sounds never overlap.
    playedOut();
    m_voice = m_factory(sound);
    // A 2000 ms sound gets a 2300 ms timer. Capping the duration before the tail is added keeps
    // the sum within int.
    if (m_voice)
        m_playedOut.start(int(std::min<qint64>(sound.durationMs(), INT_MAX - TailMs)) + TailMs);
}

void Player::playedOut()
{
    m_playedOut.stop();
    m_voice.reset();
}

mSound::SoundOutput Player::output()
{
    // The callback may outlive the player; the QPointer is then null and the call does nothing.
    return [self = QPointer<Player>(this)](const QString&, const mSound::Pcm& sound) {
        if (self)
            self->play(sound);
    };
}

// The application object owns the player and deletes it; after that the static pointer is null and
// a further call installs an empty output.
void Install()
{
    // Without an output every stream would warn on its own; look once.
    static const QPointer<Player> player =
        HaveOutput() ? new Player(&MakeSinkVoice, QCoreApplication::instance()) : nullptr;
    mSound::SetSoundOutput(player ? player->output() : mSound::SoundOutput());
}

} // namespace QtSound

#include "table/qt_sound_output.h"

#include "records/sounds.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// One effect per sound, made once and kept until the application goes.
QHash<QString, QPointer<QSoundEffect>>& Effects()
{
    static QHash<QString, QPointer<QSoundEffect>> effects;
    return effects;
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
    g_previousHandler = qInstallMessageHandler(&QuietProbe);
    const bool any = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(g_previousHandler);
    return any;
}

bool MakeEffects()
{
    // Without an output every effect would warn on its own; look once.
    if (!HaveOutput())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    for (const char* name : mSound::Resources) {
        const QString resource = QString::fromLatin1(name);
        auto* effect = new QSoundEffect(device, QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc") + mSound::ResourcePath(resource)));
        Effects().insert(resource, effect);
    }
    return true;
}

void Play(const QString& resource, const QByteArray&)
{
    // An image the effect could not decode stays silent.
    QSoundEffect* effect = Effects().value(resource);
    if (!effect || effect->status() == QSoundEffect::Error)
        return;
    // A sound asked for again while it plays starts over.
    if (effect->isPlaying())
        effect->stop();
    effect->play();
}

} // namespace

namespace QtSound {

void Install()
{
    static const bool haveOutput = MakeEffects();
    mSound::SetSoundOutput(haveOutput ? mSound::SoundOutput(&Play) : mSound::SoundOutput());
}

} // namespace QtSound

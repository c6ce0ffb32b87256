#include "records/sounds.h"

#include "play/sound_requests.h"
#include "records/settings_store.h"

#include <QFile>

#include <array>
#include <utility>

namespace {

struct Buffer {
    const char* resource;
    QByteArray wave;
};

// StartWave, CardUpWave, CardDownWave, AutoPlayWave, UndoWave, WinWave.
std::array<Buffer, mSound::Resources.size()>& Buffers()
{
    static std::array<Buffer, mSound::Resources.size()> buffers = [] {
        std::array<Buffer, mSound::Resources.size()> b{};
        for (size_t i = 0; i < mSound::Resources.size(); ++i)
            b[i].resource = mSound::Resources[i];
        return b;
    }();
    return buffers;
}

struct Name {
    const char* sound;
    int16_t (cRegistry::*soundSwitch)() const;
    const char* resource;
};

// In the order the names are tested; "Redo" plays the undo sound.
const Name Names[] = {
    {"Start", &cRegistry::SoundStart, "START"},
    {"CardUp", &cRegistry::SoundCardUp, "CARDUP"},
    {"CardDown", &cRegistry::SoundCardDown, "CARDDOWN"},
    {"AutoPlay", &cRegistry::SoundAutoPlay, "AUTOPLAY"},
    {"Undo", &cRegistry::SoundUndo, "UNDO"},
    {"Redo", &cRegistry::SoundRedo, "UNDO"},
    {"Win", &cRegistry::SoundWin, "WIN"},
};

mSound::SoundOutput& Output()
{
    static mSound::SoundOutput output;
    return output;
}

void Play(const QString& SoundName)
{
    const QString resource = mSound::BufferFor(SoundName);
    if (resource.isEmpty())
        return;
    const QByteArray wave = mSound::Wave(resource);
    // A copy, so that an output may replace itself while it plays.
    const mSound::SoundOutput output = Output();
    if (!wave.isEmpty() && output)
        output(resource, wave);
}

} // namespace

namespace mSound {

QString ResourcePath(const QString& resource) { return QStringLiteral(":/sounds/%1.wav").arg(resource); }

void LoadSounds()
{
    for (Buffer& buffer : Buffers()) {
        if (!buffer.wave.isEmpty())
            continue;
        QFile file(ResourcePath(QLatin1String(buffer.resource)));
        if (file.open(QIODevice::ReadOnly))
            buffer.wave = file.readAll();
    }
    SetSoundRequestHandler(&Play);
}

QString BufferFor(const QString& SoundName)
{
    for (const Name& name : Names) {
        if (SoundName != QLatin1String(name.sound))
            continue;
        if ((Registry.*name.soundSwitch)() != -1)
            return {};
        return QString::fromLatin1(name.resource);
    }
    return {};
}

QByteArray Wave(const QString& resource)
{
    for (const Buffer& buffer : Buffers())
        if (resource == QLatin1String(buffer.resource))
            return buffer.wave;
    return {};
}

void SetSoundOutput(SoundOutput output) { Output() = std::move(output); }

} // namespace mSound

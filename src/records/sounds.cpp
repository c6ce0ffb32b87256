/*
 * Serves sound requests from memory. LoadSounds fills one table entry per resource and then makes
 * Play the request handler. For a request, Play has BufferFor turn the sound name into a resource
 * name, looks up its entry and passes the samples to the installed output. The option switch is
 * read again on each request, so a changed option counts from the next sound.
 */
#include "records/sounds.h"

#include "records/sound_requests.h"
#include "records/settings_store.h"

#include <QFile>

#include <array>
#include <utility>

namespace {

struct Loaded {
    QByteArray wave;
    mSound::Pcm samples;
};

// The WAVE images read and their samples, in the order of mSound::Resources.
std::array<Loaded, mSound::Resources.size()>& Sounds()
{
    static std::array<Loaded, mSound::Resources.size()> sounds;
    return sounds;
}

// The loaded sound of a resource name, or null.
const Loaded* Find(const QString& resource)
{
    // The index found in Resources also selects the entry in Sounds, so the two must keep the same
    // order.
    for (size_t i = 0; i < mSound::Resources.size(); ++i)
        if (resource == QLatin1String(mSound::Resources[i]))
            return &Sounds()[i];
    return nullptr;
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
    const Loaded* sound = Find(resource);
    // A copy, so that an output may replace itself while it plays.
    const mSound::SoundOutput output = Output();
    // Calling an empty std::function would throw, so the output is tested along with the samples.
    if (sound && sound->samples.isValid() && output)
        output(resource, sound->samples);
}

} // namespace

namespace mSound {

QString ResourcePath(const QString& resource) { return QStringLiteral(":/sounds/%1.wav").arg(resource); }

void LoadSounds()
{
    for (size_t i = 0; i < Resources.size(); ++i) {
        Loaded& sound = Sounds()[i];
        // A file that failed to open left its image empty and is tried again here; an image that
        // was read but not decoded is kept as it is.
        if (!sound.wave.isEmpty())
            continue;
        QFile file(ResourcePath(QLatin1String(Resources[i])));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        sound.wave = file.readAll();
        sound.samples = DecodeWave(sound.wave);
    }
    SetSoundRequestHandler(&Play);
}

QString BufferFor(const QString& SoundName)
{
    for (const Name& name : Names) {
        if (SoundName != QLatin1String(name.sound))
            continue;
        // The switch belongs to the requested name, not the resource: with SoundUndo 0 and
        // SoundRedo -1, "Undo" gives nothing while "Redo" still gives "UNDO".
        if ((Registry.*name.soundSwitch)() != -1)
            return {};
        return QString::fromLatin1(name.resource);
    }
    return {};
}

QByteArray Wave(const QString& resource)
{
    const Loaded* sound = Find(resource);
    return sound ? sound->wave : QByteArray();
}

Pcm Samples(const QString& resource)
{
    const Loaded* sound = Find(resource);
    return sound ? sound->samples : Pcm();
}

void SetSoundOutput(SoundOutput output) { Output() = std::move(output); }

} // namespace mSound

#pragma once
// The program's sounds: WAVE images embedded as resources, read and decoded
// once at start-up and played from memory by name while their switch is on.

#include "records/wave.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace mSound {
// The resource names of the six playable sounds, and where each is embedded.
inline constexpr std::array<const char*, 6> Resources = {"START", "CARDUP", "CARDDOWN", "AUTOPLAY", "UNDO", "WIN"};
QString ResourcePath(const QString& resource);  // ":/sounds/NAME.wav"

// Reads the six playable WAVE images into memory, decodes each, and installs
// the request handler that applies the switches. Touches no settings. Later
// calls keep the images already read and install the handler again.
void LoadSounds();
// The buffer a name plays, its switch permitting: the resource name
// ("START", "CARDUP", "CARDDOWN", "AUTOPLAY", "UNDO", "WIN"), or empty.
// Names match exactly, with case; a switch is on only when it reads -1.
QString BufferFor(const QString& SoundName);
// The WAVE image read for a resource name; empty before LoadSounds and for
// any other name.
QByteArray Wave(const QString& resource);
// The samples decoded from that image; invalid before LoadSounds, for any
// other name and for an image that could not be decoded.
Pcm Samples(const QString& resource);

// Where a sound that may play goes: the resource name and its samples, never
// invalid ones (an image that cannot be decoded stays silent). The Qt player
// installs one; tests install their own. None: silence.
using SoundOutput = std::function<void(const QString& resource, const Pcm& sound)>;
void SetSoundOutput(SoundOutput output);
} // namespace mSound

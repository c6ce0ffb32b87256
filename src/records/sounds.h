#pragma once
// The sound effects. LoadSounds reads and decodes the WAVE resources once;
// after that a request by name plays from memory, provided the option
// switch for that sound is on.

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
// Maps a sound name ("Start", "CardUp", "CardDown", "AutoPlay", "Undo",
// "Redo", "Win"; exact case) to the resource it plays, "Redo" sharing "UNDO".
// Empty for an unknown name or when the sound's switch is anything but -1.
QString BufferFor(const QString& SoundName);
// Not called: kept for the tests. The WAVE image read for a resource name;
// empty before LoadSounds and for any other name.
QByteArray Wave(const QString& resource);
// Not called: kept for the tests and tools. The samples decoded from that
// image; invalid before LoadSounds, for any other name and for an image that
// could not be decoded.
Pcm Samples(const QString& resource);

// Where a sound that may play goes: the resource name and its samples, never
// invalid ones (an image that cannot be decoded stays silent). The Qt player
// installs one; tests install their own. None: silence.
using SoundOutput = std::function<void(const QString& resource, const Pcm& sound)>;
void SetSoundOutput(SoundOutput output);
} // namespace mSound

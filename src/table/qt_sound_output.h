#pragma once
// Plays the program's sounds through Qt Multimedia, without blocking; silent
// when there is no audio output.

namespace QtSound {
// Makes Qt Multimedia the sound output. The first call looks for an audio
// output once and, when there is one, creates and loads one sound effect per
// loaded sound; without an output it creates nothing and sounds are silent.
// Call it after mSound::LoadSounds.
void Install();
} // namespace QtSound

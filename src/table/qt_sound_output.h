#pragma once
// Plays the program's sounds through Qt Multimedia, without blocking; silent
// when there is no audio output.

namespace QtSound {
// Makes Qt Multimedia the sound output. The first call looks for an audio
// output once and, when there is one, creates and loads one sound effect per
// playable sound from the embedded WAVE files; without an output it creates
// nothing and sounds are silent. Later calls only install the output again.
void Install();
} // namespace QtSound

#pragma once
// Plays the program's sounds through Qt Multimedia, without blocking; silent
// when there is no audio output.

namespace QtSound {
// Creates the players for the loaded sounds and makes them the sound output.
void Install();
} // namespace QtSound

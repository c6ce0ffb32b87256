#include "records/sounds.h"

namespace mSound {
void LoadSounds() {}
QString BufferFor(const QString&) { return {}; }
void SetSoundOutput(SoundOutput) {}
} // namespace mSound

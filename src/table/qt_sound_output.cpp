#include "table/qt_sound_output.h"

namespace QtSound {
void Install() {}
} // namespace QtSound

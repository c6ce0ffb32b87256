#include "records/sound_requests.h"

#include <utility>

namespace {
mSound::SoundRequestHandler& handler()
{
    static mSound::SoundRequestHandler installed;
    return installed;
}
} // namespace

namespace mSound {

void SetSoundRequestHandler(SoundRequestHandler newHandler) { handler() = std::move(newHandler); }

void PlaySound(const QString& SoundName)
{
    // A copy, so that a handler may replace itself while it runs.
    const SoundRequestHandler current = handler();
    if (current)
        current(SoundName);
}

} // namespace mSound

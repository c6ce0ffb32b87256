#pragma once
// Requests for the program's short sounds. The play logic asks for a sound by
// name; whoever plays sounds installs a handler that receives the requests.
// Without a handler a request does nothing.

#include <QString>
#include <functional>

namespace mSound {
using SoundRequestHandler = std::function<void(const QString&)>;

// Replaces the handler; an empty handler makes requests silent again.
void SetSoundRequestHandler(SoundRequestHandler handler);

// Hands the request to the installed handler, if any.
void PlaySound(const QString& SoundName);
}

#pragma once
// Plays the program's sounds through Qt Multimedia from the samples decoded at
// start-up, without blocking; silent when there is no audio output.

#include "records/sounds.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace QtSound {

// One sound on its way out: it starts playing when it is made and stops when
// it is destroyed.
class Voice {
public:
    virtual ~Voice() = default;
};
// Makes and starts the voice of one sound; null when it cannot play.
using VoiceFactory = std::function<std::unique_ptr<Voice>(const mSound::Pcm& sound)>;

// Plays one sound at a time. A request while a sound plays cuts that sound
// off and starts its own. A voice is kept for the length of its sound and a
// short tail (the sound server still holds the last samples after the
// output has taken them all), then it goes; between sounds nothing runs.
class Player : public QObject {
public:
    static constexpr int TailMs = 300;

    explicit Player(VoiceFactory factory, QObject* parent = nullptr);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Returns at once; an invalid sound changes nothing.
    void play(const mSound::Pcm& sound);
    // Not called: kept for the tests, like playedOutTimer.
    bool isPlaying() const { return m_voice != nullptr; }
    // Ends the sound playing, if any. The played-out timer calls it.
    void playedOut();
    // Not called: kept for the tests. Runs only while a sound plays.
    const QTimer& playedOutTimer() const { return m_playedOut; }

    // An output for mSound::SetSoundOutput that plays through this player
    // while it lives.
    mSound::SoundOutput output();

private:
    VoiceFactory m_factory;
    std::unique_ptr<Voice> m_voice;
    QTimer m_playedOut;
};

// Makes Qt Multimedia the sound output. The first call looks for an audio
// output once and, when there is one, makes the player; without an output it
// creates nothing and sounds are silent. Later calls only install the output
// again.
void Install();

} // namespace QtSound

#pragma once
// Reading a RIFF/WAVE image into the samples an audio output plays.

#include <QByteArray>

namespace mSound {

// Interleaved little-endian samples with their layout. 8-bit samples are
// unsigned, 16- and 32-bit ones signed integers unless floating is set;
// 24-bit images are widened to 32 bits when read.
struct Pcm {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool floating = false;
    QByteArray samples;

    // True when there is at least one whole frame to play.
    bool isValid() const;
    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    qint64 frames() const;
    // How long the samples play, rounded up to the next millisecond.
    qint64 durationMs() const;
    bool operator==(const Pcm&) const = default;
};

// The samples of a WAVE image holding integer PCM (8, 16, 24 or 32 bits) or
// 32-bit floats, with 1 to 8 channels. Anything else (not RIFF/WAVE, no
// format or data chunk, a compressed encoding such as ADPCM, a format chunk
// that contradicts itself or runs past the end, no whole frame of data)
// gives an invalid Pcm. A data chunk cut short by the end of the image keeps
// the whole frames that are there.
Pcm DecodeWave(const QByteArray& image);

} // namespace mSound

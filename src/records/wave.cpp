/*
 * Turns a WAVE image into playable samples in one pass over its chunks. DecodeWave takes the first
 * format chunk and the first data chunk, in whichever order they come, and skips the rest. Only
 * after the walk does Playable judge the format; the data is then cut to whole frames and, for 24
 * bits, widened.
 */
#include "records/wave.h"

#include <QtEndian>

#include <algorithm>
#include <optional>

namespace {

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;
// The last fourteen bytes of an extensible format's 16-byte sub-format GUID;
// its first two bytes carry the plain format tag.
constexpr char SubFormatTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";

constexpr int MaxChannels = 8;
constexpr int MinRate = 1000;
constexpr int MaxRate = 192000;

quint16 U16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 U32(const char* at) { return qFromLittleEndian<quint32>(at); }

struct Format {
    quint16 tag = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// The format chunk's body, with an extensible format reduced to its plain
// tag; nothing when it is too short to say.
std::optional<Format> ReadFormat(const char* body, qint64 size)
{
    if (size < 16)
        return std::nullopt;
    Format f;
    f.tag = U16(body);
    f.channels = U16(body + 2);
    // Capped before the conversion to int, where a huge rate could turn negative; 4000000000
    // becomes 192001, which Playable rejects.
    f.rate = int(std::min<quint32>(U32(body + 4), quint32(MaxRate) + 1));
    f.blockAlign = U16(body + 12);
    f.bits = U16(body + 14);
    if (f.tag == FormatExtensible) {
        // The sub-format fields read below end at byte 40 of the body, so a shorter one must be
        // refused first.
        if (size < 40 || U16(body + 16) < 22)
            return std::nullopt;
        // The length is given explicitly because the tail contains zero bytes, which would end a C
        // string.
        if (QByteArray::fromRawData(body + 26, 14) != QByteArray::fromRawData(SubFormatTail, 14))
            return std::nullopt;
        f.tag = U16(body + 24);
    }
    return f;
}

bool Playable(const Format& f)
{
    const bool bitsFit = f.tag == FormatPcm ? (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32)
                                            : (f.tag == FormatFloat && f.bits == 32);
    // The block size must agree with the other fields, as 2 channels of 16 bits give 4. This also
    // keeps it above zero for the division in DecodeWave.
    return bitsFit && f.channels >= 1 && f.channels <= MaxChannels && f.rate >= MinRate && f.rate <= MaxRate &&
           f.blockAlign == f.channels * f.bits / 8;
}

// 24-bit samples as the top three bytes of 32-bit ones.
QByteArray Widen24(const QByteArray& data)
{
    QByteArray out(data.size() / 3 * 4, '\0');
    char* to = out.data();
    for (qsizetype i = 0; i + 3 <= data.size(); i += 3, to += 4) {
        // Byte 0, the lowest, keeps its zero fill, so 0x123456 becomes 0x12345600 and the sign
        // stays in the top byte.
        to[1] = data[i];
        to[2] = data[i + 1];
        to[3] = data[i + 2];
    }
    return out;
}

} // namespace

namespace mSound {

bool Pcm::isValid() const
{
    return channels > 0 && sampleRate > 0 && bytesPerFrame() > 0 && samples.size() >= bytesPerFrame();
}

qint64 Pcm::frames() const { return bytesPerFrame() > 0 ? samples.size() / bytesPerFrame() : 0; }

qint64 Pcm::durationMs() const
{
    // Adding sampleRate - 1 rounds up: at 44100 Hz, 441 frames give 10 ms and 442 give 11.
    return sampleRate > 0 ? (frames() * 1000 + sampleRate - 1) / sampleRate : 0;
}

Pcm DecodeWave(const QByteArray& image)
{
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE")
        return {};
    std::optional<Format> format;
    QByteArray data;
    bool haveData = false;
    const qint64 end = image.size();
    // The loop needs a whole 8-byte chunk header. Positions are 64-bit, so a 32-bit chunk size
    // cannot wrap them; an oversized one just ends the walk.
    for (qint64 at = 12; at + 8 <= end;) {
        const char* head = image.constData() + at;
        const QByteArray id = QByteArray::fromRawData(head, 4);
        const qint64 size = U32(head + 4);
        const qint64 available = std::min(size, end - at - 8);
        if (id == "fmt " && !format) {
            if (available < size)
                return {};
            format = ReadFormat(head + 8, size);
            if (!format)
                return {};
        } else if (id == "data" && !haveData) {
            data = image.mid(at + 8, available);
            haveData = true;
        }
        // Chunks are padded to an even length and the size field leaves the pad byte out: a size
        // of 5 advances 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (!format || !haveData || !Playable(*format))
        return {};

    Pcm pcm;
    pcm.channels = format->channels;
    pcm.sampleRate = format->rate;
    pcm.floating = format->tag == FormatFloat;
    const qint64 frameBytes = format->blockAlign;
    // Drops a partial last frame: 10 bytes with 4-byte frames leave 8.
    data.truncate(data.size() / frameBytes * frameBytes);
    if (format->bits == 24) {
        // Set with the widened data so that the frame count holds: a stereo frame grows from 6 to
        // 8 bytes.
        pcm.bitsPerSample = 32;
        pcm.samples = Widen24(data);
    } else {
        pcm.bitsPerSample = format->bits;
        pcm.samples = data;
    }
    if (!pcm.isValid())
        return {};
    return pcm;
}

} // namespace mSound

/*
 * Builds WAVE images byte by byte in memory and checks what DecodeWave makes of them, then checks
 * the frame count and duration a Pcm reports. Small helpers nest into one another: integers into a
 * format body, bodies into chunks, chunks into a RIFF image. Qt Test runs each _data slot first
 * and then its partner once per row, handing over the columns by name. Malformed and unsupported
 * input is expected to come back as a default Pcm.
 */
#include "records/wave.h"

#include "test_registry.h"

#include <QTest>
#include <QtEndian>

// Lets Pcm travel through the QVariant-based test columns; the macro has to stand at global scope,
// after the full type is known.
Q_DECLARE_METATYPE(mSound::Pcm)

namespace mSound {
// QCOMPARE finds this overload by argument-dependent lookup, so it must live in the namespace of
// Pcm. The returned buffer is heap-allocated and the caller frees it.
char* toString(const Pcm& pcm)
{
    return QTest::toString(QStringLiteral("%1 ch, %2 Hz, %3 bit%4, samples %5")
                               .arg(pcm.channels)
                               .arg(pcm.sampleRate)
                               .arg(pcm.bitsPerSample)
                               .arg(pcm.floating ? QStringLiteral(" float") : QString())
                               .arg(QString::fromLatin1(pcm.samples.toHex(' '))));
}
} // namespace mSound

namespace {

using mSound::Pcm;

QByteArray U16(quint16 v)
{
    // The buffer gets its full size first, as qToLittleEndian writes through the raw pointer and
    // never grows it. 0xFFFE becomes FE FF on any host.
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// One chunk; `declared` stands in the size field when set, whatever the
// body's length.
QByteArray Chunk(const QByteArray& id, const QByteArray& body, qint64 declared = -1)
{
    QByteArray out = id + U32(quint32(declared < 0 ? body.size() : declared)) + body;
    // RIFF chunks start on even offsets. The pad byte is not counted in the size field: "abc"
    // declares 3 but takes up 4 bytes. With a declared size the body stays exactly as given, so a
    // truncated file can be imitated.
    if (declared < 0 && body.size() % 2)
        out += '\0';
    return out;
}

QByteArray Riff(const QByteArray& chunks, const QByteArray& form = "WAVE")
{
    // The size covers the 4-byte form type and the chunks, but not the 8 bytes before them.
    return "RIFF" + U32(quint32(4 + chunks.size())) + form + chunks;
}

QByteArray FmtBody(quint16 tag, quint16 channels, quint32 rate, quint16 bits, int blockAlign = -1)
{
    // Bytes per frame: 2 channels of 16 bits give 4. The division rounds down, so 12-bit mono
    // would give 1; such rows pass their own blockAlign.
    const quint16 align = quint16(blockAlign < 0 ? channels * bits / 8 : blockAlign);
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}

QByteArray Fmt(quint16 tag, quint16 channels, quint32 rate, quint16 bits, int blockAlign = -1)
{
    return Chunk("fmt ", FmtBody(tag, channels, rate, bits, blockAlign));
}

// The explicit length is needed because the bytes start with zeros, where a plain C string would
// end.
const QByteArray GuidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

// The extensible form, whose sub-format carries the plain tag.
QByteArray FmtExtensible(quint16 subTag, quint16 channels, quint32 rate, quint16 bits,
                         const QByteArray& guidTail = GuidTail, quint16 extra = 22)
{
    // `extra` announces the bytes after itself: 2 + 4 + 2 + 14 = 22, for a chunk body of 40 in
    // all. Passing another value changes only the announcement, not the bytes.
    return Chunk("fmt ", FmtBody(0xFFFE, channels, rate, bits) + U16(extra) + U16(bits) + U32(0) + U16(subTag) +
                             guidTail);
}

QByteArray Data(const QByteArray& samples, qint64 declared = -1) { return Chunk("data", samples, declared); }

Pcm Expect(int channels, int rate, int bits, const QByteArray& samples, bool floating = false)
{
    // Pcm takes the float flag before the samples; Expect puts it last so that it can default.
    return Pcm{channels, rate, bits, floating, samples};
}

// Four is the beginning of Eight, so rows that cut Eight down can expect Four.
const QByteArray Four("\x01\x02\x03\x04", 4);
const QByteArray Eight("\x01\x02\x03\x04\x05\x06\x07\x08", 8);

} // namespace

class TestWave : public QObject {
    Q_OBJECT

private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<Pcm>("expected");

        QTest::newRow("16-bit mono") << Riff(Fmt(1, 1, 22050, 16) + Data(Four)) << Expect(1, 22050, 16, Four);
        QTest::newRow("8-bit mono, unsigned as stored")
            << Riff(Fmt(1, 1, 11025, 8) + Data("\x80\x7f\xff")) << Expect(1, 11025, 8, "\x80\x7f\xff");
        QTest::newRow("16-bit stereo") << Riff(Fmt(1, 2, 44100, 16) + Data(Eight)) << Expect(2, 44100, 16, Eight);
        // Each sample gains a zero low byte in front: 01 02 03 is 0x030201 and becomes 0x03020100,
        // keeping its level relative to full scale.
        QTest::newRow("24-bit widened to 32")
            << Riff(Fmt(1, 1, 48000, 24) + Data("\x01\x02\x03\x04\x05\x06"))
            << Expect(1, 48000, 32, QByteArray("\x00\x01\x02\x03\x00\x04\x05\x06", 8));
        QTest::newRow("32-bit integer") << Riff(Fmt(1, 1, 8000, 32) + Data(Eight)) << Expect(1, 8000, 32, Eight);
        QTest::newRow("32-bit float") << Riff(Fmt(3, 2, 48000, 32) + Data(Eight))
                                      << Expect(2, 48000, 32, Eight, true);
        QTest::newRow("extensible PCM") << Riff(FmtExtensible(1, 2, 48000, 16) + Data(Eight))
                                        << Expect(2, 48000, 16, Eight);
        QTest::newRow("extensible float") << Riff(FmtExtensible(3, 1, 44100, 32) + Data(Four))
                                          << Expect(1, 44100, 32, Four, true);
        QTest::newRow("a longer format chunk")
            << Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 16) + U16(0)) + Data(Four)) << Expect(1, 22050, 16, Four);
        QTest::newRow("other chunks, odd ones padded")
            << Riff(Chunk("LIST", "abc") + Fmt(1, 1, 22050, 16) + Chunk("fact", U32(2)) + Data(Four))
            << Expect(1, 22050, 16, Four);
        QTest::newRow("data before the format") << Riff(Data(Four) + Fmt(1, 1, 22050, 16))
                                                << Expect(1, 22050, 16, Four);
        QTest::newRow("the first data chunk counts")
            << Riff(Fmt(1, 1, 22050, 16) + Data(Four) + Data(Eight)) << Expect(1, 22050, 16, Four);
        QTest::newRow("a wrong RIFF size is no matter")
            << QByteArray("RIFF" + U32(0) + "WAVE" + Fmt(1, 1, 22050, 16) + Data(Four)) << Expect(1, 22050, 16, Four);
        // Seven bytes are present though 400 are declared; at 4 bytes a frame, one whole frame
        // survives.
        QTest::newRow("data cut short keeps its whole frames")
            << Riff(Fmt(1, 2, 22050, 16) + Data(Eight.left(7), 400)) << Expect(2, 22050, 16, Four);
        // The size says 5 but a pad byte makes 6. Counting the pad would wrongly yield a third
        // 2-byte frame.
        QTest::newRow("a part frame at the end is dropped")
            << Riff(Fmt(1, 1, 22050, 16) + Data(Eight.left(5))) << Expect(1, 22050, 16, Four);

        const Pcm none;
        QTest::newRow("empty") << QByteArray() << none;
        QTest::newRow("no RIFF") << QByteArray("RIFX" + U32(4) + "WAVE" + Fmt(1, 1, 22050, 16) + Data(Four)) << none;
        QTest::newRow("no WAVE") << Riff(Fmt(1, 1, 22050, 16) + Data(Four), "AVI ") << none;
        QTest::newRow("header only") << Riff({}) << none;
        QTest::newRow("no format") << Riff(Data(Four)) << none;
        QTest::newRow("no data") << Riff(Fmt(1, 1, 22050, 16)) << none;
        QTest::newRow("empty data") << Riff(Fmt(1, 1, 22050, 16) + Data({})) << none;
        QTest::newRow("data under one frame") << Riff(Fmt(1, 2, 22050, 16) + Data("\x01\x02\x03")) << none;
        QTest::newRow("Microsoft ADPCM") << Riff(Fmt(2, 2, 22050, 4, 1024) + Data(Eight)) << none;
        QTest::newRow("MPEG layer 3") << Riff(Fmt(0x55, 1, 22050, 0, 1) + Data(Eight)) << none;
        QTest::newRow("16-bit float") << Riff(Fmt(3, 1, 22050, 16) + Data(Four)) << none;
        QTest::newRow("64-bit float") << Riff(Fmt(3, 1, 22050, 64) + Data(Eight)) << none;
        QTest::newRow("12-bit PCM") << Riff(Fmt(1, 1, 22050, 12, 2) + Data(Four)) << none;
        QTest::newRow("no channels") << Riff(Fmt(1, 0, 22050, 16, 2) + Data(Four)) << none;
        // 18 bytes are two whole frames of nine, so only the channel count is out of line.
        QTest::newRow("nine channels") << Riff(Fmt(1, 9, 22050, 8) + Data(QByteArray(18, 'x'))) << none;
        QTest::newRow("rate 0") << Riff(Fmt(1, 1, 0, 16) + Data(Four)) << none;
        QTest::newRow("rate too low") << Riff(Fmt(1, 1, 999, 16) + Data(Four)) << none;
        QTest::newRow("rate too high") << Riff(Fmt(1, 1, 192001, 16) + Data(Four)) << none;
        QTest::newRow("rate beyond any output") << Riff(Fmt(1, 1, 0xFFFFFFFFu, 16) + Data(Four)) << none;
        QTest::newRow("block size against the format") << Riff(Fmt(1, 2, 22050, 16, 2) + Data(Eight)) << none;
        QTest::newRow("format chunk too short")
            << Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 16).left(14)) + Data(Four)) << none;
        // The samples come first and intact, so the row fails on the format alone: a chunk
        // overrunning the file is tolerated for data but not for the format.
        QTest::newRow("format chunk past the end")
            << Riff(Data(Four) + Chunk("fmt ", FmtBody(1, 1, 22050, 16), 40)) << none;
        // The sub-format still begins with tag 1, so the decoder has to compare the rest of the
        // GUID too.
        QTest::newRow("extensible with another sub-format")
            << Riff(FmtExtensible(1, 2, 48000, 16, QByteArray(14, 'x')) + Data(Eight)) << none;
        QTest::newRow("extensible without its extension")
            << Riff(FmtExtensible(1, 2, 48000, 16, GuidTail, 0) + Data(Eight)) << none;
        QTest::newRow("extensible cut short")
            << Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 22050, 16) + U16(22)) + Data(Four)) << none;
    }
    void decodes()
    {
        QFETCH(QByteArray, image);
        QFETCH(Pcm, expected);
        const Pcm pcm = mSound::DecodeWave(image);
        QCOMPARE(pcm, expected);
        // Ties validity to the result: a default Pcm must report itself invalid, and every decoded
        // one valid.
        QCOMPARE(pcm.isValid(), expected != Pcm());
    }

    // How long a sound plays decides when its output may stop: never before
    // its last sample.
    void duration_data()
    {
        QTest::addColumn<Pcm>("pcm");
        // Qt Test checks each value's type against its column, hence the ll suffixes below to
        // match qint64.
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<qint64>("ms");

        QTest::newRow("one frame is a millisecond") << Expect(1, 22050, 16, QByteArray(2, 'x')) << 1ll << 1ll;
        QTest::newRow("a second") << Expect(1, 22050, 8, QByteArray(22050, 'x')) << 22050ll << 1000ll;
        // 22051 frames at 22050 Hz last about 1000.05 ms; the expected 1001 pins rounding up.
        QTest::newRow("a frame over a second")
            << Expect(1, 22050, 8, QByteArray(22051, 'x')) << 22051ll << 1001ll;
        QTest::newRow("stereo frames") << Expect(2, 44100, 16, QByteArray(4410 * 4, 'x')) << 4410ll << 100ll;
        // 35 bytes at 4 a frame make 8 frames, the last 3 bytes being ignored; 8 frames at 8000 Hz
        // are 1 ms.
        QTest::newRow("a part frame does not count")
            << Expect(2, 8000, 16, QByteArray(8 * 4 + 3, 'x')) << 8ll << 1ll;
        QTest::newRow("no samples") << Expect(1, 11025, 8, {}) << 0ll << 0ll;
        QTest::newRow("nothing") << Pcm() << 0ll << 0ll;
    }
    void duration()
    {
        QFETCH(Pcm, pcm);
        QFETCH(qint64, frames);
        QFETCH(qint64, ms);
        QCOMPARE(pcm.frames(), frames);
        QCOMPARE(pcm.durationMs(), ms);
    }
};

TAVRENNE_TEST(TestWave)
#include "tst_wave.moc"

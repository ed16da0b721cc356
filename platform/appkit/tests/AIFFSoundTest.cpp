// Sounds as AIFF and AIFF-C files hold them, and requests to play them.
#include "platform/appkit/AIFFSound.h"

#include "platform/appkit/Sound.h"
#include "tests/support/FixtureTree.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes the low size bytes of value, highest first: 22050 in 2 bytes becomes 0x56 0x22.
void appendBE(QByteArray& bytes, quint64 value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray bytes(id, 4);
    // The size field leaves out the padding byte: a 3-byte body states 3 and takes 4.
    appendBE(bytes, quint64(body.size()), 4);
    bytes += body;
    if (body.size() % 2)
        bytes.append('\0');
    return bytes;
}

// The 80-bit extended form of a whole number.
QByteArray extended(quint32 value)
{
    QByteArray bytes;
    // Zero has no top bit to find, so the shifting loop below would never end.
    if (value == 0)
        return QByteArray(10, '\0');
    // Starts at the bias plus 63, as if the top mantissa bit were set, and loses one per shift:
    // 22050 shifts 49 times and ends at 16383 + 14.
    int exponent = 16383 + 63;
    quint64 mantissa = value;
    while (!(mantissa & (quint64(1) << 63))) {
        mantissa <<= 1;
        --exponent;
    }
    appendBE(bytes, quint64(exponent), 2);
    appendBE(bytes, mantissa, 8);
    return bytes;
}

// The cases list members in order and leave off the tail, so { "AIFF", 1, 2 } is two frames of
// 16-bit mono at 22050 Hz; the member order must stay.
struct Shape {
    const char* form = "AIFF";
    int channels = 1;
    quint32 frames = 0;
    int bits = 16;
    quint32 rate = 22050;
    const char* compression = nullptr; // AIFF-C
};

// The frame count comes from the shape, not from the sound bytes, so a test can make the two
// disagree.
QByteArray aiff(const Shape& shape, const QByteArray& sound, bool withCommon = true)
{
    QByteArray common;
    appendBE(common, quint64(shape.channels), 2);
    appendBE(common, shape.frames, 4);
    appendBE(common, quint64(shape.bits), 2);
    common += extended(shape.rate);
    if (shape.compression) {
        common += QByteArray(shape.compression, 4);
        // A length byte and four letters bring COMM to 18 + 4 + 5 = 27 bytes, an odd size that
        // chunk() pads.
        common += QByteArray("\x04none", 5);
    }
    QByteArray ssnd;
    // The offset and block size are 0, so the samples start right after these 8 bytes.
    appendBE(ssnd, 0, 8);
    ssnd += sound;
    QByteArray body(shape.form, 4);
    body += chunk("NAME", "odd"); // an odd size, padded
    if (withCommon)
        body += chunk("COMM", common);
    body += chunk("SSND", ssnd);
    QByteArray file("FORM");
    appendBE(file, quint64(body.size()), 4);
    return file + body;
}

// Deeper samples keep their top 16 bits and 8-bit ones are scaled by 256: 0x123456 gives 0x1234
// and 0x01 gives 256. The last case states 100 frames but holds 5 bytes, so two whole samples are
// expected.
TEST(AIFFSound, DecodesEverySampleLayoutToSixteenBits)
{
    const struct {
        const char* name;
        Shape shape;
        QByteArray sound;
        std::vector<std::int16_t> samples;
    } cases[] = {
        { "16-bit", { "AIFF", 1, 3, 16 }, QByteArray("\x00\x01\x7f\xff\x80\x00", 6),
            { 1, 32767, -32768 } },
        { "8-bit stereo", { "AIFF", 2, 1, 8 }, QByteArray("\x01\xff", 2), { 256, -256 } },
        { "24-bit", { "AIFF", 1, 2, 24 }, QByteArray("\x12\x34\x56\xff\xff\xff", 6),
            { 0x1234, -1 } },
        { "32-bit", { "AIFF", 1, 1, 32 }, QByteArray("\x80\x00\x00\x01", 4), { -32768 } },
        { "AIFF-C little-endian", { "AIFC", 1, 2, 16, 44100, "sowt" },
            QByteArray("\x01\x00\xff\x7f", 4), { 1, 32767 } },
        { "AIFF-C uncompressed", { "AIFC", 1, 1, 16, 8000, "NONE" }, QByteArray("\x00\x02", 2),
            { 2 } },
        { "fewer frames than stated", { "AIFF", 1, 100, 16 }, QByteArray("\x00\x05\x00\x06\x00", 5),
            { 5, 6 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        const std::optional<appkit::PCMSound> sound
            = appkit::decodeAIFF(aiff(c.shape, c.sound), &problem);
        ASSERT_TRUE(sound) << problem.toStdString();
        EXPECT_EQ(sound->channels, c.shape.channels);
        EXPECT_EQ(sound->sampleRate, int(c.shape.rate));
        EXPECT_EQ(sound->samples, c.samples);
    }
}

// The cut file ends 8 bytes into COMM, after 12 bytes of FORM header, 12 of NAME and 8 of chunk
// header, so its sample rate is gone. A refusal must also give a reason.
TEST(AIFFSound, RefusesWhatItCannotPlay)
{
    const QByteArray two("\x00\x01\x00\x02", 4);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "empty", QByteArray() },
        { "another form", aiff({ "WAVE", 1, 2 }, two) },
        { "compressed", aiff({ "AIFC", 1, 2, 16, 22050, "ima4" }, two) },
        { "no channels", aiff({ "AIFF", 0, 2 }, two) },
        { "too many bits", aiff({ "AIFF", 1, 2, 40 }, two) },
        { "no rate", aiff({ "AIFF", 1, 2, 16, 0 }, two) },
        { "no COMM chunk", aiff({ "AIFF", 1, 2 }, two, false) },
        { "cut inside COMM", aiff({ "AIFF", 1, 2 }, two).left(40) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        EXPECT_FALSE(appkit::decodeAIFF(c.bytes, &problem));
        EXPECT_FALSE(problem.isEmpty());
    }
}

class RecordingOutput final : public appkit::SoundOutput {
public:
    void play(const QString& path) override { played << path; }
    QStringList played;
};

// A request reaches the installed output; the system's takes one and returns at once, silent
// where there is no sound device.
TEST(Sound, PlayRequestsGoToTheInstalledOutput)
{
    RecordingOutput output;
    appkit::setSoundOutput(&output);
    NSSound(QStringLiteral("/sounds/done.aiff")).play();
    // Removed before output goes out of scope; the requests below go to the system's output.
    appkit::setSoundOutput(nullptr);
    EXPECT_EQ(output.played, QStringList { "/sounds/done.aiff" });

    testsupport::FixtureTree tree;
    std::vector<char> tone;
    for (int i = 0; i < 2205; ++i) {
        // 2205 frames at 22050 Hz last a tenth of a second, and a step of 0.2 radians makes a tone
        // of about 700 Hz.
        const auto value = std::int16_t(8000 * std::sin(i * 0.2));
        tone.push_back(char(value >> 8));
        tone.push_back(char(value & 0xFF));
    }
    const QString path = tree.add(
        "tone.aiff", aiff({ "AIFF", 1, 2205 }, QByteArray(tone.data(), qsizetype(tone.size()))));
    NSSound(path).play();
    // Nothing is asserted: both calls only have to return, even for a path where no file was
    // added.
    NSSound(tree.path("missing.aiff")).play();
}

} // namespace

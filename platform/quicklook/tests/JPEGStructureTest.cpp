/*
 * Builds JPEG marker streams by hand and checks that the frame header is found in them and that
 * pictures too costly to decode are refused. segment() adds marker and length to a body, frame()
 * fills one with a frame header, and jpeg() strings them into a file. The scans hold no real
 * picture, so the verdicts have to come from the markers.
 */
#include "platform/quicklook/JPEGStructure.h"

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using quicklook::isJPEGSafeToDecode;
using quicklook::readJPEGFrame;

QByteArray segment(uchar marker, const QByteArray& body)
{
    QByteArray bytes("\xFF");
    bytes.append(char(marker));
    char length[2];
    // The length counts its own two bytes but not the marker: a body of 15 bytes gives 17.
    qToBigEndian(quint16(body.size() + 2), length);
    return bytes + QByteArray(length, 2) + body;
}

QByteArray frame(uchar marker, quint16 width, quint16 height, uchar components = 3)
{
    QByteArray body(1, 8); // precision
    char field[2];
    qToBigEndian(height, field);
    body.append(field, 2);
    qToBigEndian(width, field);
    body.append(field, 2);
    body.append(char(components));
    body.append(QByteArray(3 * components, '\x11'));
    return segment(marker, body);
}

// Markers only: an application segment, a frame, `scans` scans of stand-in entropy data
// (with a stuffed 0xFF), and an end marker when asked.
QByteArray jpeg(const QByteArray& frameSegment, int scans, bool ended)
{
    QByteArray bytes("\xFF\xD8");
    bytes += segment(0xE0, "JFIF\0");
    bytes += frameSegment;
    for (int i = 0; i < scans; ++i)
        bytes += segment(0xDA, QByteArray(10, '\0')) + QByteArray("\x12\xFF\x00\x34", 4);
    if (ended)
        bytes += "\xFF\xD9";
    return bytes;
}

TEST(JPEGStructure, ReadsTheFrameBeforeTheFirstScan)
{
    // Fill bytes of 0xFF may stand before a marker; here three come in a row before 0xC2.
    const auto f = readJPEGFrame(jpeg("\xFF\xFF" + frame(0xC2, 4000, 3000), 1, true));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size, QSize(4000, 3000));
    EXPECT_EQ(f->components, 3);
    EXPECT_TRUE(f->progressive);

    EXPECT_FALSE(readJPEGFrame(jpeg({}, 1, true))) << "scan without a frame";
    // The length still says 17 but 13 bytes are left, so the segment's declared end lies past the
    // scan's FF DA 00 0C, where no marker follows.
    EXPECT_FALSE(readJPEGFrame(jpeg(frame(0xC0, 64, 64).chopped(4), 1, true))) << "segment runs on";
}

TEST(JPEGStructure, RefusesWhatWouldExhaustTheDecoder)
{
    // 30000 × 9000 is 270 million pixels. The 100 million of the last progressive case are below
    // that general limit, and the thousand scans are refused even at 64 × 64.
    const struct {
        const char* name;
        QByteArray data;
        bool safe;
    } cases[] = {
        { "baseline", jpeg(frame(0xC0, 4000, 3000), 1, true), true },
        { "no end marker", jpeg(frame(0xC0, 4000, 3000), 1, false), false },
        { "height left to a later marker", jpeg(frame(0xC0, 4000, 0), 1, true), false },
        { "more than 256 megapixels", jpeg(frame(0xC0, 30000, 9000), 1, true), false },
        { "five components", jpeg(frame(0xC0, 64, 64, 5), 1, true), false },
        { "progressive, ten scans", jpeg(frame(0xC2, 4000, 3000), 10, true), true },
        { "progressive, a thousand scans", jpeg(frame(0xC2, 64, 64), 1000, true), false },
        { "progressive, 100 megapixels", jpeg(frame(0xC2, 10000, 10000), 3, true), false },
        { "not a JPEG", "\x89PNG\r\n\x1A\n", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isJPEGSafeToDecode(c.data), c.safe) << c.name;
}

} // namespace

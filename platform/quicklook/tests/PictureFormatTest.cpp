/*
 * Checks how sniffPictureFormat() weighs a file's first bytes against its suffix: a strong
 * signature wins over a wrong suffix, and a weak one counts only together with the right suffix.
 * The heads are bare signatures with padding, not whole files.
 */
#include "platform/quicklook/PictureFormat.h"

#include <gtest/gtest.h>

namespace {

using quicklook::PictureFormat;
using quicklook::sniffPictureFormat;

// Puts the bytes at the offset and 64 zeros after them, so that the head does not end right behind
// the signature.
QByteArray at(qsizetype offset, const QByteArray& bytes)
{
    return QByteArray(offset, '\0') + bytes + QByteArray(64, '\0');
}

TEST(PictureFormat, ContentsDecideAndTheSuffixOnlyWhereTheSignatureIsWeak)
{
    // "BM" is not enough for a BMP: the real one also has 0x28, the size of its info header, at
    // offset 14. A PICT's version follows 10 bytes of size and frame, so it is at 10, or at 522
    // behind the 512-byte file header. Lengths are given where a literal holds zeros, which would
    // otherwise end it.
    const struct {
        const char* name;
        QByteArray head;
        const char* suffix;
        PictureFormat expected;
    } cases[] = {
        { "PNG named .jpg", "\x89PNG\r\n\x1A\n....", "jpg", PictureFormat::PNG },
        { "big-endian TIFF", QByteArray("MM\0*\0\0\0\x08", 8), "", PictureFormat::TIFF },
        { "BigTIFF", QByteArray("II+\0\x08\0\0\0", 8), "", PictureFormat::TIFF },
        { "BMP", at(0, QByteArray("BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0", 18)), "",
            PictureFormat::BMP },
        { "text beginning with BM", "BMW owners' club newsletter, issue 12", "bmp",
            PictureFormat::Unknown },
        { "PDF after a few bytes of junk", "\r\n%PDF-1.7\n", "", PictureFormat::PDF },
        { "PostScript from an old driver", "\x04%!PS-Adobe-3.0\n", "", PictureFormat::EPS },
        { "DOS binary EPS", "\xC5\xD0\xD3\xC6\x1E\0\0\0", "", PictureFormat::EPS },
        { "Photoshop", QByteArray("8BPS\0\x01\0\0", 8), "", PictureFormat::PSD },
        { "Photoshop large document format", QByteArray("8BPS\0\x02\0\0", 8), "psb",
            PictureFormat::Unknown },
        { "Photo CD", at(2048, "PCD_IPI"), "", PictureFormat::PhotoCD },
        { "PICT 2 without a suffix", at(522, QByteArray("\0\x11\x02\xFF\x0C\0", 6)), "",
            PictureFormat::PICT },
        { "PICT without a file header", at(10, QByteArray("\0\x11\x02\xFF\x0C\0", 6)), "",
            PictureFormat::PICT },
        { "PICT 1 by its suffix", at(522, "\x11\x01"), "PCT", PictureFormat::PICT },
        { "Scitex CT", at(80, "CT"), "sct", PictureFormat::ScitexCT },
        { "CT at 80 without the suffix", at(80, "CT"), "dat", PictureFormat::Unknown },
        { "too short", "\xFF\xD8", "jpg", PictureFormat::Unknown },
    };
    for (const auto& c : cases)
        EXPECT_EQ(sniffPictureFormat(c.head, QString::fromLatin1(c.suffix)), c.expected) << c.name;
}

} // namespace

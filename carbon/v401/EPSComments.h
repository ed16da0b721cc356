#pragma once

// Version 4.01's own readers of an EPS file's comments, over the file's bytes (never as text,
// which binary data or a character cut at the block's end would break): the image data line
// of a Photoshop EPS from the PostScript section on, and the subset fonts embedded in it.
// Both read at most the first 2,000,000 bytes of where they look.

#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace carbon::v401 {

inline constexpr qint64 kEPSBlockSize = 2000000;

// The word at `position` (delimiters before it skipped): the bytes up to a space, a carriage
// return, a line feed or `end`, at most 255; the next word starts where this one stopped.
void MyRead1PSWord(const QByteArray& block, qsizetype& position, qsizetype end, Str255 word);

// Where the PostScript section starts: after a DOS EPS binary header, else 0.
std::uint32_t PostScriptOffset(const QString& posixPath);

struct PhotoshopImageData {
    std::int32_t columns = 0;
    std::int32_t depth = 0;
    std::int32_t mode = 0;
    std::int32_t padChannels = 0;
    std::int32_t blockSize = 0;
};

// -1 without an image data comment, the File Manager's error when the file cannot be read,
// memFullErr when the block cannot be had.
OSErr MyParsePhotoshopEPS(std::uint32_t offset, const QString& posixPath, PhotoshopImageData& out);

// The subset fonts embedded as initial ones; their names appended to `names` when given. -1
// without any subset font comment.
OSErr GetEmbeddedFontsInEPS(const QString& posixPath, std::int32_t& count, QStringList* names);

} // namespace carbon::v401

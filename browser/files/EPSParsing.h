#pragma once

// What the structuring comments of an EPS picture file tell: its size in points, the image
// data line that image editors write, and otherwise the fonts and custom colours it names.
//
// Each keyword is searched as plain bytes, so it also matches the comment spelled with two
// leading percent signs; bytes outside ASCII do not stop the search. Of a DOS binary EPS
// only the PostScript section is read. The header comments are looked for in the first bytes
// of the PostScript text, kEPSHeaderWindow unless the caller asks for more (the whole text:
// kEPSWholeText); subset fonts anywhere in it. The text is read piece by piece, so a large
// file is never held in memory whole.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

struct PictureDetails;
struct picinfo;

inline constexpr qint64 kEPSHeaderWindow = 4 * 1024 * 1024;
inline constexpr qint64 kEPSWholeText = std::numeric_limits<qint64>::max();

struct EPSSize {
    qint64 width = 0;
    qint64 height = 0;

    bool operator==(const EPSSize&) const = default;
};

// The numbers of an image data line that has at least six tokens.
struct EPSImageData {
    float columns = 0; // token 1
    qint64 depth = 0; // token 3, bits per channel
    qint64 mode = 0; // token 4: 1 bitmap or grayscale, 2 Lab, 3 RGB, 4 CMYK, 5 multichannel
    bool jpeg = false; // tokens 5 and 6 are 0 and 1

    bool operator==(const EPSImageData&) const = default;
};

// A list is present when its keyword was found (fonts and colours: with text after it), even
// when it yielded no entry. A file with image data has no lists: its parsing ends there.
struct EPSComments {
    // In points; none for a box the thumbnailer would refuse too (quicklook::
    // isValidBoundingBoxSize: reversed, empty, overflowing or absurdly large).
    std::optional<EPSSize> boundingBox;
    std::optional<EPSImageData> imageData;
    std::optional<QStringList> fonts;
    std::optional<QStringList> customColors;
    std::optional<QStringList> subsetFonts; // fonts embedded as initial subsets

    bool operator==(const EPSComments&) const = default;
};

// The comments of PostScript text held in memory.
EPSComments ParseEPSComments(QByteArrayView postScript, qint64 headerWindow = kEPSHeaderWindow);

// The comments of the EPS file at path; empty when the file cannot be read or is a binary
// EPS without a PostScript section.
std::optional<EPSComments> ReadEPSComments(
    const QString& path, qint64 headerWindow = kEPSHeaderWindow);

// Writes what the comments tell into the record: the bounding box as pixelWidth and
// pixelHeight; for image data the colour space, the "EPS JPEG Compressed" format and the
// resolutions computed from the box and the record's scales (0 and "-" where the result is
// not finite and above 0); otherwise the three EPS lists with their counts and read flags. Expects
// the scan to have reset the EPS read flags and written scaleX and scaleY.
void ApplyEPSComments(picinfo& record, const EPSComments& comments);
// Its two parts: all but the lists, and the lists, which the records of one file can share.
void ApplyEPSCommentsBesideLists(picinfo& record, const EPSComments& comments);
void ApplyEPSLists(PictureDetails& details, const EPSComments& comments);

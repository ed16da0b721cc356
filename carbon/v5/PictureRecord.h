#pragma once

// The version 5 picture record, one per picture box of the layout: the header, 32 attribute
// cells and the trailer (the file's path, stamp, type, location, the host's path string, its
// FSRef, the application that opens it and the subset fonts of an EPS).

#include "carbon/common/HostPathString.h"
#include "carbon/common/PictureCells.h"
#include "platform/carbon/FSSpec.h"
#include "platform/filemanager/FSCatalog.h"

#include <QStringList>

namespace carbon::v5 {

// The cells by the attribute they hold (6 has no cell of its own: its text sums 20 and 31).
enum PictureAttribute : std::int16_t {
    kAngle = 0, // 16.16 degrees
    kProfile = 1,
    kApplication = 2, // 0 found (text: its name), 1 none (second word: the file type)
    kDimensions = 3, // width and height, 16.16 points
    kEffectiveResolution = 4, // its state; worked out from 15 and 16
    kEPSColors = 5,
    kEPSFonts = 6,
    kFolder = 7,
    kFormat = 8, // PictureFormat; the file type as second word for kOtherFormat
    kLayer = 9,
    kName = 10,
    kColorModel = 11, // ColorModel
    kModified = 12, // seconds since 1904
    kPage = 13, // the page number (master spread number on a master spread) and its label
    kPrintStatus = 14, // 1: printout suppressed
    kResolution = 15, // dots per inch
    kScaling = 16, // horizontal and vertical, 16.16 (1.0 is 100 %)
    kFileSize = 17,
    kLinkStatus = 18, // the host's code, 0 to 8
    kVolume = 19,
    kHostEPSFonts = 20,
    kDiskFile = 21, // DiskFile
    kPath = 22, // its state; the path is the trailer's
    kComment = 23,
    kCameraModel = 24,
    kFocalLength = 25,
    kISOSpeed = 26,
    kExposure = 27,
    kKind = 28,
    kApplicationVersion = 29,
    kFinderLabel = 30,
    kFileEPSFonts = 31,
};
inline constexpr int kCellCount = 32;

enum PictureFormat : std::int32_t {
    kPICT = 0,
    kEPS = 1,
    kTIFF = 2,
    kJPEG = 3,
    kScitexCT = 4,
    kPhotoCD = 5,
    kGIF = 6,
    kPhotoshop = 7,
    kTIFFLZW = 8,
    kTIFFJPEG = 9,
    kTIFFCompressed = 10,
    kEPSDCS = 11,
    kEPSTIFFPreview = 12,
    kEPSJPEG = 13,
    kPNG = 14,
    kOtherFormat = 15,
};

enum ColorModel : std::int32_t {
    kBitmap = 0,
    kGrayscale = 1,
    kDuotone = 2,
    kLabColor = 3,
    kRGB = 4,
    kIndexed = 5,
    kCMYK = 6,
    kMultichannel = 7,
    kUnknownModel = 8,
};

enum DiskFile : std::int32_t {
    kNoDiskFile = 0,
    kFileReached = 1,
    kFileNotReached = 2,
};

struct picinfo {
    static constexpr int kStatusCell = kLinkStatus;
    static constexpr int kDiskFileCell = kDiskFile;
    static constexpr int kPathCell = kPath;

    PictureRecordHeader header;
    PictureCell cells[kCellCount];

    CellText path; // the host's path of the file, colon-separated
    std::uint32_t fileStamp = 0; // the host's stamp of the file, compared by the re-check
    OSType fileType = 0;
    std::uint32_t reserved[3] {};
    std::int16_t volume = 0; // where the host's file object lies
    std::int32_t folder = 0;
    HostPathString pathReference;
    FSRef fileReference;
    FSSpec application;
    QStringList epsFontNames; // empty for none

    PictureCell& operator[](int attribute) { return cells[attribute]; }
    const PictureCell& operator[](int attribute) const { return cells[attribute]; }
};

} // namespace carbon::v5

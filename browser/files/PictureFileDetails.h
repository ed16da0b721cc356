#pragma once

// The steps of a picture scan that work from the picture's file rather than from the host:
// the link path in both forms and the name, the format text of the host's type name, and the
// reading of the file (TIFF header, EPS comments, Spotlight metadata, default application)
// with what it puts into the record. The application scans share them.
//
// A scan works out what each record needs read (PictureFileRequestFor), has the distinct
// requests read in parallel (PictureFileReader) and assembles its records in order on the
// main thread (ApplyPictureFileFacts).

#include "browser/core/PictureStatus.h"
#include "browser/files/EPSParsing.h"
#include "browser/files/FileFactsReader.h"
#include "browser/files/PictureFileTexts.h"
#include "platform/launchservices/DefaultApplication.h"
#include "platform/spotlight/MDItem.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct picinfo;

struct PicturePaths {
    QString posixPath;
    QString hfsPath;
    QString name;

    bool operator==(const PicturePaths&) const = default;
};

// The host's link path in both forms. A path that begins with "/", or has ":/" at its second
// character (a drive letter), is POSIX; one with a ":" elsewhere is HFS. Each form gives the
// other, or an empty text when it cannot be converted. A bare name without either separator
// ("No Disk File") locates no file: its POSIX path is empty and the name is the bare name.
// Otherwise the name is the last component of the POSIX path, "[Not a picture file]" when
// that is empty.
PicturePaths PicturePathsFromLinkPath(const QString& linkPath);

// The preferences "readAdditionalTIFFInfo" and "readAdditionalEPSInfo".
struct PictureFileOptions {
    bool readTIFFDetails = false;
    bool readEPSComments = false;
};

// What is read of one file. Only an absolute POSIX path is read.
struct PictureFileRequest {
    QString posixPath;
    bool tiffHeader = false;
    bool epsComments = false;
    bool metadata = false; // the Spotlight item and the default application

    bool operator==(const PictureFileRequest&) const = default;
    bool readsNothing() const { return !tiffHeader && !epsComments && !metadata; }
};
size_t qHash(const PictureFileRequest& request, size_t seed = 0);

// What a record needs read, once the host's path, status and type are in it: nothing for a
// missing picture; the TIFF header and the EPS comments when their option is on, the host
// names the type and the picture has a disk file; the metadata otherwise always.
PictureFileRequest PictureFileRequestFor(const QString& posixPath, qint64 status, bool hasDiskFile,
    bool isEPS, bool isTIFF, const PictureFileOptions& options,
    const PictureStatusProfile& profile);
PictureFileRequest PictureFileRequestFor(
    const picinfo& record, const PictureFileOptions& options, const PictureStatusProfile& profile);

struct TIFFDetails {
    quint16 compression = 0;
    qint64 width = 0;
    qint64 height = 0;

    bool operator==(const TIFFDetails&) const = default;
};

// What a record takes from a Spotlight item, converted once per file rather than once per
// record that places it. A value is empty when the item lacks it.
struct MetadataFields {
    std::optional<qint64> pixelWidth;
    std::optional<qint64> pixelHeight;
    std::optional<QString> profileName;
    std::optional<QString> finderComment;
    std::optional<QString> cameraModel;
    std::optional<QString> focalLengthText;
    std::optional<QString> isoSpeedText;
    std::optional<QString> exposureText;
    std::optional<QString> kind;
    std::optional<qint64> label;

    bool operator==(const MetadataFields&) const = default;
};
MetadataFields MetadataFieldsOf(const MDItemRef& item);

// An item is empty when it was not asked for or could not be read.
struct PictureFileFacts {
    std::optional<TIFFDetails> tiff;
    // Apart: few files are EPS, and a scan holds the facts of every file it reads.
    std::shared_ptr<const EPSComments> eps;
    MDItemRef metadata;
    std::optional<LSApplicationInfo> defaultApplication;
    // MetadataFieldsOf(metadata), once read; worked out when applied otherwise.
    std::optional<MetadataFields> metadataFields;
};

// Reads the file; safe to run on several threads at once.
PictureFileFacts ReadPictureFileFacts(
    const PictureFileRequest& request, launchservices::DefaultApplicationCache& applications);

// What a deliverable's scan takes from the Spotlight item besides its texts. The
// applications take the item's pixel size and show a missing picture's size as unknown; the
// XTensions keep the size their host gives.
struct MetadataSizeRules {
    bool pixelSizeFromMetadata = true;
    bool missingSizeUnknown = true;
};

// Puts into the record what was read for PictureFileRequestFor(record), in the scan's order:
// the TIFF compression as the format, with the pixel size; the default application; the EPS
// comments; the Spotlight fields, whose pixel size replaces the ones before. A missing
// picture gets "?" for the application's name and version, and (by the size rules) "?" for
// its dimensions and -1 for its pixel size. Expects every value the host gives already in
// the record.
void ApplyPictureFileFacts(picinfo& record, const PictureFileFacts& facts,
    const PictureStatusProfile& profile, const MetadataSizeRules& sizeRules = {});
// Its two parts. What goes to the record's details (the default application, the EPS lists, the
// Spotlight texts) depends only on the facts and whether the picture is missing, so the
// records of one file can share it.
void ApplyPictureFileFactsBesideDetails(picinfo& record, const PictureFileFacts& facts,
    const PictureStatusProfile& profile, const MetadataSizeRules& sizeRules = {});
void ApplyPictureFileFactsToDetails(
    PictureDetails& details, const PictureFileFacts& facts, bool missing);

// Reads the files of a scan in parallel (FileFactsReader). An answer keeps the Spotlight fields
// without the item they were read from: a scan of many files does not hold every file's
// metadata.
class PictureFileReader {
public:
    PictureFileReader();

    void prefetch(const std::vector<PictureFileRequest>& requests) { reader_.prefetch(requests); }
    const PictureFileFacts& facts(const PictureFileRequest& request)
    {
        return reader_.facts(request);
    }

private:
    launchservices::DefaultApplicationCache applications_;
    FileFactsReader<PictureFileRequest, PictureFileFacts> reader_; // after what its reads use
};

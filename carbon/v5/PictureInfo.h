#pragma once

// Filling one version 5 picture record (GetPictureInfo): what the host tells of the box, its
// picture and file on the main thread, then what is read from the file itself — its default
// application, its Spotlight metadata, an EPS file's comments, a TIFF file's header — which a
// filler reads on other threads while the host is asked about the next boxes.

#include "browser/files/FileFactsReader.h"
#include "carbon/common/PictureFileReaders.h"
#include "carbon/v5/PictureRecord.h"
#include "platform/launchservices/DefaultApplication.h"

#include <QHash>

#include <optional>
#include <vector>

namespace carbon::v5 {

// What is read of a picture's file, besides its application and metadata.
struct PictureFileRead {
    QString posixPath;
    bool epsComments = false;
    bool tiffHeader = false;
    bool operator==(const PictureFileRead&) const = default;
};
size_t qHash(const PictureFileRead& read, size_t seed = 0);

// What the file tells; a Spotlight value is empty when the file has none.
struct PictureFileFacts {
    std::optional<LSApplicationInfo> application;
    bool metadataItem = false;
    std::optional<QString> comment;
    std::optional<QString> cameraModel;
    std::optional<QString> focalLength;
    std::optional<QString> isoSpeed;
    std::optional<QString> exposure;
    std::optional<QString> kind;
    std::optional<QString> finderLabel;
    std::optional<EPSRecord> eps;
    std::optional<TIFFValues> tiff;
};

// Safe to run on several threads at once.
PictureFileFacts ReadPictureFileFacts(
    const PictureFileRead& read, launchservices::DefaultApplicationCache& applications);

class PictureInfoFiller {
public:
    // What the host part leaves for the file part.
    struct Pending {
        std::optional<PictureFileRead> read;
        std::uint32_t dcsFlags = 0; // of the host's EPS information
        bool oneBit = false; // the box record's flag
    };

    PictureInfoFiller();

    // Fills the record but its header from the host, and has its file read in the background
    // (from the next flush on). Takes the box's record when the caller holds it.
    Pending beginPictureInfo(picinfo& record, const xtcarbonboxrec* boxRecord = nullptr);
    // Starts reading the files of the records begun so far.
    void flush();
    // Puts what the file tells into the record, reading it now when no thread has yet.
    void completePictureInfo(picinfo& record, const Pending& pending);

private:
    FSSpec applicationSpec(const QString& path);

    launchservices::DefaultApplicationCache applications_;
    QHash<QString, FSSpec> applicationSpecs_;
    std::vector<PictureFileRead> unflushed_;
    FileFactsReader<PictureFileRead, PictureFileFacts> reader_; // after what its reads use
};

// The whole record at once; the header (box id, master spread, selected) is the caller's.
void GetPictureInfo(picinfo& record);

} // namespace carbon::v5

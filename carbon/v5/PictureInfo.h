#pragma once

// Filling one version 5 picture record (GetPictureInfo): what the host tells of the box, its
// picture and file on the main thread, then what is read from the file itself — its default
// application, its Spotlight metadata, an EPS file's comments, a TIFF file's header — which a
// filler reads on other threads while the host is asked about the next boxes. A filler asks
// the host about each file, and reads it, once for all the boxes that place it, and about each
// page's label once for all its boxes.

#include "browser/files/FileFactsReader.h"
#include "carbon/common/PictureFileReaders.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/ScanForm.h"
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
    bool profile = false; // its Spotlight profile name
    bool operator==(const PictureFileRead&) const = default;
};
size_t qHash(const PictureFileRead& read, size_t seed = 0);

// What the file tells, its texts as the record holds them (made on the reading thread); a
// Spotlight value is empty when the file has none.
struct PictureFileFacts {
    struct Application {
        QString path;
        CellText name;
        CellText version;
    };
    std::optional<Application> application;
    std::optional<CellText> comment;
    std::optional<CellText> cameraModel;
    std::optional<CellText> focalLength;
    std::optional<CellText> isoSpeed;
    std::optional<CellText> exposure;
    std::optional<CellText> kind;
    std::optional<CellText> finderLabel;
    std::optional<CellText> profile;
    std::optional<EPSRecord> eps;
    std::optional<TIFFValues> tiff;
};

// Safe to run on several threads at once.
PictureFileFacts ReadPictureFileFacts(const PictureFileRead& read,
    launchservices::DefaultApplicationCache& applications, const ScanForm& form);

class PictureInfoFiller {
public:
    // What the host part leaves for the file part.
    struct Pending {
        std::optional<PictureFileRead> read;
        std::uint32_t dcsFlags = 0; // of the host's EPS information
        bool oneBit = false; // the box record's flag
        // The host's resolution and colour space, taken once an application opens the file.
        std::optional<std::pair<XTFixed, std::uint32_t>> hostImage;
        std::uint64_t readNumber = 0; // the read's place among those begun
    };

    explicit PictureInfoFiller(const ScanForm& form = Version5ScanForm());

    // Fills the record but its header from the host, and has its file read in the background
    // (from the next flush on). Takes the box's record when the caller holds it.
    Pending beginPictureInfo(picinfo& record, const xtcarbonboxrec* boxRecord = nullptr);
    // Starts reading the files of the records begun so far.
    void flush();
    // Puts what the file tells into the record, flushing first when its read was not yet, and
    // reading it now when no thread has started on it.
    void completePictureInfo(picinfo& record, const Pending& pending);

private:
    // What the host tells of one file, asked once for all the boxes that place it: its place
    // and name, and beyond a missing picture its information and the two tests.
    struct HostFileAnswers {
        bool placed = false;
        std::uint8_t exists = 0;
        std::int16_t volume = 0;
        std::int32_t folder = 0;
        LocalString name;
        bool informed = false;
        bool information = false;
        std::uint32_t stamp = 0;
        std::uint32_t type = 0;
        std::int64_t size = 0;
        bool reached = false; // exists, can be opened, its FSRef made and checked
        FSRef reference;
        QString posixPath; // of the reference, once made
        std::optional<PictureFileRead> queued; // the read asked of the file, and its number
        std::uint64_t readNumber = 0;
    };

    void setPage(picinfo& record);
    HostFileAnswers& fileAnswers(XTFileRef file, const QString& path, bool beyondMissing);
    // Steps 6 to 9 and the host's part of 12; false when the file could not be reached.
    bool takeFile(picinfo& record, XTPictureRef picture, std::int16_t status, Pending& pending);
    // Has the file read once for all the boxes that place it, alike.
    void queueRead(HostFileAnswers& answers, Pending& pending);
    FSSpec applicationSpec(const QString& path);

    const ScanForm& form_;
    QHash<QString, HostFileAnswers> files_; // by the host's path
    QHash<std::pair<std::int16_t, std::int32_t>, CellText> pageLabels_; // by master spread, page
    launchservices::DefaultApplicationCache applications_;
    QHash<QString, FSSpec> applicationSpecs_;
    std::vector<PictureFileRead> unflushed_;
    std::uint64_t begunReads_ = 0;
    std::uint64_t flushedReads_ = 0;
    FileFactsReader<PictureFileRead, PictureFileFacts> reader_; // after what its reads use
};

// The whole record at once; the header (box id, master spread, selected) is the caller's.
void GetPictureInfo(picinfo& record, const ScanForm& form = Version5ScanForm());

} // namespace carbon::v5

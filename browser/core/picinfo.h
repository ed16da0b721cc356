#pragma once

// The picture record: one per placed picture occurrence of the front document. Records are
// plain values; the picture lists hold them by value and every list operation copies a
// record whole. A record is found again by its picture id, never by a pointer into a list.
//
// A default-constructed record is the zero-filled record the lists are allocated with.
// Pixel sizes mean something only while pixelSizeKnown is set, and each EPS list with its
// count only while its read flag is set.

#include <QDateTime>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

// What a record takes from its picture's file (its default application, Spotlight texts and
// EPS comments) and what the rename tool adds to it. The graphics of one file hold the same
// values, and the rename's are set on few records.
struct PictureDetails {
    qint64 renameStatus = 0;
    QString renameNewName;
    QString renameError;
    QString defaultAppPath;
    QString defaultAppName;
    QString defaultAppVersion;
    QString finderComment;
    QString cameraModel;
    QString focalLengthText;
    QString isoSpeedText;
    QString exposureText;
    QString fileKind;
    qint64 finderLabel = 0;
    QString finderLabelText;
    QStringList epsFonts;
    QStringList epsCustomColors;
    QStringList epsSubsetFonts;
    qint64 epsFontCount = 0;
    qint64 epsCustomColorCount = 0;
    qint64 epsSubsetFontCount = 0;
    bool defaultAppKnown = false;
    bool epsFontsRead = false;
    bool epsCustomColorsRead = false;
    bool epsSubsetFontsRead = false;

    bool operator==(const PictureDetails&) const = default;
};

// A record's details held out of line, one copy shared by the records that hold the same
// until one of them is changed: a large document holds each graphic twice (the full and the
// display list) and places each file many times. A value like any other: edit() gives a copy
// of its own first, and records compare by the values. No block for the default details.
class SharedPictureDetails {
public:
    const PictureDetails& operator*() const { return block_ ? block_->details : none(); }
    const PictureDetails* operator->() const { return &**this; }
    PictureDetails& edit();

    bool operator==(const SharedPictureDetails& other) const
    {
        return block_ == other.block_ || **this == *other;
    }

private:
    struct Block : QSharedData {
        PictureDetails details;
    };
    static const PictureDetails& none();

    QSharedDataPointer<Block> block_;
};
// The sort moves records as their bytes.
static_assert(QTypeInfo<QSharedDataPointer<QSharedData>>::isRelocatable);

struct picinfo {
    qint64 thumbnailState = 0; // 0 none, 2 export requested, 3 exported, 4 failed, 5 cached
    QString thumbnailFile;
    qint64 cachedImageIndex = 0; // -1 once removed from the grid's image cache
    QString posixPath;
    QString hfsPath;
    QString name;
    QString volume;
    QString folder;
    qint64 pictureID = 0; // the host's graphic or box id
    qint64 status = 0; // link status code of the deliverable's PictureStatusProfile
    QString statusText;
    qint64 fileSize = 0;
    QString fileSizeText;
    QString colorSpace;
    QString format;
    QString layer;
    qint64 pixelWidth = 0; // for an EPS read from its bounding box: points
    qint64 pixelHeight = 0;
    float resolution = 0;
    float effectiveResolution = 0;
    QString resolutionText;
    QString effectiveResolutionText;
    float angle = 0;
    QString angleText;
    float scaleX = 0;
    float scaleY = 0;
    QString scalingText;
    QString printStatusText;
    QDateTime modificationDate;
    QString modificationDateText;
    QString colorProfile;
    qint64 pageNumber = 0; // page key: page, pasteboard spread's first page or master - 1000
    QString pageText;
    QString dimensionsText; // shown while pixelSizeKnown is not set
    qint64 hasDiskFile = 0; // 0 exactly for the embedded and no-disk-file codes
    SharedPictureDetails details;
    // The flags together, where they take the least room in a record held twice per picture.
    bool selected = false; // row selection, kept in display-list records
    bool suppressed = false; // the graphic or its frame does not print
    bool isEPS = false;
    bool isTIFF = false;
    bool colorSpaceKnown = false;
    bool profileEmbedded = false;
    bool onMasterPage = false;
    bool onPasteboard = false;
    bool pixelSizeKnown = false;
    bool epsImageDataRead = false;

    bool operator==(const picinfo&) const = default;
};

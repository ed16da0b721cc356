/*
 * Turns one staging record into a list record in two steps. RecordFromStaging copies what was
 * reported and marks the cells that the picture's status leaves without a value; it also returns a
 * request for the facts still to be read from disk. ApplyFileFacts later adds those, at once in
 * GetPictureInfo or after background reads in a list load. The first step works only on the two
 * records it is given, so a load can run it for several rows at once.
 */
#include "scriptapp/engine/PictureInfo.h"

#include "platform/carbon/DateTimeUtils.h"
#include "platform/launchservices/DefaultApplication.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/RowStaging.h"

#include <QFile>

#include <cstring>
#include <initializer_list>

namespace scriptapp {
namespace {

// " – " in Mac OS Roman (the en dash is 0xD0).
constexpr std::string_view kNoValueText = " \xD0 ";

void setStates(picinfo& record, std::initializer_list<int> cells, SInt16 state)
{
    for (const int cell : cells)
        record.cells[std::size_t(cell)].state = state;
}

// Zeroes the whole record, so nothing of the row's former picture survives, then sets the cells
// whose resting look isn't zero. The EPS cells start as not applicable and the camera and profile
// texts as a dash; they stay so unless a later step changes them.
void clearRecord(picinfo& record)
{
    std::memset(&record, 0, sizeof record);
    setStates(record, { kCellEPSFonts, kCellEPSColors }, kAttributeNotApplicable);
    for (const int cell : { kCellColorProfile, kCellFinderComment, kCellCameraModel,
             kCellFocalLength, kCellISOSpeed, kCellExposure })
        SetPascalBytes(record.cells[std::size_t(cell)].text, kNoValueText);
}

void copyText(StringPtr to, ConstStringPtr from)
{
    SetPascalBytes(to, PascalBytes(from));
}

// Any value outside the statuses is a status of its own, read like OK.
SInt32 statusOf(float value)
{
    // The range is tested before the conversion because casting a float that SInt32 can't hold is
    // undefined. NaN fails both comparisons and gives -1; a fraction is cut off, so 1.5 counts as
    // 1.
    return value >= 0 && value <= float(kStatusNoDiskFile) ? SInt32(value) : -1;
}

UInt32 linkDateSeconds(const picinfo& staging)
{
    const auto& date = staging.linkDate;
    const DateTimeRec rec { date[kLinkYear], date[kLinkMonth], date[kLinkDay], date[kLinkHour],
        date[kLinkMinute], date[kLinkSecond], 0 };
    UInt32 seconds = 0;
    DateToSeconds(&rec, &seconds);
    return seconds;
}

} // namespace

// The two records must be different objects, since clearing the target first would wipe the
// source.
std::optional<FileFactsRequest> RecordFromStaging(const picinfo& staging, picinfo& record)
{
    clearRecord(record);
    auto& cells = record.cells;
    const auto& reported = staging.cells;
    record.masterPage = staging.masterPage;
    record.selected = staging.selected;
    record.eps = staging.eps;
    record.firstKeyID = staging.firstKeyID;
    record.secondKeyID = staging.secondKeyID;
    std::memcpy(record.posixPath, staging.posixPath, kPathFieldSize);
    // The field is copied whole, so a source that fills it would leave no terminator; the path is
    // read as a C string further down.
    record.posixPath[kPathFieldSize - 1] = '\0';
    copyText(record.hfsPath, staging.hfsPath);
    copyText(cells[kCellName].text, reported[kCellName].text);
    cells[kCellPage].value = float(staging.pageNumber);
    copyText(cells[kCellPage].text, reported[kCellPage].text);
    const SInt32 status = statusOf(reported[kCellStatus].value);
    cells[kCellStatus].value = reported[kCellStatus].value;
    cells[kCellPrint].value = staging.nonPrinting ? 1 : 0;
    cells[kCellScaling].value = staging.horizontalScale;
    cells[kCellScaling].secondValue = staging.verticalScale;
    cells[kCellAngle].value = staging.angle;

    // Such a picture gets fixed texts and 72 for both resolutions in place of the reported values.
    // Returning here leaves its size and modification date at zero and asks for no read.
    if (status == kStatusNoDiskFile) {
        cells[kCellLinksAFile].value = 0;
        SetPascalBytes(cells[kCellName].text, "No Disk File");
        SetPascalBytes(cells[kCellFormat].text, "PICT");
        SetPascalBytes(cells[kCellColorSpace].text, "RGB");
        cells[kCellResolution].value = 72;
        cells[kCellEffectiveResolution].value = 72;
        setStates(record,
            { kCellPath, kCellSize, kCellModified, kCellApplication, kCellDimensions },
            kAttributeNotApplicable);
        return std::nullopt;
    }

    cells[kCellLinksAFile].value = 1;
    record.modificationSeconds = linkDateSeconds(staging);
    copyText(cells[kCellColorSpace].text, reported[kCellColorSpace].text);
    cells[kCellResolution].value = staging.resolution;
    cells[kCellEffectiveResolution].value = staging.effectiveResolution;
    copyText(cells[kCellFormat].text, reported[kCellFormat].text);
    // A float holds each whole number only up to 16,777,216; larger sizes are rounded to a nearby
    // value.
    cells[kCellSize].value = float(staging.fileSize);

    switch (status) {
    // The reported values stay in the cells and only their states say unknown. For the EPS cells
    // this replaces the not-applicable state set while clearing.
    case kStatusMissing:
        setStates(record,
            { kCellPath, kCellSize, kCellResolution, kCellEffectiveResolution, kCellApplication,
                kCellModified, kCellEPSFonts, kCellEPSColors, kCellDimensions },
            kAttributeUnknown);
        break;
    // Path, size and date keep their normal state here, unlike for a missing file, but the link
    // flag set above is taken back.
    case kStatusEmbedded:
        cells[kCellLinksAFile].value = 0;
        setStates(record, { kCellApplication, kCellEPSFonts, kCellEPSColors, kCellDimensions },
            kAttributeNotApplicable);
        break;
    default:
        break;
    }
    return FileFactsRequestFor(reported[kCellStatus].value, record.eps != 0, record.posixPath);
}

std::optional<FileFactsRequest> FileFactsRequestFor(
    float statusValue, bool eps, std::string posixPath)
{
    const SInt32 status = statusOf(statusValue);
    if (status == kStatusNoDiskFile)
        return std::nullopt;
    // Missing and embedded pictures still yield a request, with both flags off. An EPS with an OK
    // status has both on; the same EPS when missing has neither.
    const bool details = status != kStatusMissing && status != kStatusEmbedded;
    return FileFactsRequest { std::move(posixPath), details, details && eps };
}

std::string StagedPathBytes(const QString& path)
{
    QByteArray bytes = QFile::encodeName(path);
    // A length equal to the field size is refused too, as the terminator needs the last byte. A
    // NUL inside would end the path early and name another item, so the path is dropped whole and
    // never shortened.
    if (std::size_t(bytes.size()) >= kPathFieldSize || bytes.contains('\0'))
        bytes.clear();
    return bytes.toStdString();
}

// Leaves the staging record filled; emptying it is a separate call.
void GetPictureInfo(picinfo& record)
{
    const std::optional<FileFactsRequest> request
        = RecordFromStaging(G_PICINFO_FROMINDESIGN, record);
    if (!request)
        return;
    launchservices::DefaultApplicationCache applications;
    ApplyFileFacts(ReadFileFacts(*request, applications), record);
}

void ClearStagingRecord()
{
    // Zero bytes are what an unreported field reads as: empty texts, zero numbers and cleared
    // flags.
    std::memset(&StagingRecord(), 0, sizeof(picinfo));
}

} // namespace scriptapp

/*
 * Gathers what the disk, the application lookup and Spotlight tell of a file, and later puts it
 * into picture records. Reading fills a FileFacts without touching a record; applying only copies
 * from it, so one reading can serve many records. A request without details yields just the file's
 * place. Failures travel as statuses or empty optionals, which the applying step turns into cell
 * states.
 */
#include "scriptapp/engine/FileFacts.h"

#include "carbon/common/files/FileSpecRoutines.h"
#include "platform/carbon/DateTimeUtils.h"
#include "platform/carbon/MacRoman.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/spotlight/MDItem.h"
#include "platform/spotlight/MetadataValues.h"
#include "scriptapp/engine/EPSFontsAndColors.h"
#include "scriptapp/engine/FileSpecPaths.h"
#include "scriptapp/engine/NumberFormat.h"

#include <QFile>
#include <QHashFunctions>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace scriptapp {
namespace {

// The longest name a record's file spec takes, in bytes without the length byte.
constexpr unsigned kSpecNameCapacity = 63;

RecordFileSpec recordFileSpecOf(const FSSpec& spec)
{
    RecordFileSpec stored {};
    stored.vRefNum = spec.vRefNum;
    stored.parID = spec.parID;
    QStringToPascal(spec.itemName(), stored.name, kSpecNameCapacity);
    return stored;
}

// Mac OS Roman, as a record's Pascal text holds it.
std::string macRomanText(const QString& text)
{
    return QStringToMacRoman(text).substr(0, 255);
}

std::optional<std::string> macRomanText(const std::optional<QString>& text)
{
    return text ? std::optional(macRomanText(*text)) : std::nullopt;
}

// A 16-bit whole number, as Spotlight's numbers are read into one.
SInt16 shortValue(double value)
{
    // The fraction is dropped and the range enforced before the cast, since converting a double
    // outside the range is undefined: 35.9 gives 35, 40000 gives 32767.
    return SInt16(std::clamp(std::trunc(value), double(std::numeric_limits<SInt16>::min()),
        double(std::numeric_limits<SInt16>::max())));
}

std::optional<SpotlightTexts> readMetadata(const QString& path)
{
    const MDItemRef item = MDItemCreate(path);
    if (!item)
        return std::nullopt;
    // A value the item lacks stays an empty optional all the way to the record, whose cell then
    // keeps its text.
    const auto number = [&](const QString& name) {
        return spotlight::NumberValue(MDItemCopyAttribute(item, name));
    };
    const auto text = [&](const QString& name) {
        return spotlight::TextValue(MDItemCopyAttribute(item, name));
    };
    return SpotlightTextsOf({ number(kMDItemPixelWidth), number(kMDItemPixelHeight),
        text(kMDItemProfileName), text(kMDItemFinderComment), text(kMDItemAcquisitionModel),
        number(kMDItemFocalLength), number(kMDItemISOSpeed), number(kMDItemExposureTimeSeconds) });
}

// A time-zone conversion takes a lock of the whole process, and a load's thousands of files,
// read on several threads, share few days: each thread converts through days of its own, made
// anew after a second so that a change of the zone shows.
UInt32 localSecondsOfFile(std::int64_t unixSeconds)
{
    struct Kept {
        std::chrono::steady_clock::time_point made;
        LocalDates dates;
    };
    // One per thread, so no lock is needed around it.
    thread_local Kept kept;
    const auto now = std::chrono::steady_clock::now();
    if (now - kept.made > std::chrono::seconds(1))
        kept = { now, {} };
    return kept.dates.secondsSince1904(unixSeconds);
}

void readDetails(const FileFactsRequest& request, const QString& path,
    launchservices::DefaultApplicationCache& applications, FileFacts& facts)
{
    FSSpec spec;
    // On failure the facts stay unreachable and without a place; ReadFileFacts then tries for the
    // place alone.
    if (FSPathMakeFSSpec(request.posixPath.c_str(), &spec, nullptr) != noErr)
        return;
    facts.reachable = true;
    facts.place = recordFileSpecOf(spec);
    struct stat info { };
    // If stat fails the date stays empty, and the record keeps the one it has.
    if (::stat(request.posixPath.c_str(), &info) == 0)
        facts.contentModified = localSecondsOfFile(info.st_mtim.tv_sec);
    if (request.eps) {
        Str255 fonts;
        Str255 colors;
        // Both texts can be read whatever the status, because the parser empties them before
        // anything can fail.
        facts.epsStatus
            = ParseEPSForFontsAndColors(spec, &facts.fontsCount, &facts.colorsCount, fonts, colors);
        facts.fonts = PascalBytes(fonts);
        facts.colors = PascalBytes(colors);
    }
    FSSpec application;
    facts.applicationStatus
        = carbon::FindApplicationFromDocument(spec, &application, &facts.creator, &applications);
    if (facts.applicationStatus == noErr) {
        facts.application = recordFileSpecOf(application);
        LocalString name;
        carbon::GetFileNameFromFileFSSpec(application, name);
        facts.applicationName = macRomanText(name.toQString());
    }
    facts.metadata = readMetadata(path);
}

void setText(AttributeCell& cell, const std::optional<std::string>& text)
{
    if (text)
        SetPascalBytes(cell.text, *text);
}

void applyMetadata(const SpotlightTexts& metadata, picinfo& record)
{
    AttributeCell& dimensions = record.cells[kCellDimensions];
    // The two sides are treated differently: a missing width leaves the old value, while a missing
    // height also puts the cell into the error state.
    if (metadata.pixelWidth)
        dimensions.value = *metadata.pixelWidth;
    if (metadata.pixelHeight)
        dimensions.secondValue = *metadata.pixelHeight;
    else
        dimensions.state = kAttributeError;
    setText(record.cells[kCellColorProfile], metadata.profileName);
    setText(record.cells[kCellFinderComment], metadata.finderComment);
    setText(record.cells[kCellCameraModel], metadata.cameraModel);
    setText(record.cells[kCellFocalLength], metadata.focalLength);
    setText(record.cells[kCellISOSpeed], metadata.isoSpeed);
    setText(record.cells[kCellExposure], metadata.exposure);
}

} // namespace

size_t qHash(const FileFactsRequest& request, size_t seed)
{
    // Hashes the same three members that equality compares, so equal requests get equal hashes.
    return qHashMulti(seed,
        QByteArrayView(request.posixPath.data(), qsizetype(request.posixPath.size())),
        request.details, request.eps);
}

SpotlightTexts SpotlightTextsOf(const SpotlightValues& values)
{
    SpotlightTexts texts;
    if (values.pixelWidth)
        texts.pixelWidth = float(*values.pixelWidth);
    if (values.pixelHeight)
        texts.pixelHeight = float(*values.pixelHeight);
    texts.profileName = macRomanText(values.profileName);
    texts.finderComment = macRomanText(values.finderComment);
    texts.cameraModel = macRomanText(values.cameraModel);
    if (values.focalLength)
        texts.focalLength = std::to_string(shortValue(*values.focalLength)) + " mm";
    if (values.isoSpeed)
        texts.isoSpeed = std::to_string(shortValue(*values.isoSpeed));
    // 1/t only for a time above 0: a time of 0 has no reciprocal to show.
    if (values.exposureSeconds && *values.exposureSeconds > 0) {
        Str255 reciprocal;
        // A time of 0.004 seconds passes 250 to be written after the "1/".
        val2strbufEX(kUnitPlainNumber, float(1.0 / *values.exposureSeconds), reciprocal);
        texts.exposure = ("1/" + std::string(PascalBytes(reciprocal))).substr(0, 255);
    }
    return texts;
}

FileFacts ReadFileFacts(
    const FileFactsRequest& request, launchservices::DefaultApplicationCache& applications)
{
    FileFacts facts;
    const QString path = QFile::decodeName(QByteArray::fromStdString(request.posixPath));
    // Recorded even when the path is empty, so that applying still marks the record's cells as
    // unreachable.
    facts.details = request.details;
    if (request.details && !path.isEmpty())
        readDetails(request, path, applications, facts);
    // A file not there still has a place when its folder is.
    FSSpec place;
    // Runs when no details were asked for or when they could not reach the file; a place already
    // found is kept.
    if (!facts.place && !path.isEmpty()) {
        const OSErr error = FSSpecForPath(path, &place);
        if (error == noErr || error == fnfErr)
            facts.place = recordFileSpecOf(place);
    }
    return facts;
}

void ApplyFileFacts(const FileFacts& facts, picinfo& record)
{
    auto& cells = record.cells;
    if (facts.place) {
        record.fileSpec = *facts.place;
    } else {
        // The old spec is cleared whole, so no volume or folder of an earlier file stays beside
        // the new name.
        record.fileSpec = {};
        SetPascalBytes(record.fileSpec.name,
            PascalBytes(cells[kCellName].text).substr(0, kSpecNameCapacity), kSpecNameCapacity);
    }
    // Without details the remaining facts hold only defaults, which must not overwrite the cells.
    if (!facts.details)
        return;
    if (!facts.reachable) {
        for (const int cell : { kCellSize, kCellApplication, kCellEPSFonts, kCellEPSColors })
            cells[std::size_t(cell)].state = kAttributeError;
        return;
    }
    if (facts.contentModified)
        record.fileModificationDate = *facts.contentModified;
    // The record's own flag decides here, while the request's flag decided whether the sections
    // were read, so the two need to agree.
    if (record.eps) {
        for (const auto& [cell, count, text] :
            { std::tuple { kCellEPSFonts, facts.fontsCount, &facts.fonts },
                std::tuple { kCellEPSColors, facts.colorsCount, &facts.colors } }) {
            AttributeCell& eps = cells[std::size_t(cell)];
            SetPascalBytes(eps.text, *text);
            eps.value = float(count);
            // A file with neither section also has an error status, so both cells show the error
            // state with empty texts and counts of 0. One section found makes both valid.
            eps.state = facts.epsStatus == noErr ? kAttributeValid : kAttributeError;
        }
    }
    AttributeCell& application = cells[kCellApplication];
    // The value is a failure flag: 0 when an application was found, 1 when not. On failure the
    // record's application spec and text are left as they were.
    application.value = facts.applicationStatus == noErr ? 0 : 1;
    application.secondValue = float(facts.creator);
    if (facts.applicationStatus == noErr) {
        record.applicationSpec = facts.application;
        SetPascalBytes(application.text, facts.applicationName);
    }
    if (facts.metadata)
        applyMetadata(*facts.metadata, record);
}

} // namespace scriptapp

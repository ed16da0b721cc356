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
#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace scriptapp {
namespace {

constexpr unsigned kSpecNameCapacity = 63;

RecordFileSpec recordFileSpecOf(const FSSpec& spec)
{
    RecordFileSpec stored {};
    stored.vRefNum = spec.vRefNum;
    stored.parID = spec.parID;
    QStringToPascal(spec.itemName(), stored.name, kSpecNameCapacity);
    return stored;
}

void readMetadata(const QString& path, FileFacts& facts)
{
    const MDItemRef item = MDItemCreate(path);
    if (!item)
        return;
    facts.hasMetadata = true;
    facts.pixelWidth = spotlight::NumberValue(MDItemCopyAttribute(item, kMDItemPixelWidth));
    facts.pixelHeight = spotlight::NumberValue(MDItemCopyAttribute(item, kMDItemPixelHeight));
    facts.profileName = spotlight::TextValue(MDItemCopyAttribute(item, kMDItemProfileName));
    facts.finderComment = spotlight::TextValue(MDItemCopyAttribute(item, kMDItemFinderComment));
    facts.cameraModel = spotlight::TextValue(MDItemCopyAttribute(item, kMDItemAcquisitionModel));
    facts.focalLength = spotlight::NumberValue(MDItemCopyAttribute(item, kMDItemFocalLength));
    facts.isoSpeed = spotlight::NumberValue(MDItemCopyAttribute(item, kMDItemISOSpeed));
    facts.exposureSeconds
        = spotlight::NumberValue(MDItemCopyAttribute(item, kMDItemExposureTimeSeconds));
}

void readDetails(const FileFactsRequest& request, const QString& path,
    launchservices::DefaultApplicationCache& applications, FileFacts& facts)
{
    FSSpec spec;
    if (FSPathMakeFSSpec(request.posixPath.c_str(), &spec, nullptr) != noErr)
        return;
    facts.reachable = true;
    struct stat info { };
    if (::stat(request.posixPath.c_str(), &info) == 0)
        facts.contentModified = LocalSecondsSince1904(info.st_mtim.tv_sec);
    if (request.eps) {
        Str255 fonts;
        Str255 colors;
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
        facts.applicationName = name.toQString();
    }
    readMetadata(path, facts);
}

void setText(AttributeCell& cell, const QString& text)
{
    QStringToPascal(text, cell.text);
}

// A 16-bit whole number, as Spotlight's numbers are read into one.
SInt16 shortValue(double value)
{
    return SInt16(std::clamp(std::trunc(value), double(std::numeric_limits<SInt16>::min()),
        double(std::numeric_limits<SInt16>::max())));
}

void applyMetadata(const FileFacts& facts, picinfo& record)
{
    AttributeCell& dimensions = record.cells[kCellDimensions];
    if (facts.pixelWidth)
        dimensions.value = float(*facts.pixelWidth);
    if (facts.pixelHeight)
        dimensions.secondValue = float(*facts.pixelHeight);
    else
        dimensions.state = kAttributeError;
    if (facts.profileName)
        setText(record.cells[kCellColorProfile], *facts.profileName);
    if (facts.finderComment)
        setText(record.cells[kCellFinderComment], *facts.finderComment);
    if (facts.cameraModel)
        setText(record.cells[kCellCameraModel], *facts.cameraModel);
    if (facts.focalLength)
        setText(record.cells[kCellFocalLength],
            QString::number(shortValue(*facts.focalLength)) + QStringLiteral(" mm"));
    if (facts.isoSpeed)
        setText(record.cells[kCellISOSpeed], QString::number(shortValue(*facts.isoSpeed)));
    // 1/t only for a time above 0: a time of 0 has no reciprocal to show.
    if (facts.exposureSeconds && *facts.exposureSeconds > 0) {
        Str255 reciprocal;
        val2strbufEX(kUnitPlainNumber, float(1.0 / *facts.exposureSeconds), reciprocal);
        std::string text = "1/";
        text += PascalBytes(reciprocal);
        SetPascalBytes(record.cells[kCellExposure].text, text);
    }
}

} // namespace

size_t qHash(const FileFactsRequest& request, size_t seed)
{
    return qHashMulti(seed,
        QByteArrayView(request.posixPath.data(), qsizetype(request.posixPath.size())),
        request.details, request.eps);
}

FileFacts ReadFileFacts(
    const FileFactsRequest& request, launchservices::DefaultApplicationCache& applications)
{
    FileFacts facts;
    const QString path = QFile::decodeName(QByteArray::fromStdString(request.posixPath));
    FSSpec place;
    if (!path.isEmpty()) {
        const OSErr error = FSSpecForPath(path, &place);
        if (error == noErr || error == fnfErr)
            facts.place = recordFileSpecOf(place);
    }
    facts.details = request.details;
    if (request.details && !path.isEmpty())
        readDetails(request, path, applications, facts);
    return facts;
}

void ApplyFileFacts(const FileFacts& facts, picinfo& record)
{
    auto& cells = record.cells;
    if (facts.place) {
        record.fileSpec = *facts.place;
    } else {
        record.fileSpec = {};
        SetPascalBytes(record.fileSpec.name,
            PascalBytes(cells[kCellName].text).substr(0, kSpecNameCapacity), kSpecNameCapacity);
    }
    if (!facts.details)
        return;
    if (!facts.reachable) {
        for (const int cell : { kCellSize, kCellApplication, kCellEPSFonts, kCellEPSColors })
            cells[std::size_t(cell)].state = kAttributeError;
        return;
    }
    if (facts.contentModified)
        record.fileModificationDate = *facts.contentModified;
    if (record.eps) {
        for (const auto& [cell, count, text] :
            { std::tuple { kCellEPSFonts, facts.fontsCount, &facts.fonts },
                std::tuple { kCellEPSColors, facts.colorsCount, &facts.colors } }) {
            AttributeCell& eps = cells[std::size_t(cell)];
            SetPascalBytes(eps.text, *text);
            eps.value = float(count);
            eps.state = facts.epsStatus == noErr ? kAttributeValid : kAttributeError;
        }
    }
    AttributeCell& application = cells[kCellApplication];
    application.value = facts.applicationStatus == noErr ? 0 : 1;
    application.secondValue = float(facts.creator);
    if (facts.applicationStatus == noErr) {
        record.applicationSpec = facts.application;
        setText(application, facts.applicationName);
    }
    if (facts.hasMetadata)
        applyMetadata(facts, record);
}

} // namespace scriptapp

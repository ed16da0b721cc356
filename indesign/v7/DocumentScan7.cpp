#include "indesign/v7/DocumentScan7.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/DateTexts.h"
#include "browser/core/PageLookup.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureRecordTexts.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"
#include "indesign/common/LinkDates.h"
#include "indesign/common/RecordFilling.h"
#include "indesign/common/ScanAnswers.h"
#include "platform/appkit/AlertService.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace indesign;

const QString kPictureIDKey = QStringLiteral("thePictureID");
const QString kOutOfMemoryMessage = QStringLiteral("Not enough memory to continue.");

int redrawStep(qsizetype position)
{
    return position <= 9 ? 9 : position <= 50 ? 50 : 80;
}

struct GraphicColumns {
    Column colorSpaces;
    Column resolutions;
    Column effectiveResolutions;
    Column ids;
    Column angles;
    Column scalesX;
    Column scalesY;
    Column nonPrinting;
    Column frameNonPrinting;
};

struct LinkColumns {
    Column paths;
    Column statuses;
    Column sizes;
    Column typeNames;
    Column dates;
};

GraphicColumns graphicColumnsOf(const QVariant& answer)
{
    const QVariantList lists = answer.toList();
    return { columnOf(lists, 0), columnOf(lists, 1), columnOf(lists, 2), columnOf(lists, 3),
        columnOf(lists, 4), columnOf(lists, 5), columnOf(lists, 6), columnOf(lists, 7),
        columnOf(lists, 8) };
}

LinkColumns linkColumnsOf(const QVariant& answer)
{
    const QVariantList lists = answer.toList();
    return { columnOf(lists, 0), columnOf(lists, 1), columnOf(lists, 2), columnOf(lists, 3),
        columnOf(lists, 4) };
}

struct LinkData {
    LinkLocation location;
    qint64 status = 0;
    qint64 size = 0;
    std::optional<QString> typeName;
    std::optional<ShownDate> date;
};

// The links of the bulk answer by position; nothing where a position cannot be used: every
// list must reach it, and it must name a path and a status. Many graphics may place one
// file, so each distinct path is converted once.
std::vector<std::optional<LinkData>> bulkLinks(
    const QVariant& answer, qsizetype count, LinkDates& dates)
{
    const LinkColumns links = linkColumnsOf(answer);
    std::vector<std::optional<LinkData>> result(static_cast<std::size_t>(count));
    QHash<QString, LinkLocation> locations;
    for (qsizetype i = 0; i < count; ++i) {
        const QVariant* path = itemAt(links.paths, i);
        const QVariant* status = itemAt(links.statuses, i);
        const QVariant* size = itemAt(links.sizes, i);
        const QVariant* typeName = itemAt(links.typeNames, i);
        const QVariant* date = itemAt(links.dates, i);
        if (!path || !status || !size || !typeName || !date || isNothing(*path))
            continue;
        const std::optional<qint64> code = integerOf(*status);
        if (!code)
            continue;
        const QString linkPath = path->toString();
        auto location = locations.constFind(linkPath);
        if (location == locations.constEnd())
            location = locations.insert(linkPath, linkLocation(linkPath));
        result[std::size_t(i)]
            = LinkData { *location, *code, std::max<qint64>(integerOf(*size).value_or(0), 0),
                  textOf(*typeName), dates.fromText(*date) };
    }
    return result;
}

// Everything InDesign gives for the graphics of one scan.
struct ScanAnswers {
    // With onePicture, only that graphic's page is looked up.
    explicit ScanAnswers(std::optional<qint64> onePicture = std::nullopt)
        : pages(G_PAGEINFOREC, G_SPREADINFOREC, G_MASTERSPREADINFOREC, onePicture)
    {
    }

    GraphicColumns graphics;
    LinkDates dates;
    std::vector<std::optional<LinkData>> links; // by position of the bulk answer
    Translations texts;
    PictureFileOptions options;
    PageLookup pages;
};

// The scan's requests to the script object, all with the one argument dictionary.
class HostRequests {
public:
    HostRequests(InDesignScript& script, QVariantMap& arguments)
        : script_(script)
        , arguments_(arguments)
    {
    }

    // The resolutions of the first graphic, asked for it alone.
    void askResolutions(GraphicColumns& columns);
    Translations translations();
    // What the host gives for the graphic at the position.
    void fillRecord(picinfo& record, qsizetype position, const ScanAnswers& answers);

private:
    LinkData askLinkData(const LinkDates& dates);
    void setPictureID(qint64 id) { arguments_.insert(kPictureIDKey, id); }

    InDesignScript& script_;
    QVariantMap& arguments_;
    ValueTexts valueTexts_;
};

void HostRequests::askResolutions(GraphicColumns& columns)
{
    setPictureID(integerOf(columns.ids->first()).value_or(0));
    columns.resolutions = oneItemColumn(script_.resolutionForPictureID(arguments_));
    columns.effectiveResolutions
        = oneItemColumn(script_.effectiveResolutionForPictureID(arguments_));
}

Translations HostRequests::translations()
{
    const auto translate = [this](const char* key, const char* english) {
        arguments_.insert(QStringLiteral("theString"), QLatin1String(key));
        return textOf(script_.getTranslateKeyString(arguments_))
            .value_or(QString::fromLatin1(english));
    };
    Translations texts;
    texts.embedded = translate("$ID/Embedded", "Embedded");
    texts.none = translate("$ID/None", "None");
    texts.useDocumentDefault = translate("$ID/CMSUseDocDefault", "Use Document Default");
    texts.rgb = translate("$ID/#Links_RGB", "RGB");
    texts.cmyk = translate("$ID/#Links_CMYK", "CMYK");
    texts.types.eps = translate("$ID/EPS", "EPS");
    texts.types.tiff = translate("$ID/TIFF", "TIFF");
    return texts;
}

LinkData HostRequests::askLinkData(const LinkDates& dates)
{
    LinkData link;
    link.location = linkLocation({});
    link.status = gPictureStatusProfile.noDiskFile;
    if (!script_.graphicIsNoFile(arguments_).toBool()) {
        // An answer too short to name the file leaves the picture without one.
        const QVariantList items = script_.linkDataForPictureID(arguments_).toList();
        const std::optional<qint64> status = integerOf(items.value(1));
        if (items.size() < 4 || isNothing(items.at(0)) || !status)
            return link;
        link.location = linkLocation(items.at(0).toString());
        link.status = *status;
        link.size = std::max<qint64>(integerOf(items.at(2)).value_or(0), 0);
        link.typeName = textOf(items.at(3));
        link.date = dates.fromParts(items.mid(4));
        return link;
    }
    if (script_.graphicIsMovie(arguments_).toBool()) {
        const QVariantList items = script_.linkDataForMovieWithPictureID(arguments_).toList();
        link.location = linkLocation(textOf(items.value(0)).value_or(QString()));
        link.size = std::max<qint64>(integerOf(items.value(1)).value_or(0), 0);
        link.typeName = textOf(items.value(2));
        return link;
    }
    link.location = linkLocation(QStringLiteral("No Disk File"));
    link.typeName = QStringLiteral("PICT");
    return link;
}

void HostRequests::fillRecord(picinfo& record, qsizetype position, const ScanAnswers& answers)
{
    const GraphicColumns& columns = answers.graphics;
    const Translations& texts = answers.texts;
    resetRecord(record);
    const qint64 id = integerOf(valueAt(columns.ids, position)).value_or(0);
    setPictureID(id);
    const std::optional<LinkData>& bulkLink = answers.links.at(std::size_t(position));
    const LinkData link = bulkLink ? *bulkLink : askLinkData(answers.dates);

    record.pictureID = id;
    const PageKey page = answers.pages.pageKeyForGraphic(id);
    record.pageNumber = page.pageNumber;
    record.pageText = page.pageText;
    record.onPasteboard = page.onPasteboard;
    record.onMasterPage = page.onMasterPage;

    record.posixPath = link.location.paths.posixPath;
    record.hfsPath = link.location.paths.hfsPath;
    record.name = link.location.paths.name;
    record.status = link.status;
    record.statusText = PictureStatusText(link.status, gPictureStatusProfile);
    record.hasDiskFile = PictureStatusHasDiskFile(link.status, gPictureStatusProfile);
    const bool onDisk = record.hasDiskFile != 0;
    record.volume = onDisk ? link.location.volume : VolumeFromHFSPath(record.hfsPath, false);
    record.folder = onDisk ? link.location.folder : FolderFromHFSPath(record.hfsPath, false);
    record.fileSize = link.size;
    record.fileSizeText = valueTexts_.fileSize(link.size);

    const QVariant* spaceItem = itemAt(columns.colorSpaces, position);
    const std::optional<QString> space
        = textOf(spaceItem ? *spaceItem : script_.colorSpaceForPictureID(arguments_));
    record.colorSpace = space ? colorSpaceName(*space) : kNoValue;
    record.colorSpaceKnown = space.has_value();

    const PictureFormat format
        = PictureFormatFromTypeName(link.typeName, record.posixPath, texts.types);
    record.format = format.format;
    record.isEPS = format.isEPS;
    record.isTIFF = format.isTIFF;

    record.layer = textOf(script_.layerForPictureID(arguments_)).value_or(QString());

    const std::optional<QString> profile = textOf(script_.colorProfileForPictureID(arguments_));
    record.colorProfile = profile ? shownProfile(*profile, record, texts) : kNoValue;
    record.profileEmbedded = profile == texts.embedded;

    const QVariant* resolution = itemAt(columns.resolutions, position);
    setResolution(record.resolution, record.resolutionText,
        firstRealOf(resolution ? *resolution : script_.resolutionForPictureID(arguments_)),
        valueTexts_);
    const QVariant* effective = itemAt(columns.effectiveResolutions, position);
    setResolution(record.effectiveResolution, record.effectiveResolutionText,
        firstRealOf(effective ? *effective : script_.effectiveResolutionForPictureID(arguments_)),
        valueTexts_);

    const auto realAt = [position](const Column& column) {
        return float(realOf(valueAt(column, position)).value_or(0));
    };
    record.angle = realAt(columns.angles);
    record.angleText = valueTexts_.angle(record.angle);
    record.scaleX = realAt(columns.scalesX);
    record.scaleY = realAt(columns.scalesY);
    record.scalingText = valueTexts_.scaling(record.scaleX, record.scaleY);

    // Either flag stops the printing, also when InDesign answered only one of the lists.
    record.suppressed = isTrue(itemAt(columns.nonPrinting, position))
        || isTrue(itemAt(columns.frameNonPrinting, position));
    record.printStatusText
        = record.suppressed ? QStringLiteral("✖ Suppress") : QStringLiteral("✔ Print");

    record.modificationDate = link.date ? link.date->date : DistantPast();
    record.modificationDateText = link.date ? link.date->text : kNoValue;
}

// Starts reading the files the bulk link answer names, while the per-picture requests run.
void prefetchFiles(PictureFileReader& reader, const ScanAnswers& answers)
{
    std::vector<PictureFileRequest> requests;
    for (const std::optional<LinkData>& link : answers.links) {
        if (!link)
            continue;
        const QString& posixPath = link->location.paths.posixPath;
        const PictureFormat format
            = PictureFormatFromTypeName(link->typeName, posixPath, answers.texts.types);
        requests.push_back(PictureFileRequestFor(posixPath, link->status,
            PictureStatusHasDiskFile(link->status, gPictureStatusProfile), format.isEPS,
            format.isTIFF, answers.options, gPictureStatusProfile));
    }
    reader.prefetch(requests);
}

void readFileDetails(picinfo& record, PictureFileReader& reader, const ScanAnswers& answers)
{
    const PictureFileRequest request
        = PictureFileRequestFor(record, answers.options, gPictureStatusProfile);
    ApplyPictureFileFacts(record, reader.facts(request), gPictureStatusProfile);
}

} // namespace

DocumentScan7::DocumentScan7(InDesignScript& script, ScanProgress& progress)
    : script_(script)
    , progress_(progress)
{
}

void DocumentScan7::TraverseImages(qint64 pictureID, qint64 transferType)
{
    gThumbCreationCanceled = true;
    if (!gInDesignAppPath || gInDesignAppPath->isEmpty())
        return;
    // The thumbnail thread reads the records this scan rewrites.
    InstalledBrowserActions().thumbnails.waitForThumbnailCreationToStop();
    arguments_ = { { QStringLiteral("indesignPath"), *gInDesignAppPath } };
    if (transferType == kAllGraphics)
        traverseAllGraphics(*gInDesignAppPath);
    else if (transferType == kOnePicture)
        traverseOnePicture(pictureID);
}

PictureFileOptions DocumentScan7::fileOptions() const
{
    return { getGlobal(QStringLiteral("readAdditionalTIFFInfo")).toBool(),
        getGlobal(QStringLiteral("readAdditionalEPSInfo")).toBool() };
}

void DocumentScan7::traverseAllGraphics(const QString& indesignPath)
{
    const QVariant graphics = script_.getAllGraphics(indesignPath);
    if (isNothing(graphics))
        return;
    progress_.clearCachedList();
    progress_.showProgressBar(0, 1, 0);
    progress_.startSpinner();
    progress_.setCountText(QStringLiteral("Loading document data..."));
    progress_.reloadCurrentTableAndRedisplay();

    HostRequests host(script_, arguments_);
    ScanAnswers answers;
    answers.graphics = graphicColumnsOf(graphics);
    if (!answers.graphics.ids) {
        endProgress();
        return;
    }
    if (answers.graphics.ids->size() == 1)
        host.askResolutions(answers.graphics);
    const qsizetype count = answers.graphics.ids->size();
    answers.links = bulkLinks(script_.getAllItemLinks(indesignPath), count, answers.dates);
    answers.texts = host.translations();
    answers.options = fileOptions();

    // The files are read while the lists are made.
    PictureFileReader reader;
    prefetchFiles(reader, answers);
    if (InitializePictureListsInMemory(count) != noErr) {
        appkit::alertService().beep();
        appkit::alertService().runAlert(
            { appkit::AlertStyle::Caution, kOutOfMemoryMessage, {}, { QStringLiteral("OK") } });
        G_FULLPICCOUNT = 0;
        G_DISPLAYPICCOUNT = 0;
        endProgress();
        progress_.setCountText(kOutOfMemoryMessage);
        return;
    }
    progress_.showProgressBar(0, count - 1, 0);

    const QString countText = QStringLiteral(" of ") + QString::number(count);
    for (qsizetype i = 0; i < count; ++i) {
        progress_.setCountText(
            QStringLiteral("Loading image ") + QString::number(i + 1) + countText);
        // The zero-filled record, whose kept fields the scan leaves as they are.
        picinfo record = std::move(G_FULLPICLIST[std::size_t(i)]);
        host.fillRecord(record, i, answers);
        readFileDetails(record, reader, answers);
        // The counts grow with the records, so no reader meets a record not yet filled.
        G_FULLPICLIST[std::size_t(i)] = record;
        G_FULLPICCOUNT = i + 1;
        G_DISPLAYPICLIST[std::size_t(i)] = std::move(record);
        G_DISPLAYPICCOUNT = i + 1;
        if (i % 10 == 0)
            progress_.setProgressValue(i);
        if (!updateOrvellaInProgress && (i + 1) % redrawStep(i) == 0)
            progress_.reloadCurrentTableAndRedisplay();
    }
    endProgress();
}

void DocumentScan7::traverseOnePicture(qint64 pictureID)
{
    picinfo record;
    const qint64 index = GetIndexInFullPictureListByPictureID(pictureID);
    if (!GetPictureRowDataFromFullList(index, &record))
        return;
    arguments_.insert(kPictureIDKey, pictureID);
    const QVariant graphics = script_.getOneGraphicProperties(arguments_);
    if (isNothing(graphics))
        return;
    HostRequests host(script_, arguments_);
    ScanAnswers answers(pictureID);
    answers.graphics = graphicColumnsOf(graphics);
    // An answer about another graphic would put its id into this record.
    if (!answers.graphics.ids || integerOf(answers.graphics.ids->first()) != pictureID)
        return;
    host.askResolutions(answers.graphics);
    answers.links = bulkLinks(script_.getOneGraphiItemLink(arguments_), 1, answers.dates);
    answers.texts = host.translations();
    answers.options = fileOptions();

    host.fillRecord(record, 0, answers);
    PictureFileReader reader;
    readFileDetails(record, reader, answers);
    G_FULLPICLIST[std::size_t(index)] = record;
    SyncronizeOneDisplayEntry(pictureID, record);
}

void DocumentScan7::endProgress()
{
    progress_.hideProgressBar();
    progress_.stopSpinner();
    progress_.setCountText({});
}

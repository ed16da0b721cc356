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
#include "indesign/v7/BulkAnswers.h"
#include "platform/appkit/AlertService.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace indesign;

const QString kPictureIDKey = QStringLiteral("thePictureID");
const QString kOutOfMemoryMessage = QStringLiteral("Not enough memory to continue.");

// What a record takes from its link and its link's file, worked out once for each distinct
// link: many graphics may place one file.
struct LinkFields {
    PicturePaths paths;
    qint64 status = 0;
    QString statusText;
    qint64 hasDiskFile = 0;
    QString volume;
    QString folder;
    qint64 size = 0;
    QString sizeText;
    PictureFormat format;
    QDateTime date;
    QString dateText;
    PictureFileRequest fileRequest;
    const PictureFileFacts* facts = nullptr; // once read
};

// Everything InDesign gives for the graphics of one scan.
struct ScanAnswers {
    // With onePicture, only that graphic's page is looked up.
    explicit ScanAnswers(std::optional<qint64> onePicture = std::nullopt)
        : pages(G_PAGEINFOREC, G_SPREADINFOREC, G_MASTERSPREADINFOREC, onePicture)
    {
    }

    std::vector<GraphicAnswer> graphics;
    QStringList colorSpaces; // as GraphicAnswers holds them
    LinkDates dates;
    BulkLinks links;
    std::vector<LinkFields> linkFields; // by distinct link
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

    // The resolutions of the graphic, asked for it alone.
    void askResolutions(GraphicAnswer& graphic);
    Translations translations();
    LinkFields linkFields(const LinkData& link, const ScanAnswers& answers);
    // What the host gives for the graphic at the position; the link's fields when the bulk
    // answer gave its link, else asked for it alone and answered here.
    LinkFields& fillRecord(picinfo& record, qsizetype position, ScanAnswers& answers);

private:
    LinkData askLinkData(const LinkDates& dates);
    void setPictureID(qint64 id) { arguments_.insert(kPictureIDKey, id); }

    InDesignScript& script_;
    QVariantMap& arguments_;
    ValueTexts valueTexts_;
    LinkFields askedLink_; // of the last graphic whose link was asked for alone
};

void HostRequests::askResolutions(GraphicAnswer& graphic)
{
    setPictureID(graphic.id);
    graphic.resolution = resolutionItemOf(script_.resolutionForPictureID(arguments_));
    graphic.effectiveResolution
        = resolutionItemOf(script_.effectiveResolutionForPictureID(arguments_));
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

LinkFields HostRequests::linkFields(const LinkData& link, const ScanAnswers& answers)
{
    LinkFields fields;
    fields.paths = link.location.paths;
    fields.status = link.status;
    fields.statusText = PictureStatusText(link.status, gPictureStatusProfile);
    fields.hasDiskFile = PictureStatusHasDiskFile(link.status, gPictureStatusProfile);
    const bool onDisk = fields.hasDiskFile != 0;
    fields.volume = onDisk ? link.location.volume : VolumeFromHFSPath(fields.paths.hfsPath, false);
    fields.folder = onDisk ? link.location.folder : FolderFromHFSPath(fields.paths.hfsPath, false);
    fields.size = link.size;
    fields.sizeText = valueTexts_.fileSize(link.size);
    fields.format
        = PictureFormatFromTypeName(link.typeName, fields.paths.posixPath, answers.texts.types);
    fields.date = link.date ? link.date->date : DistantPast();
    fields.dateText = link.date ? link.date->text : kNoValue;
    fields.fileRequest = PictureFileRequestFor(fields.paths.posixPath, fields.status, onDisk,
        fields.format.isEPS, fields.format.isTIFF, answers.options, gPictureStatusProfile);
    return fields;
}

LinkFields& HostRequests::fillRecord(picinfo& record, qsizetype position, ScanAnswers& answers)
{
    const GraphicAnswer& graphic = answers.graphics[std::size_t(position)];
    const Translations& texts = answers.texts;
    resetRecord(record);
    const qint64 id = graphic.id;
    setPictureID(id);
    const std::optional<std::size_t> bulkLink = answers.links.indexAt(position);
    if (!bulkLink)
        askedLink_ = linkFields(askLinkData(answers.dates), answers);
    LinkFields& link = bulkLink ? answers.linkFields[*bulkLink] : askedLink_;

    record.pictureID = id;
    const PageKey page = answers.pages.pageKeyForGraphic(id);
    record.pageNumber = page.pageNumber;
    record.pageText = page.pageText;
    record.onPasteboard = page.onPasteboard;
    record.onMasterPage = page.onMasterPage;

    record.posixPath = link.paths.posixPath;
    record.hfsPath = link.paths.hfsPath;
    record.name = link.paths.name;
    record.status = link.status;
    record.statusText = link.statusText;
    record.hasDiskFile = link.hasDiskFile;
    record.volume = link.volume;
    record.folder = link.folder;
    record.fileSize = link.size;
    record.fileSizeText = link.sizeText;

    const BulkItem<QString> bulkSpace = colorSpaceOf(graphic, answers.colorSpaces);
    const std::optional<QString> space
        = bulkSpace ? *bulkSpace : textOf(script_.colorSpaceForPictureID(arguments_));
    record.colorSpace = space ? colorSpaceName(*space) : kNoValue;
    record.colorSpaceKnown = space.has_value();

    record.format = link.format.format;
    record.isEPS = link.format.isEPS;
    record.isTIFF = link.format.isTIFF;

    record.layer = textOf(script_.layerForPictureID(arguments_)).value_or(QString());

    const std::optional<QString> profile = textOf(script_.colorProfileForPictureID(arguments_));
    record.colorProfile = profile ? shownProfile(*profile, record, texts) : kNoValue;
    record.profileEmbedded = profile == texts.embedded;

    const auto bulkOrAsked = [](const BulkItem<float>& item, auto ask) {
        return item ? std::optional<double>(*item) : firstRealOf(ask());
    };
    setResolution(record.resolution, record.resolutionText,
        bulkOrAsked(graphic.resolution, [&] { return script_.resolutionForPictureID(arguments_); }),
        valueTexts_);
    setResolution(record.effectiveResolution, record.effectiveResolutionText,
        bulkOrAsked(graphic.effectiveResolution,
            [&] { return script_.effectiveResolutionForPictureID(arguments_); }),
        valueTexts_);

    record.angle = graphic.angle;
    record.angleText = valueTexts_.angle(record.angle);
    record.scaleX = graphic.scaleX;
    record.scaleY = graphic.scaleY;
    record.scalingText = valueTexts_.scaling(record.scaleX, record.scaleY);

    record.suppressed = graphic.suppressed;
    record.printStatusText
        = record.suppressed ? QStringLiteral("✖ Suppress") : QStringLiteral("✔ Print");

    record.modificationDate = link.date;
    record.modificationDateText = link.dateText;
    return link;
}

// The links answer, InDesign's texts, and what each distinct link gives its records.
void addLinkAnswers(ScanAnswers& answers, HostRequests& host, QVariant links, qsizetype count,
    const PictureFileOptions& options)
{
    // The answer goes once read: the links' fields need the room.
    answers.links = BulkLinks(std::exchange(links, QVariant()), count, answers.dates);
    answers.texts = host.translations();
    answers.options = options;
    // The links go once their fields are worked out.
    const std::vector<LinkData> distinct = answers.links.takeDistinct();
    answers.linkFields.reserve(distinct.size());
    for (const LinkData& link : distinct)
        answers.linkFields.push_back(host.linkFields(link, answers));
}

// Starts reading the files the bulk link answer names, while the per-picture requests run.
void prefetchFiles(PictureFileReader& reader, const ScanAnswers& answers)
{
    std::vector<PictureFileRequest> requests;
    requests.reserve(answers.linkFields.size());
    for (const LinkFields& link : answers.linkFields)
        requests.push_back(link.fileRequest);
    reader.prefetch(requests);
}

void readFileDetails(picinfo& record, PictureFileReader& reader, LinkFields& link)
{
    if (!link.facts)
        link.facts = &reader.facts(link.fileRequest);
    ApplyPictureFileFacts(record, *link.facts, gPictureStatusProfile);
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
    QVariant graphics = script_.getAllGraphics(indesignPath);
    if (isNothing(graphics))
        return;
    progress_.clearCachedList();
    progress_.showProgressBar(0, 1, 0);
    progress_.startSpinner();
    progress_.setCountText(QStringLiteral("Loading document data..."));
    progress_.reloadCurrentTableAndRedisplay();

    HostRequests host(script_, arguments_);
    ScanAnswers answers;
    // The answer's lists go as soon as they are read: the records need the room.
    std::optional<GraphicAnswers> graphicAnswers
        = graphicAnswersOf(std::exchange(graphics, QVariant()));
    if (!graphicAnswers) {
        endProgress();
        return;
    }
    answers.graphics = std::move(graphicAnswers->graphics);
    answers.colorSpaces = std::move(graphicAnswers->colorSpaces);
    if (answers.graphics.size() == 1)
        host.askResolutions(answers.graphics.front());
    const qsizetype count = qsizetype(answers.graphics.size());
    addLinkAnswers(answers, host, script_.getAllItemLinks(indesignPath), count, fileOptions());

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
    ProgressPacing pacing;
    for (qsizetype i = 0; i < count; ++i) {
        // The zero-filled record, whose kept fields the scan leaves as they are.
        picinfo record = std::move(G_FULLPICLIST[std::size_t(i)]);
        LinkFields& link = host.fillRecord(record, i, answers);
        readFileDetails(record, reader, link);
        // The counts grow with the records, so no reader meets a record not yet filled.
        G_FULLPICLIST[std::size_t(i)] = record;
        G_FULLPICCOUNT = i + 1;
        G_DISPLAYPICLIST[std::size_t(i)] = std::move(record);
        G_DISPLAYPICCOUNT = i + 1;
        if (pacing.due(ProgressPacing::Clock::now())) {
            progress_.setCountText(
                QStringLiteral("Loading image ") + QString::number(i + 1) + countText);
            progress_.setProgressValue(i);
            if (!updateOrvellaInProgress)
                progress_.reloadCurrentTableAndRedisplay();
        }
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
    std::optional<GraphicAnswers> graphicAnswers = graphicAnswersOf(graphics);
    // An answer about another graphic would put its id into this record.
    if (!graphicAnswers || graphicAnswers->graphics.front().id != pictureID)
        return;
    answers.graphics = std::move(graphicAnswers->graphics);
    answers.colorSpaces = std::move(graphicAnswers->colorSpaces);
    host.askResolutions(answers.graphics.front());
    addLinkAnswers(answers, host, script_.getOneGraphiItemLink(arguments_), 1, fileOptions());

    LinkFields& link = host.fillRecord(record, 0, answers);
    PictureFileReader reader;
    readFileDetails(record, reader, link);
    G_FULLPICLIST[std::size_t(index)] = record;
    SyncronizeOneDisplayEntry(pictureID, record);
}

void DocumentScan7::endProgress()
{
    progress_.hideProgressBar();
    progress_.stopSpinner();
    progress_.setCountText({});
}

#include "indesign/v7/DocumentScan7.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureListsAhead.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"
#include "indesign/common/RecordMaking.h"
#include "indesign/common/RecordSlices.h"
#include "indesign/common/ScanAnswers.h"
#include "platform/appkit/AlertService.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace indesign;

const QString kPictureIDKey = QStringLiteral("thePictureID");
const QString kOutOfMemoryMessage = QStringLiteral("Not enough memory to continue.");

// The script object answers link statuses as the records' codes and dates as texts.
const LinkReading kScriptLinkReading {
    [](const QVariant& item) -> std::optional<LinkStatus> {
        const std::optional<qint64> code = integerOf(item);
        if (!code)
            return std::nullopt;
        return LinkStatus { *code, PictureStatusText(*code, gPictureStatusProfile) };
    },
    [](LinkDates& dates, const QVariant& item) { return dates.fromText(item); },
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
    // What the host gives for the graphic at the position, and its link's fields: the bulk
    // answer's when it gave the link, else asked for it alone and kept in asked.
    GraphicValues valuesOf(qsizetype position, DocumentAnswers& answers, LinkFields*& link,
        std::deque<LinkFields>& asked);

    ValueTexts& valueTexts() { return valueTexts_; }

private:
    LinkData askLinkData(const LinkDates& dates);
    void setPictureID(qint64 id) { arguments_.insert(kPictureIDKey, id); }

    InDesignScript& script_;
    QVariantMap& arguments_;
    ValueTexts valueTexts_;
};

// One graphic's per-picture requests through the script object.
class ScriptGraphicRequests final : public GraphicRequests {
public:
    ScriptGraphicRequests(InDesignScript& script, const QVariantMap& arguments)
        : script_(script)
        , arguments_(arguments)
    {
    }

    std::optional<QString> colorSpace() override
    {
        return textOf(script_.colorSpaceForPictureID(arguments_));
    }
    std::optional<QString> layer() override
    {
        return textOf(script_.layerForPictureID(arguments_));
    }
    std::optional<QString> profile() override
    {
        return textOf(script_.colorProfileForPictureID(arguments_));
    }
    std::optional<double> resolution() override
    {
        return firstRealOf(script_.resolutionForPictureID(arguments_));
    }
    std::optional<double> effectiveResolution() override
    {
        return firstRealOf(script_.effectiveResolutionForPictureID(arguments_));
    }

private:
    InDesignScript& script_;
    const QVariantMap& arguments_;
};

// The per-graphic values of a graphic the bulk answers gave in full, read on any thread: the
// layer and the profile as the script object keeps them from the graphics answer.
class LoadedGraphicRequests final : public GraphicRequests {
public:
    LoadedGraphicRequests(const LoadedLayersAndProfiles& loaded, qsizetype position)
        : loaded_(loaded)
        , position_(position)
    {
    }

    // Never asked: the bulk answer gave them (answeredInBulk).
    std::optional<QString> colorSpace() override { return std::nullopt; }
    std::optional<double> resolution() override { return std::nullopt; }
    std::optional<double> effectiveResolution() override { return std::nullopt; }

    std::optional<QString> layer() override { return *loaded_.layers.at(position_); }
    std::optional<QString> profile() override { return *loaded_.profiles.at(position_); }

private:
    const LoadedLayersAndProfiles& loaded_;
    qsizetype position_;
};

// Whether the graphic at the position needs no per-picture request: its link, colour space and
// resolutions in the bulk answers, its layer and profile kept by the script object.
bool answeredInBulk(
    qsizetype position, const DocumentAnswers& answers, const LoadedLayersAndProfiles& loaded)
{
    const GraphicAnswer& graphic = answers.graphics[std::size_t(position)];
    return answers.links.indexAt(position) && graphic.colorSpace != GraphicAnswer::kNotAnswered
        && graphic.resolution && graphic.effectiveResolution && loaded.layers.answers(position)
        && loaded.profiles.answers(position);
}

void HostRequests::askResolutions(GraphicAnswer& graphic)
{
    setPictureID(graphic.id);
    graphic.resolution = resolutionItemOf(script_.resolutionForPictureID(arguments_));
    graphic.effectiveResolution
        = resolutionItemOf(script_.effectiveResolutionForPictureID(arguments_));
}

Translations HostRequests::translations()
{
    return translationsOf([this](const QString& key) {
        arguments_.insert(QStringLiteral("theString"), key);
        return textOf(script_.getTranslateKeyString(arguments_));
    });
}

LinkData HostRequests::askLinkData(const LinkDates& dates)
{
    const auto statusOf = [](qint64 code) {
        return LinkStatus { code, PictureStatusText(code, gPictureStatusProfile) };
    };
    LinkData link;
    link.location = linkLocation({});
    link.status = statusOf(gPictureStatusProfile.noDiskFile);
    if (!script_.graphicIsNoFile(arguments_).toBool()) {
        // An answer too short to name the file leaves the picture without one.
        const QVariantList items = script_.linkDataForPictureID(arguments_).toList();
        const std::optional<qint64> status = integerOf(items.value(1));
        if (items.size() < 4 || isNothing(items.at(0)) || !status)
            return link;
        link.location = linkLocation(items.at(0).toString());
        link.status = statusOf(*status);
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

GraphicValues HostRequests::valuesOf(
    qsizetype position, DocumentAnswers& answers, LinkFields*& link, std::deque<LinkFields>& asked)
{
    const GraphicAnswer& graphic = answers.graphics[std::size_t(position)];
    setPictureID(graphic.id);
    const std::optional<std::size_t> bulkLink = answers.links.indexAt(position);
    if (bulkLink) {
        link = &answers.linkFields[*bulkLink];
    } else {
        asked.push_back(answers.linkFieldsOf(askLinkData(answers.dates), valueTexts_));
        link = &asked.back();
    }
    ScriptGraphicRequests requests(script_, arguments_);
    return graphicValuesOf(graphic, answers.colorSpaces, requests);
}

// The links answer, InDesign's texts, and what each distinct link gives its records.
void addLinkAnswers(DocumentAnswers& answers, HostRequests& host, LinksAnswer links,
    qsizetype count, const PictureFileOptions& options)
{
    answers.addLinks(std::move(links), count, kScriptLinkReading, host.translations(), options,
        host.valueTexts());
}

} // namespace

DocumentScan7::DocumentScan7(InDesignScript& script, ScanProgress& progress)
    : script_(script)
    , progress_(progress)
{
}

void DocumentScan7::TraverseImages(qint64 pictureID, qint64 transferType)
{
    const std::optional<QString> indesignPath = startScan();
    if (!indesignPath)
        return;
    arguments_ = { { QStringLiteral("indesignPath"), *indesignPath } };
    if (transferType == kAllGraphics)
        traverseAllGraphics(*indesignPath);
    else if (transferType == kOnePicture)
        traverseOnePicture(pictureID);
}

void DocumentScan7::traverseAllGraphics(const QString& indesignPath)
{
    // The links go first: their files are read, and the lists made, while the host works out
    // the graphics answer. A link at a position the graphics answer does not reach is read for
    // nothing, and no record takes it; the lists are made for as many graphics as the links
    // give, and made anew for another count.
    HostRequests host(script_, arguments_);
    DocumentAnswers answers;
    Translations texts = host.translations();
    PictureFileReader reader;
    std::optional<PictureListsAhead> lists;
    BulkItem<GraphicAnswers> graphicAnswers
        = script_.allLinksThenGraphics(indesignPath, [&](LinksAnswer links) {
              answers.readLinks(std::move(links), std::nullopt, kScriptLinkReading);
              answers.addLinkFields(std::move(texts), scanFileOptions(), host.valueTexts());
              prefetchFiles(reader, answers.linkFields);
              lists.emplace(answers.links.positions());
          });
    if (!graphicAnswers)
        return;
    progress_.clearCachedList();
    progress_.showProgressBar(0, 1, 0);
    progress_.startSpinner();
    progress_.setCountText(QStringLiteral("Loading document data..."));
    progress_.reloadCurrentTableAndRedisplay();
    if (!*graphicAnswers) {
        endProgress();
        return;
    }
    answers.graphics = std::move((*graphicAnswers)->graphics);
    answers.colorSpaces = std::move((*graphicAnswers)->colorSpaces);
    const qsizetype count = qsizetype(answers.graphics.size());
    if (!lists || count != answers.links.positions())
        lists.emplace(count);
    if (answers.graphics.size() == 1)
        host.askResolutions(answers.graphics.front());
    const LoadedLayersAndProfiles loaded
        = script_.loadedLayersAndProfiles(indesignPath, answers.graphics);

    if (lists->initializeLists() != noErr) {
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

    // The bulk links' files taken in order here, what their records' details make of them
    // worked out on workers: the records of a link share that.
    fillInSlices(qsizetype(answers.linkFields.size()),
        { .prepare =
                [&](qsizetype begin, qsizetype end) {
                    for (qsizetype i = begin; i < end; ++i)
                        takeLinkFile(reader, answers.linkFields[std::size_t(i)]);
                },
            .fill =
                [&](qsizetype begin, qsizetype end) {
                    for (qsizetype i = begin; i < end; ++i)
                        workOutLinkDetails(answers.linkFields[std::size_t(i)], {});
                },
            .filled = [](qsizetype) {} });

    // The host is asked in order on this thread, and each link's file taken as read, slice by
    // slice; each slice's records are then filled in place on a worker, which lets the slice's
    // values go: a large document would hold them all to the end otherwise. A graphic the bulk
    // answers gave in full has its values made on the worker too.
    struct Prepared {
        GraphicValues values;
        const LinkFields* link = nullptr;
        bool valuesOnWorker = false;
    };
    std::mutex preparedMutex;
    std::map<qsizetype, std::vector<Prepared>> preparedSlices; // by the slice's first position
    std::deque<LinkFields> askedLinks;
    const QString countText = QStringLiteral(" of ") + QString::number(count);
    ProgressPacing pacing;
    fillInSlices(count,
        { .prepare =
                [&](qsizetype begin, qsizetype end) {
                    std::vector<Prepared> slice(std::size_t(end - begin));
                    for (qsizetype i = begin; i < end; ++i) {
                        Prepared& prepared = slice[std::size_t(i - begin)];
                        LinkFields* link = nullptr;
                        prepared.valuesOnWorker = answeredInBulk(i, answers, loaded);
                        if (prepared.valuesOnWorker)
                            link = &answers.linkFields[*answers.links.indexAt(i)];
                        else
                            prepared.values = host.valuesOf(i, answers, link, askedLinks);
                        readLinkFile(reader, *link, {});
                        prepared.link = link;
                    }
                    const std::lock_guard lock(preparedMutex);
                    preparedSlices.emplace(begin, std::move(slice));
                },
            .fill =
                [&](qsizetype begin, qsizetype end) {
                    std::vector<Prepared> slice;
                    {
                        const std::lock_guard lock(preparedMutex);
                        slice = std::move(preparedSlices.extract(begin).mapped());
                    }
                    ValueTexts valueTexts;
                    for (qsizetype i = begin; i < end; ++i) {
                        // The zero-filled record, whose kept fields the scan leaves as they are.
                        picinfo& record = G_FULLPICLIST[std::size_t(i)];
                        Prepared& prepared = slice[std::size_t(i - begin)];
                        if (prepared.valuesOnWorker) {
                            LoadedGraphicRequests requests(loaded, i);
                            prepared.values = graphicValuesOf(
                                answers.graphics[std::size_t(i)], answers.colorSpaces, requests);
                        }
                        indesign::fillRecord(
                            record, prepared.values, *prepared.link, answers, {}, valueTexts);
                        applyLinkFile(record, *prepared.link);
                        G_DISPLAYPICLIST[std::size_t(i)] = record;
                    }
                },
            .filled =
                [&](qsizetype filled) {
                    // The counts grow with the records: no reader meets a record not yet filled.
                    G_FULLPICCOUNT = filled;
                    G_DISPLAYPICCOUNT = filled;
                    if (pacing.due(ProgressPacing::Clock::now())) {
                        progress_.setCountText(
                            QStringLiteral("Loading image ") + QString::number(filled) + countText);
                        progress_.setProgressValue(filled - 1);
                        if (!updateOrvellaInProgress)
                            progress_.reloadCurrentTableAndRedisplay();
                    }
                } });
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
    DocumentAnswers answers(pictureID);
    std::optional<GraphicAnswers> graphicAnswers = graphicAnswersOf(graphics);
    // An answer about another graphic would put its id into this record.
    if (!graphicAnswers || graphicAnswers->graphics.front().id != pictureID)
        return;
    answers.graphics = std::move(graphicAnswers->graphics);
    answers.colorSpaces = std::move(graphicAnswers->colorSpaces);
    host.askResolutions(answers.graphics.front());
    addLinkAnswers(answers, host, script_.getOneGraphiItemLink(arguments_), 1, scanFileOptions());

    LinkFields* link = nullptr;
    std::deque<LinkFields> askedLinks;
    const GraphicValues values = host.valuesOf(0, answers, link, askedLinks);
    indesign::fillRecord(record, values, *link, answers, {}, host.valueTexts());
    PictureFileReader reader;
    readFileDetails(record, reader, *link, {});
    G_FULLPICLIST[std::size_t(index)] = record;
    SyncronizeOneDisplayEntry(pictureID, record);
}

void DocumentScan7::endProgress()
{
    progress_.hideProgressBar();
    progress_.stopSpinner();
    progress_.setCountText({});
}

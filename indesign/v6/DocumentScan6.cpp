#include "indesign/v6/DocumentScan6.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"
#include "indesign/common/RecordMaking.h"
#include "indesign/v6/GlueScanRequests.h"
#include "indesign/v6/InDesign6State.h"
#include "platform/appkit/AlertService.h"
#include "platform/appleevents/ObjectSpecifier.h"

#include <algorithm>
#include <future>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace indesign;

const QString kOutOfMemoryMessage = QStringLiteral("Not enough memory to continue.");
constexpr qint64 kProgressStep = 3;

// The version 6 records: a reported 0 dpi shows as such, the metadata texts start empty.
const RecordProfile kRecordProfile { true, QString() };

// One graphic's per-graphic answers, as the record making asks for them.
class AnsweredRequests final : public GraphicRequests {
public:
    explicit AnsweredRequests(const GlueScanRequests::Answer& answer)
        : answer_(answer)
    {
    }
    std::optional<QString> colorSpace() override { return answer_.colorSpace; }
    std::optional<QString> layer() override { return answer_.layer; }
    std::optional<QString> profile() override { return answer_.profile; }
    std::optional<double> resolution() override { return answer_.resolution; }
    std::optional<double> effectiveResolution() override { return answer_.effectiveResolution; }

private:
    const GlueScanRequests::Answer& answer_;
};

// The records of runs of graphics, each run's own requests sent together. While the records
// of one run are made, the next run's requests are under way on a thread of their own.
class RecordBatches {
public:
    RecordBatches(GlueScanRequests& requests, DocumentAnswers& answers, ValueTexts& valueTexts)
        : requests_(requests)
        , answers_(answers)
        , valueTexts_(valueTexts)
    {
    }

    // Sends the requests of the graphics from begin to end, on a thread of their own unless
    // the policy defers them to take().
    void ask(qsizetype begin, qsizetype end, std::launch policy = std::launch::async)
    {
        std::vector<GlueScanRequests::Need> needs;
        needs.reserve(std::size_t(end - begin));
        for (qsizetype i = begin; i < end; ++i) {
            const GraphicAnswer& graphic = answers_.graphics[std::size_t(i)];
            needs.push_back({ graphic.id, graphic.colorSpace == GraphicAnswer::kNotAnswered,
                !graphic.resolution || !graphic.effectiveResolution, !answers_.links.indexAt(i) });
        }
        pending_ = std::async(policy, [&requests = requests_, needs = std::move(needs)] {
            return requests.askPerGraphic(needs);
        });
        pendingBegin_ = begin;
    }

    // The answers of the run asked last, with the fields of the links they name; their files
    // start being read.
    void take(PictureFileReader& reader)
    {
        answers = pending_.get();
        begin_ = pendingBegin_;
        askedLinks_.assign(answers.size(), std::nullopt);
        std::vector<LinkFields> asked;
        for (std::size_t k = 0; k < answers.size(); ++k) {
            if (const auto& link = answers[k].link) {
                askedLinks_[k] = answers_.linkFieldsOf(
                    { linkLocation(link->path), link->status, link->size, link->typeName,
                        answers_.dates.fromDate(link->date) },
                    valueTexts_);
                asked.push_back(*askedLinks_[k]);
            }
        }
        prefetchFiles(reader, asked);
    }

    // The record of the graphic at the position, of the run taken.
    void fill(picinfo& record, qsizetype position, PictureFileReader& reader)
    {
        const std::size_t k = std::size_t(position - begin_);
        const GraphicAnswer& graphic = answers_.graphics[std::size_t(position)];
        const std::optional<std::size_t> bulkLink = answers_.links.indexAt(position);
        LinkFields& link = bulkLink ? answers_.linkFields[*bulkLink] : *askedLinks_[k];
        AnsweredRequests asked(answers[k]);
        fillRecord(record, graphicValuesOf(graphic, answers_.colorSpaces, asked), link, answers_,
            kRecordProfile, valueTexts_);
        readFileDetails(record, reader, link);
    }

    std::vector<GlueScanRequests::Answer> answers;

private:
    GlueScanRequests& requests_;
    DocumentAnswers& answers_;
    ValueTexts& valueTexts_;
    std::future<std::vector<GlueScanRequests::Answer>> pending_;
    qsizetype pendingBegin_ = 0;
    qsizetype begin_ = 0;
    std::vector<std::optional<LinkFields>> askedLinks_;
};

} // namespace

DocumentScan6::DocumentScan6(InDesignRequests& glue, ScanProgress& progress)
    : glue_(glue)
    , progress_(progress)
{
}

void DocumentScan6::TraverseImages(qint64 pictureID, qint64 transferType)
{
    const std::optional<QString> indesignPath = startScan();
    if (!indesignPath)
        return;
    if (transferType == kAllGraphics)
        traverseAllGraphics(*indesignPath);
    else if (transferType == kOnePicture)
        traverseOnePicture(*indesignPath, pictureID);
}

void DocumentScan6::traverseAllGraphics(const QString& indesignPath)
{
    GlueScanRequests requests(glue_, indesignPath);
    GlueScanRequests::BulkAnswers bulk = requests.askBulk(allGraphics());
    if (bulk.count < 0)
        return;
    Translations translations = requests.askTranslations();
    gInDesign6State.scanTranslationsPath = indesignPath;
    gInDesign6State.scanTranslations = translations;
    const qsizetype count = bulk.count;
    // The lists are made for as many records as there are graphics; without one the scan ends.
    if (InitializePictureListsInMemory(count) != noErr) {
        appkit::alertService().beep();
        appkit::alertService().runAlert(
            { appkit::AlertStyle::Caution, kOutOfMemoryMessage, {}, { QStringLiteral("OK") } });
        G_FULLPICCOUNT = 0;
        G_DISPLAYPICCOUNT = 0;
        return;
    }
    progress_.showProgressBar(0, count - 1, 0);
    std::optional<GraphicAnswers> graphics
        = count > 0 ? graphicAnswersOf(std::exchange(bulk.graphics, QVariant())) : std::nullopt;
    if (!graphics) {
        // No graphic, or no ids to know them by.
        progress_.hideProgressBar();
        return;
    }

    ValueTexts valueTexts;
    DocumentAnswers answers;
    answers.graphics = std::move(graphics->graphics);
    answers.colorSpaces = std::move(graphics->colorSpaces);
    answers.readLinks(std::exchange(bulk.links, QVariant()), count, kGlueLinkReading);
    // The first run's own requests go while the links' fields are worked out.
    RecordBatches batches(requests, answers, valueTexts);
    const auto runEnd = [count](qsizetype begin) {
        return std::min(count,
            begin
                + qsizetype(begin == 0 ? GlueScanRequests::kFirstRunGraphics
                                       : GlueScanRequests::kRunGraphics));
    };
    batches.ask(0, runEnd(0));
    answers.addLinkFields(std::move(translations), scanFileOptions(), valueTexts);
    PictureFileReader reader;
    prefetchFiles(reader, answers.linkFields);

    ProgressPacing pacing;
    for (qsizetype begin = 0; begin < count; begin = runEnd(begin)) {
        const qsizetype end = runEnd(begin);
        batches.take(reader);
        if (end < count)
            batches.ask(end, runEnd(end));
        for (qsizetype i = begin; i < end; ++i) {
            // The zero-filled record, whose kept fields the scan leaves as they are.
            picinfo record = std::move(G_FULLPICLIST[std::size_t(i)]);
            batches.fill(record, i, reader);
            // The counts grow with the records, so no reader meets a record not yet filled.
            G_FULLPICLIST[std::size_t(i)] = record;
            G_FULLPICCOUNT = i + 1;
            G_DISPLAYPICLIST[std::size_t(i)] = std::move(record);
            G_DISPLAYPICCOUNT = i + 1;
            if (i % kProgressStep == 0)
                progress_.setProgressValue(i);
            if (pacing.due(ProgressPacing::Clock::now()) && !updateOrvellaInProgress)
                progress_.reloadCurrentTableAndRedisplay();
        }
    }
    progress_.hideProgressBar();
}

void DocumentScan6::traverseOnePicture(const QString& indesignPath, qint64 pictureID)
{
    picinfo record;
    const qint64 index = GetIndexInFullPictureListByPictureID(pictureID);
    if (!GetPictureRowDataFromFullList(index, &record))
        return;
    GlueScanRequests requests(glue_, indesignPath);
    GlueScanRequests::BulkAnswers bulk
        = requests.askBulk(ae::whoseIDIn(allGraphics(), { integerDesc(pictureID) }));
    if (bulk.count != 1)
        return;
    Translations translations
        = gInDesign6State.scanTranslations && gInDesign6State.scanTranslationsPath == indesignPath
        ? *gInDesign6State.scanTranslations
        : requests.askTranslations();
    std::optional<GraphicAnswers> graphics = graphicAnswersOf(bulk.graphics);
    // An answer about another graphic would put its id into this record.
    if (!graphics || graphics->graphics.front().id != pictureID)
        return;
    ValueTexts valueTexts;
    DocumentAnswers answers(pictureID);
    answers.graphics = std::move(graphics->graphics);
    answers.colorSpaces = std::move(graphics->colorSpaces);
    answers.addLinks(std::move(bulk.links), 1, kGlueLinkReading, std::move(translations),
        scanFileOptions(), valueTexts);
    PictureFileReader reader;
    RecordBatches batch(requests, answers, valueTexts);
    // Nothing to overlap them with: the graphic's own requests go from this thread.
    batch.ask(0, 1, std::launch::deferred);
    batch.take(reader);
    batch.fill(record, 0, reader);
    G_FULLPICLIST[std::size_t(index)] = record;
    SyncronizeOneDisplayEntry(pictureID, record);
}

#include "indesign/v6/DocumentScan6.h"

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureListsAhead.h"
#include "browser/core/picinfo.h"
#include "browser/files/PictureFileDetails.h"
#include "indesign/common/RecordMaking.h"
#include "indesign/v6/GlueScanRequests.h"
#include "indesign/v6/InDesign6State.h"
#include "indesign/v6/PerGraphicRuns.h"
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
// Graphics whose own requests go together: few in the first run, whose answers the records
// wait for, more in the others, asked while records are made.
constexpr qsizetype kFirstRunGraphics = 256;
constexpr qsizetype kRunGraphics = 2048;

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

// The records of runs of graphics, each run's own requests sent together (PerGraphicRuns),
// taken run by run in order.
class RecordBatches {
public:
    RecordBatches(GlueScanRequests& requests, DocumentAnswers& answers, ValueTexts& valueTexts)
        : requests_(requests)
        , answers_(answers)
        , valueTexts_(valueTexts)
    {
    }

    // Starts asking the requests of the runs that start at `starts`, each ending where the
    // next starts, the last at `end`.
    void ask(std::span<const qsizetype> starts, qsizetype end)
    {
        std::vector<PerGraphicRuns::Needs> runs;
        runs.reserve(starts.size());
        for (std::size_t k = 0; k < starts.size(); ++k)
            runs.push_back(needsOf(starts[k], k + 1 < starts.size() ? starts[k + 1] : end));
        runs_.emplace(requests_, std::move(runs));
        begin_ = starts.empty() ? 0 : starts.front();
    }

    // The answers of the next run, with the fields of the links they name; their files start
    // being read.
    void take(PictureFileReader& reader)
    {
        begin_ += qsizetype(answers.size());
        answers = runs_->takeNext();
        readAskedLinks(reader);
    }

    // Asks the requests of the one graphic at the position from this thread, nothing to
    // overlap them with, and takes their answers.
    void askHere(qsizetype position, PictureFileReader& reader)
    {
        const PerGraphicRuns::Needs needs = needsOf(position, position + 1);
        answers = requests_.askPerGraphic(needs, GlueScanRequests::firstRequests(needs));
        begin_ = position;
        readAskedLinks(reader);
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
        readFileDetails(record, reader, link, kRecordProfile);
    }

    PerGraphicRuns::Answers answers;

private:
    // The fields of the links the answers name; their files start being read.
    void readAskedLinks(PictureFileReader& reader)
    {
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

    // What the graphics from begin to end still need asked for them alone.
    PerGraphicRuns::Needs needsOf(qsizetype begin, qsizetype end) const
    {
        PerGraphicRuns::Needs needs;
        needs.reserve(std::size_t(end - begin));
        for (qsizetype i = begin; i < end; ++i) {
            const GraphicAnswer& graphic = answers_.graphics[std::size_t(i)];
            needs.push_back({ graphic.id, graphic.colorSpace == GraphicAnswer::kNotAnswered,
                !graphic.resolution || !graphic.effectiveResolution, !answers_.links.indexAt(i) });
        }
        return needs;
    }

    GlueScanRequests& requests_;
    DocumentAnswers& answers_;
    ValueTexts& valueTexts_;
    qsizetype begin_ = 0; // of the run taken
    std::vector<std::optional<LinkFields>> askedLinks_;
    std::optional<PerGraphicRuns> runs_; // last: it stops asking before the rest goes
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
    const qsizetype count = bulk.count;
    // The graphics' lists are read on a thread of their own while InDesign's texts are asked
    // and the link lists read; the picture lists are made on another meanwhile.
    PictureListsAhead lists(count);
    std::future<std::optional<GraphicAnswers>> graphicsRead
        = std::async(std::launch::async, [count, lists = std::exchange(bulk.graphics, QVariant())] {
              return count > 0 ? graphicAnswersOf(lists) : std::nullopt;
          });
    Translations translations = requests.askTranslations();
    gInDesign6State.scanTranslationsPath = indesignPath;
    gInDesign6State.scanTranslations = translations;
    ValueTexts valueTexts;
    DocumentAnswers answers;
    if (count > 0)
        answers.readLinks(std::exchange(bulk.links, QVariant()), count, kGlueLinkReading);
    std::optional<GraphicAnswers> graphics = graphicsRead.get();

    // The runs' own requests go, and the files start being read, while the links' fields are
    // worked out, the lists made and the records filled.
    RecordBatches batches(requests, answers, valueTexts);
    PictureFileReader reader;
    std::vector<qsizetype> starts;
    if (graphics) {
        answers.graphics = std::move(graphics->graphics);
        answers.colorSpaces = std::move(graphics->colorSpaces);
        for (qsizetype begin = 0; begin < count;
             begin += qsizetype(begin == 0 ? kFirstRunGraphics : kRunGraphics))
            starts.push_back(begin);
        batches.ask(starts, count);
        answers.addLinkFields(std::move(translations), scanFileOptions(), valueTexts);
        prefetchFiles(reader, answers.linkFields);
    }

    // The lists are made for as many records as there are graphics; without one the scan ends.
    if (lists.initializeLists() != noErr) {
        appkit::alertService().beep();
        appkit::alertService().runAlert(
            { appkit::AlertStyle::Caution, kOutOfMemoryMessage, {}, { QStringLiteral("OK") } });
        G_FULLPICCOUNT = 0;
        G_DISPLAYPICCOUNT = 0;
        return;
    }
    progress_.showProgressBar(0, count - 1, 0);
    if (!graphics) {
        // No graphic, or no ids to know them by.
        progress_.hideProgressBar();
        return;
    }

    ProgressPacing pacing;
    for (std::size_t run = 0; run < starts.size(); ++run) {
        const qsizetype end = run + 1 < starts.size() ? starts[run + 1] : count;
        batches.take(reader);
        for (qsizetype i = starts[run]; i < end; ++i) {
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
    batch.askHere(0, reader);
    batch.fill(record, 0, reader);
    G_FULLPICLIST[std::size_t(index)] = record;
    SyncronizeOneDisplayEntry(pictureID, record);
}

#include "scriptapp/scriptside/ScriptSide.h"

#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/scriptside/EngineFeed.h"
#include "scriptapp/scriptside/InDesignReading.h"
#include "scriptapp/scriptside/SearchHandlers.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowNames.h"

#include <QMetaObject>
#include <QStringList>

#include <stdexcept>

namespace scriptapp::scriptside {
namespace {

// The hand-over record's values a trigger's handler reads.
enum : SInt32 {
    kHandOverFirstKey = 501,
    kHandOverSecondKey = 502,
    kSuppressListEvents = 505,
};

osa::Window& mainWindowOf(osa::WindowModel& windows)
{
    osa::Window* main = windows.window(kMainWindow);
    if (!main)
        throw std::invalid_argument("the script side's windows have no window \"Main\"");
    return *main;
}

osa::TableView& pictureTable(const osa::Window& main)
{
    return static_cast<osa::TableView&>(*main.child(kPictureList)->child(kPictureList));
}

} // namespace

ScriptSide::ScriptSide(osa::WindowModel& windows, std::shared_ptr<ae::Target> target)
    : main_(mainWindowOf(windows))
    , requests_(std::move(target))
{
}

ScriptSide::~ScriptSide()
{
    // The read's answer, posted to context_, is dropped with it.
    if (reader_.joinable())
        reader_.join();
    detachHandlers();
}

void ScriptSide::applicationLaunched()
{
    ASKAOrvella::LoadApplicationCGlobals();
    ASKAOrvella::GetPreferences();
}

void ScriptSide::mainWindowLoaded()
{
    attachHandlers();
    ASKAOrvella::HandleLoadControls();
}

void ScriptSide::attachHandlers()
{
    main_.child(TriggerButtonName(Trigger::ReloadPic))->handlers().boundsChanged
        = [this](osa::View&) { reloadPicture(); };
    main_.child(TriggerButtonName(Trigger::ForceListUpdate))->handlers().boundsChanged
        = [this](osa::View&) { reportSelection(); };
    osa::View::Handlers& table = pictureTable(main_).handlers();
    table.selectionChanged = [this](osa::TableView&, const std::vector<int>&) {
        if (!ASKAOrvella::GetBoolValueFromCGlobal(kSuppressListEvents))
            reportSelection();
    };
    table.columnClicked = [](osa::TableView&, int column) {
        ASKAOrvella::HandleClickOnColumnHeader(kFirstColumnHeaderItemID + column);
    };
    AttachSearchHandlers(main_);
}

void ScriptSide::detachHandlers()
{
    for (const Trigger trigger : { Trigger::ReloadPic, Trigger::ForceListUpdate })
        main_.child(TriggerButtonName(trigger))->handlers().boundsChanged = nullptr;
    osa::View::Handlers& table = pictureTable(main_).handlers();
    table.selectionChanged = nullptr;
    table.columnClicked = nullptr;
    DetachSearchHandlers(main_);
}

bool ScriptSide::loadFrontDocument(std::function<void(LoadResult)> done)
{
    if (isLoading())
        return false;
    const std::optional<QString> indesign = FrontmostInDesign();
    if (!indesign) {
        finishLoad({}, { LoadResult::noInDesign, std::nullopt }, done);
        return true;
    }
    reader_ = std::thread([this, indesign = *indesign, done = std::move(done)] {
        Read read { LoadResult::noDocument, std::nullopt };
        if (const std::optional<QString> path = FrontDocumentPath(requests_, indesign)) {
            read.document = ReadDocument(requests_, indesign, *path);
            read.result = read.document ? LoadResult::loaded : LoadResult::failed;
        }
        QMetaObject::invokeMethod(
            &context_,
            [this, indesign, read = std::move(read), done]() mutable {
                reader_.join();
                finishLoad(indesign, std::move(read), done);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void ScriptSide::finishLoad(
    const QString& indesignPath, Read read, const std::function<void(LoadResult)>& done)
{
    switch (read.result) {
    case LoadResult::loaded: {
        DocumentReport& document = *read.document;
        indesignPath_ = indesignPath;
        const std::optional<qint64> known = documentNumber(document.path);
        const qint64 number = known.value_or(qint64(documents_.size()) + 1);
        if (!known)
            documents_.push_back({ number, document.path, {} });
        documents_[std::size_t(number - 1)].pages = std::move(document.pages);
        current_ = number;
        // The rows of the document before belong to lists that go now.
        emptyTable();
        LoadDocument(document, number);
        break;
    }
    case LoadResult::noInDesign:
    case LoadResult::noDocument:
        current_.reset();
        emptyTable();
        LoadDocument({}, 0);
        break;
    case LoadResult::failed:
        break;
    }
    if (done)
        done(read.result);
}

void ScriptSide::emptyTable()
{
    osa::TableView& table = pictureTable(main_);
    table.select({}, false);
    table.removeAllRows();
}

void ScriptSide::mainWindowClosed()
{
    ASKAOrvella::DisposePictureListsInMemory();
    current_.reset();
}

void ScriptSide::applicationWillQuit()
{
    ASKAOrvella::TransferVariablesToUserPrefs();
    ASKAOrvella::SavePreferences();
}

std::optional<qint64> ScriptSide::documentNumber(const QString& documentPath) const
{
    for (const LoadedDocument& document : documents_) {
        if (document.path == documentPath)
            return document.number;
    }
    return std::nullopt;
}

std::optional<QString> ScriptSide::documentPath(qint64 documentNumber) const
{
    const LoadedDocument* document = loaded(documentNumber);
    return document ? std::optional(document->path) : std::nullopt;
}

const ScriptSide::LoadedDocument* ScriptSide::loaded(qint64 number) const
{
    if (number < 1 || number > qint64(documents_.size()))
        return nullptr;
    return &documents_[std::size_t(number - 1)];
}

void ScriptSide::reloadPicture()
{
    const qint64 id = ASKAOrvella::GetIntValueFromCGlobal(kHandOverFirstKey);
    const qint64 number = ASKAOrvella::GetIntValueFromCGlobal(kHandOverSecondKey);
    const LoadedDocument* document = loaded(number);
    if (!document)
        return;
    // The engine reads the staging record as soon as the trigger returns: the answer is
    // waited for here.
    const std::optional<GraphicReport> graphic
        = ReadGraphic(requests_, indesignPath_, document->path, id, document->pages);
    if (graphic)
        WriteGraphic(*graphic, number);
}

void ScriptSide::reportSelection()
{
    ASKAOrvella::HandleListSelectionChanged(tableSelection());
}

QString ScriptSide::tableSelection() const
{
    QStringList rows;
    for (const int row : pictureTable(main_).selection())
        rows.append(QString::number(row + 1));
    return rows.join(QLatin1Char(','));
}

} // namespace scriptapp::scriptside

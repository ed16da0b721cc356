/*
 * Carries user actions from the windows to the engine, and the engine's requests to InDesign. A
 * control's action becomes a code and two numbers; the other way, the engine leaves a picture's
 * keys in numbered values and fires a trigger, whose handler finds the document in documents_ and
 * asks InDesign. A load reads InDesign on the thread reader_ and posts its answer to context_,
 * where finishLoad numbers the document, empties the table and feeds the engine. That number is
 * the second key of each picture, so it has to stay the same for as long as the object lives.
 */
#include "scriptapp/scriptside/ScriptSide.h"

#include "indesign/common/DocumentRequests.h"
#include "indesign/common/PictureRequests.h"
#include "platform/carbon/UserCancel.h"
#include "platform/filemanager/HFSPath.h"
#include "scriptapp/bridge/RelinkWindow.h"
#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/scriptside/EngineFeed.h"
#include "scriptapp/scriptside/InDesignReading.h"
#include "scriptapp/scriptside/RelinkHandlers.h"
#include "scriptapp/scriptside/SearchHandlers.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowNames.h"

#include <QMetaObject>
#include <QStringList>

#include <stdexcept>

namespace scriptapp::scriptside {
namespace {

// The values this side reads and writes: the name field's, the panel record's keys, the
// hand-over record's; and the codes of the actions it adds work to.
enum : SInt32 {
    kNewNameValue = 2,
    kPanelFirstKey = 119,
    kPanelSecondKey = 120,
    kHandOverFirstKey = 501,
    kHandOverSecondKey = 502,
    kHandOverNewPath = 503,
    kSuppressListEvents = 505,
    kRevealAction = 519,
    kNameFieldAction = 522,
};

// A name the model lacks stops the construction of ScriptSide with an exception, so the methods
// can use both windows without testing for null.
osa::Window& windowOf(osa::WindowModel& windows, const QString& name)
{
    osa::Window* window = windows.window(name);
    if (!window)
        throw std::invalid_argument(
            QStringLiteral("the script side's windows have no window \"%1\"")
                .arg(name)
                .toStdString());
    return *window;
}

// The controls that hand the engine a user action, and how their choice becomes its first
// number: a check box's state, a pop-down's item number less 2 (item 1 is its title), an
// ordinary pop-up's position from 0.
enum class Sends { state, popDownItem, popUpPosition };
struct ActionControl {
    const char* box; // null: in the window itself
    const char* name;
    SInt32 code;
    Sends sends;
};
// attachHandlers and detachHandlers both walk this table, so a row added here is wired and unwired
// without further code. A row whose control the window lacks makes both of them throw.
constexpr ActionControl kActionControls[] = {
    { nullptr, "MAINWAP_ITEM_optionsdoubleclickpopup", 500, Sends::popUpPosition },
    { nullptr, "MAINWAP_ITEM_optionscustomcolumnpopup", 501, Sends::popUpPosition },
    { nullptr, "imainwap_showmasterpagepictures", 502, Sends::state },
    { nullptr, "imainwap_showduplicateentries", 503, Sends::state },
    { nullptr, "MAINWAP_ITEM_SELECTPOPDOWNBUTTON", 518, Sends::popDownItem },
    { nullptr, "MAINWAP_ITEM_REVEALPOPDOWNBUTTON", 519, Sends::popDownItem },
    { nullptr, "MAINWAP_ITEM_OPENWITHPOPDOWNBUTTON", 520, Sends::popDownItem },
    { "LEFTPLACARD", "LEFTPLACARD_ALLOWRENAMINGBUTTON", 521, Sends::state },
    { nullptr, "MAINWAP_ITEM_UPDATEPOPDOWNBUTTON", 523, Sends::popDownItem },
    { nullptr, "MAINWAP_ITEM_LINKPOPDOWNBUTTON", 524, Sends::popDownItem },
    { nullptr, "MAINWAP_ITEM_MOVEPOPDOWNBUTTON", 525, Sends::popDownItem },
    { "LEFTPLACARD", "LEFTPLACARD_PATHPOPUP", 526, Sends::popUpPosition },
    { "LEFTPLACARD", "LEFTPLACARD_DIMENSIONSPOPUP", 527, Sends::popUpPosition },
    { "LEFTPLACARD", "LEFTPLACARD_SUPPRESSPOPUP", 528, Sends::popUpPosition },
};

// A box the window does not have is treated like no box: the control is then looked for in the
// window itself, and only its absence there throws.
osa::View& actionControl(const osa::Window& main, const ActionControl& control)
{
    osa::View* view = control.box ? main.child(QLatin1String(control.box)) : nullptr;
    view = (view ? view : static_cast<const osa::View*>(&main))->child(QLatin1String(control.name));
    if (!view)
        throw std::invalid_argument(std::string("window \"Main\" has no control ") + control.name);
    return *view;
}

// Borrows actionControl for its lookup and its exception; of the four fields given, only the box
// and the name are read there.
osa::TextField& nameField(const osa::Window& main)
{
    return static_cast<osa::TextField&>(actionControl(
        main, { "LEFTPLACARD", "LEFTPLACARD_NAMEEDIT", kNameFieldAction, Sends::state }));
}

// The list and the table inside it share one name, so the first child() finds the outer view and
// the second the table.
osa::TableView& pictureTable(const osa::Window& main)
{
    return static_cast<osa::TableView&>(*main.child(kPictureList)->child(kPictureList));
}

} // namespace

ScriptSide::ScriptSide(osa::WindowModel& windows, std::shared_ptr<ae::Target> target)
    : main_(windowOf(windows, kMainWindow))
    , relink_(windowOf(windows, kRelinkWindow))
    , requests_(std::move(target))
{
}

// Both threads are joined before the members go: the reader uses requests_ and context_, and
// destroying a std::thread that is still joinable ends the program. Quitting during a load
// therefore waits for the read to end.
ScriptSide::~ScriptSide()
{
    // The read's answer, posted to context_, is dropped with it.
    if (reader_.joinable())
        reader_.join();
    if (freeing_.joinable())
        freeing_.join();
    // The handlers capture this; left in the windows, they would call into a destroyed object.
    detachHandlers();
}

void ScriptSide::applicationLaunched()
{
    ASKAOrvella::LoadApplicationCGlobals();
    ASKAOrvella::GetPreferences();
}

void ScriptSide::mainWindowLoaded()
{
    // Attached first, so that whatever the engine sets off in the window while it loads the
    // controls already finds its handler.
    attachHandlers();
    ASKAOrvella::HandleLoadControls();
}

void ScriptSide::attachHandlers()
{
    // A trigger is a button whose change of bounds is the signal. The handlers from here to
    // Suppress do their work before they return, so the engine finds it done when it goes on.
    main_.child(TriggerButtonName(Trigger::ReloadPic))->handlers().boundsChanged
        = [this](osa::View&) { reloadPicture(); };
    main_.child(TriggerButtonName(Trigger::ForceListUpdate))->handlers().boundsChanged
        = [this](osa::View&) { reportSelection(); };
    main_.child(TriggerButtonName(Trigger::Relink))->handlers().boundsChanged
        = [this](osa::View&) { relinkPicture(); };
    main_.child(TriggerButtonName(Trigger::ReimportPic))->handlers().boundsChanged
        = [this](osa::View&) { changePicture(indesign::updateGraphic); };
    main_.child(TriggerButtonName(Trigger::EmbedPic))->handlers().boundsChanged
        = [this](osa::View&) { changePicture(indesign::embedGraphic); };
    main_.child(TriggerButtonName(Trigger::Print))->handlers().boundsChanged
        = [this](osa::View&) { setPicturePrints(true); };
    main_.child(TriggerButtonName(Trigger::Suppress))->handlers().boundsChanged
        = [this](osa::View&) { setPicturePrints(false); };
    osa::View::Handlers& table = pictureTable(main_).handlers();
    table.selectionChanged = [this](osa::TableView&, const std::vector<int>&) {
        // Holds back only the table's own events: the ForceListUpdate trigger and finishLoad call
        // reportSelection directly, whatever this value says.
        if (!ASKAOrvella::GetBoolValueFromCGlobal(kSuppressListEvents))
            reportSelection();
    };
    table.columnClicked = [](osa::TableView&, int column) {
        ASKAOrvella::HandleClickOnColumnHeader(kFirstColumnHeaderItemID + column);
    };
    // The name field's text is stored before its action goes.
    nameField(main_).handlers().editingEnded = [](osa::TextField& field) {
        ASKAOrvella::SetStringValueToCGlobal(kNewNameValue, field.contents());
        ASKAOrvella::CallUserActionRoutine(kNameFieldAction, 0, 0);
    };
    for (const ActionControl& control : kActionControls) {
        actionControl(main_, control).handlers().action
            = [this, control](osa::View& view, int item) {
                  // Items count from 1. Choosing item 3 of an ordinary pop-up with 5 items sends 2
                  // and 5; item 3 of a pop-down sends 1 and 0; a check box ignores the item and
                  // sends its state and 0.
                  SInt32 p1 = item - 1;
                  SInt32 p2 = 0;
                  if (control.sends == Sends::state)
                      p1 = static_cast<osa::Button&>(view).state();
                  else if (control.sends == Sends::popDownItem)
                      p1 = item - 2;
                  else
                      p2 = static_cast<osa::PopUpButton&>(view).itemCount();
                  // The reveal pop-down's item 2 is this side's: the panel's picture in InDesign.
                  if (control.code == kRevealAction && p1 == 0)
                      revealPanelPicture();
                  // Sent for the reveal pop-down's item 2 as well, after InDesign has been asked
                  // to show the picture.
                  ASKAOrvella::CallUserActionRoutine(control.code, p1, p2);
              };
    }
    AttachSearchHandlers(main_);
    AttachRelinkHandlers(main_, relink_);
}

// Must clear each handler that attachHandlers sets. The triggers are listed by hand in both, so a
// new one has to be added in both places.
void ScriptSide::detachHandlers()
{
    for (const Trigger trigger : { Trigger::Relink, Trigger::ReloadPic, Trigger::ReimportPic,
             Trigger::EmbedPic, Trigger::ForceListUpdate, Trigger::Print, Trigger::Suppress })
        main_.child(TriggerButtonName(trigger))->handlers().boundsChanged = nullptr;
    osa::View::Handlers& table = pictureTable(main_).handlers();
    table.selectionChanged = nullptr;
    table.columnClicked = nullptr;
    nameField(main_).handlers().editingEnded = nullptr;
    for (const ActionControl& control : kActionControls)
        actionControl(main_, control).handlers().action = nullptr;
    DetachSearchHandlers(main_);
    DetachRelinkHandlers(main_, relink_);
}

void ScriptSide::applicationActivated()
{
    // A load under way is about to replace the lists, so checking their pictures now would be
    // wasted; a user cancel check means that other work is still running.
    if (hasDocument() && !isLoading() && !InsideUserCancelCheck())
        ASKAOrvella::CheckForPicStatusChange();
}

// Returns whether the request was taken, not whether the load worked. False means that another
// load is running and done will not be called. After true, done gets the result: before this
// returns if no InDesign runs, otherwise later, unless this object is destroyed first.
bool ScriptSide::loadFrontDocument(std::function<void(LoadResult)> done)
{
    if (isLoading())
        return false;
    const std::optional<QString> indesign = FrontmostInDesign();
    if (!indesign) {
        finishLoad({}, { LoadResult::noInDesign, std::nullopt, {} }, done);
        return true;
    }
    // Made and let go on this thread, as its thread pool expects.
    std::shared_ptr<FileFactsReads> files = MakeFileFactsReads();
    // The closure owns its copy of the path, since this call returns while the thread still runs;
    // this stays valid because the destructor joins the thread.
    reader_ = std::thread(
        [this, indesign = *indesign, done = std::move(done), files = std::move(files)]() mutable {
            // noDocument stands unless a front document's path is found; the result then depends
            // on whether ReadDocument gives a report. The reads move into the answer, so the
            // reader keeps no share of them.
            Read read { LoadResult::noDocument, std::nullopt, std::move(files) };
            if (const std::optional<QString> path = FrontDocumentPath(requests_, indesign)) {
                // The files are read while the rest of the answer comes and is taken.
                read.document = ReadDocument(
                    requests_, indesign, *path, [&](const std::vector<LinkedFile>& linked) {
                        ReadFilesAhead(linked, *read.files);
                    });
                read.result = read.document ? LoadResult::loaded : LoadResult::failed;
            }
            // Queued rather than called here, because finishLoad works on the table and the
            // engine, which belong to context_'s thread.
            QMetaObject::invokeMethod(
                &context_,
                [this, indesign, read = std::move(read), done]() mutable {
                    // Posting this call was the thread's last step, so the wait is short. It has
                    // to come before done, which may start another load: assigning to a
                    // std::thread that is still joinable ends the program.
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
        // A number is the position in documents_ plus 1, and no entry is removed, so keys given
        // out earlier go on naming the same document. With two documents known, a new path gets 3
        // and is stored at index 2; loading the first one again finds 1 and renews only its pages.
        const qint64 number = known.value_or(qint64(documents_.size()) + 1);
        if (!known)
            documents_.push_back({ number, document.path, {} });
        // Kept so that reloadPicture can place a single graphic without asking for the whole
        // document's pages again.
        documents_[std::size_t(number - 1)].pages = std::move(document.pages);
        current_ = number;
        // The rows of the document before belong to lists that go now.
        emptyTable();
        // The graphics are read in place, so they are given away only after this returns. The
        // pages moved out above are not missed, since each graphic carries its own place.
        LoadDocument(document, number, std::move(read.files));
        freeAside(std::move(document.graphics));
        // Every row is new: the window's state follows the table's selection, none included.
        reportSelection();
        break;
    }
    case LoadResult::noInDesign:
    case LoadResult::noDocument:
        // Both cases load an empty report under number 0, which loaded() refuses. documents_ is
        // kept, so a document that comes back gets its old number.
        current_.reset();
        emptyTable();
        LoadDocument({}, 0);
        reportSelection();
        break;
    // The earlier document's rows, lists and number stay as they were; only done learns of the
    // failure.
    case LoadResult::failed:
        break;
    }
    if (done)
        done(read.result);
}

// Destroys the graphics on another thread, so that the window does not wait while the strings of
// thousands of reports are freed. An earlier run still going is waited for first, as freeing_ can
// hold only one.
void ScriptSide::freeAside(std::vector<GraphicReport> graphics)
{
    if (freeing_.joinable())
        freeing_.join();
    freeing_ = std::thread([graphics = std::move(graphics)]() mutable { graphics = {}; });
}

void ScriptSide::emptyTable()
{
    osa::TableView& table = pictureTable(main_);
    // Cleared while the rows still exist, so the selection does not name rows that are gone.
    table.select({}, false);
    table.removeAllRows();
}

// Releases the engine's lists but keeps documents_, so the numbering goes on if a document is
// loaded later.
void ScriptSide::mainWindowClosed()
{
    ASKAOrvella::DisposePictureListsInMemory();
    current_.reset();
}

void ScriptSide::applicationWillQuit()
{
    // The transfer goes first; saving before it would leave the current values out.
    ASKAOrvella::TransferVariablesToUserPrefs();
    ASKAOrvella::SavePreferences();
}

// Paths are compared as exact text, case included, so two spellings of one file count as two
// documents.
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

// Turns a number from the engine into its entry. Numbers below 1 or past the end give null, which
// the callers take as nothing to do. The pointer is meant for use at once, as a later load may add
// to documents_.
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
    // Without an answer the staging record keeps what it held.
    if (graphic)
        WriteGraphic(*graphic, number);
}

void ScriptSide::relinkPicture()
{
    const qint64 id = ASKAOrvella::GetIntValueFromCGlobal(kHandOverFirstKey);
    const LoadedDocument* document
        = loaded(ASKAOrvella::GetIntValueFromCGlobal(kHandOverSecondKey));
    // The engine hands the new file over as an HFS path, while InDesign is given a POSIX one; a
    // path that cannot be converted ends the relink before InDesign is asked.
    const std::optional<QString> path
        = POSIXPathFromHFSPath(ASKAOrvella::GetStringValueFromCGlobal(kHandOverNewPath));
    if (!document || !path)
        return;
    // A refused relink shows in the row read again afterwards.
    const ae::Reply reply = indesign::relinkGraphic(
        requests_, indesignPath_, id, *path, indesign::documentAtPath(document->path));
    // The id is the picture's first key. If the reply shows that it changed, the engine has to be
    // told, or its next request would name the old one.
    if (const std::optional<qint64> newID = indesign::changedID(id, reply))
        ASKAOrvella::SetNewPictureID(SInt32(id), SInt32(*newID));
}

// Serves the ReimportPic and EmbedPic triggers, which differ only in the request passed as change.
void ScriptSide::changePicture(const GraphicChange& change)
{
    const qint64 id = ASKAOrvella::GetIntValueFromCGlobal(kHandOverFirstKey);
    const LoadedDocument* document
        = loaded(ASKAOrvella::GetIntValueFromCGlobal(kHandOverSecondKey));
    if (!document)
        return;
    // What InDesign refuses shows in the row read again afterwards.
    const ae::Reply reply
        = change(requests_, indesignPath_, id, indesign::documentAtPath(document->path));
    if (const std::optional<qint64> newID = indesign::changedID(id, reply))
        ASKAOrvella::SetNewPictureID(SInt32(id), SInt32(*newID));
}

// Reads the panel record's keys, not the hand-over's: this starts from the user's choice in a
// pop-down, with no trigger to fill the hand-over values.
void ScriptSide::revealPanelPicture()
{
    const LoadedDocument* document = loaded(ASKAOrvella::GetIntValueFromCGlobal(kPanelSecondKey));
    if (document)
        indesign::revealGraphic(requests_, indesignPath_,
            ASKAOrvella::GetIntValueFromCGlobal(kPanelFirstKey),
            indesign::documentAtPath(document->path));
}

// Serves Print with true and Suppress with false. Unlike changePicture, it passes no new id to the
// engine.
void ScriptSide::setPicturePrints(bool prints)
{
    const qint64 id = ASKAOrvella::GetIntValueFromCGlobal(kHandOverFirstKey);
    const LoadedDocument* document
        = loaded(ASKAOrvella::GetIntValueFromCGlobal(kHandOverSecondKey));
    // What InDesign refuses shows in the row read again afterwards.
    if (document)
        indesign::setGraphicPrints(
            requests_, indesignPath_, id, prints, indesign::documentAtPath(document->path));
}

void ScriptSide::reportSelection()
{
    ASKAOrvella::HandleListSelectionChanged(tableSelection());
}

QString ScriptSide::tableSelection() const
{
    // The table counts rows from 0 and the engine from 1: rows 0, 2 and 5 become "1,3,6", and no
    // selection gives an empty string.
    QStringList rows;
    for (const int row : pictureTable(main_).selection())
        rows.append(QString::number(row + 1));
    return rows.join(QLatin1Char(','));
}

} // namespace scriptapp::scriptside

/*
 * Carries a Find from the click to the final state of the buttons. HandleClickOnFindButton checks
 * the name and clears the last results, then RunFind starts the search on its thread and keeps an
 * event loop going on the main one. FindRelay joins the two: it reads each file's details on the
 * search's thread and posts the changes to the table and window. Posts run in order, and a match
 * takes its volume from gFindState.currentVolume when its post runs, so a volume has to be
 * announced before its matches.
 */
#include "scriptapp/search/FindSearch.h"

#include "browser/core/BackgroundRun.h"
#include "browser/tools/search/FileManagerSearch.h"
#include "carbon/common/files/FileSpecRoutines.h"
#include "platform/carbon/PascalString.h"
#include "platform/carbon/UserCancel.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/FileSpecPaths.h"
#include "scriptapp/search/FindButtons.h"
#include "scriptapp/search/FindControls.h"
#include "scriptapp/search/FindListRows.h"
#include "scriptapp/search/FindTable.h"
#include "scriptapp/search/SearchVolumes.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace scriptapp {
namespace {

// The value id the script side hands the name over by.
constexpr SInt32 kFindNameValue = 1;

// How often the waiting handler looks for the cancel keys among the held-back input.
constexpr int kCancelCheckMilliseconds = 30;

// The volume entry of the table slot whose volume has that mount point.
VolumeEntry EntryOfVolume(const xtension::XTSearchVolume& volume)
{
    for (std::size_t slot = 0; slot < gFindState.volumes.size(); ++slot) {
        // The slots here and in the settings agree, because GetMountedVolumes fills both in one
        // order.
        if (gFindState.volumes[slot].path == volume.path)
            return ReadVolumeEntry(int(slot));
    }
    // No slot has this mount point: the entry has an empty name and reference 0.
    return {};
}

// The search's thread: each match completed with what is read of its file, every call handed
// to the main thread in order. The chasing arrows' steps are coalesced: one waits at a time.
class FindRelay final : public xtension::XTSearchProgress {
public:
    explicit FindRelay(BackgroundRun& run)
        : run_(run)
    {
    }

    void foundMatch(const xtension::findinfo& found) override
    {
        findinfo match;
        match.spec = found.spec;
        match.path = found.filePath;
        // These reads touch the file, so they are done before the post and a slow disk does not
        // hold up the window.
        FSpGetFInfo(&match.spec, &match.finderInfo);
        LocalString name;
        carbon::GetFileNameFromFileFSSpec(match.spec, name);
        match.displayName = name.toQString();
        Str255 kind;
        GetFileKindFromFinder(match.spec, kind);
        match.kind = PascalToQString(kind);
        run_.post([match = std::move(match)]() mutable {
            match.volume = gFindState.currentVolume;
            gFindState.matches.push_back(std::move(match));
            // FindMatchAt goes by the smaller of this count and the table's size, so both have to
            // grow with each match.
            G_CURDLGSETTINGS.setMatchCount(SInt32(gFindState.matches.size()));
            SetOneFindListRow(gFindState.matches.back());
        });
    }

    void searchingVolume(const xtension::XTSearchVolume& volume) override
    {
        // Captured by value, as the post runs after this call may have returned.
        run_.post([volume] {
            gFindState.currentVolume = EntryOfVolume(volume);
            AnimateChasingArrows();
        });
    }

    void walkedFolder() override
    {
        // The exchange gives the former value: the first folder gets false and posts a step, the
        // next ones get true and leave until that step has run.
        if (stepWaiting_.exchange(true))
            return;
        run_.post([this] {
            // Cleared before the step, so a folder walked meanwhile can ask for another.
            stepWaiting_.store(false);
            AdvanceChasingArrows();
        });
    }

private:
    BackgroundRun& run_;
    std::atomic<bool> stepWaiting_ { false };
};

// These go together: the selection is an index into the matches, and the row counter has to fit
// the emptied list. The Find button stays off until the handler enables it again.
void ResetForFind()
{
    G_CURDLGSETTINGS.setMatchCount(0);
    gFindState.matches.clear();
    gFindState.rowCounter = 0;
    G_SELECTEDFINDLISTROW = -1;
    DeleteAllListRows(kFindMatchesList, kMainWindow);
    Disable1Control(kFindButton, kMainWindow);
}

xtension::XTSearchOutcome RunFind(const xtension::XTSearchRequest& request)
{
    xtension::XTSearchOutcome outcome;
    const std::atomic<bool> searchDone { false };
    QEventLoop loop;
    BackgroundRun run;
    FindRelay relay(run);
    QTimer cancelCheck;
    QObject::connect(&cancelCheck, &QTimer::timeout, [&run] {
        if (CheckEventQueueForUserCancel())
            run.cancel();
    });
    // The lambda uses this function's locals by reference, which holds because the loop below runs
    // until the returned function quits it. The outcome is assigned before that function is handed
    // back.
    run.start([&](RunCancel& cancel) {
        outcome = xtension::RunFileManagerSearch(request, cancel, searchDone, relay);
        return std::function<void()>([&loop] { loop.quit(); });
    });
    cancelCheck.start(kCancelCheckMilliseconds);
    // Clicks and keys stay queued, so a second Find cannot start inside this one; the timer still
    // fires and looks for the cancel keys.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

} // namespace

xtension::XTSearchRequest FindRequestOfSettings()
{
    xtension::XTSearchRequest request;
    request.form = xtension::XTSearchForm::fileManager;
    request.scope = xtension::XTSearchRequest::Scope::volumes;
    request.text = PascalToQString(G_CURDLGSETTINGS.findName());
    request.maxMatches = G_USERPREFS.stopSearchLimit();
    // The smaller count, so each slot is valid in the vector. With three volumes, choice 0 gives
    // slots 0, 1 and 2, and choice 3 gives slot 1 alone.
    const int count = std::min<int>(G_CURDLGSETTINGS.volumeCount(), int(gFindState.volumes.size()));
    for (const int slot : VolumeSlotsOfRow(G_CURDLGSETTINGS.volumeChoice(), count))
        request.volumes.push_back(gFindState.volumes[std::size_t(slot)]);
    return request;
}

void HandleClickOnFindButton()
{
    // Byte 0 is the Pascal string's length. Both checks come before the reset, so a refused name
    // leaves the last results in the list.
    if (G_CURDLGSETTINGS.findName()[0] == 0) {
        EngineBeep();
        return;
    }
    // A name with characters Mac OS Roman lacks is held with "?" in their place: searching
    // for that would find other files.
    if (gScriptEngine.inexactTextValues.contains(kFindNameValue)) {
        EngineBeep();
        NoteAlert(QStringLiteral("Error converting search string (-1205)."));
        return;
    }
    ResetForFind();
    const xtension::XTSearchOutcome outcome = RunFind(FindRequestOfSettings());
    if (outcome.refused == xtension::XTSearchOutcome::Refusal::textTooLong)
        NoteAlert(QStringLiteral("The name is too long to search volumes for (-37)."));
    else if (outcome.totalMatches == 0 && !outcome.cancelled)
        EngineBeep();
    Enable1Control(kFindButton, kMainWindow);
    DeleteChasingArrows();
    // The reset cleared the selection, so this turns the match buttons off until a row is
    // selected.
    UpdateFindButtons();
}

} // namespace scriptapp

/*
 * Times one load, or a run of handler calls, against an InDesign that is already running, using a
 * session built in the calling process. loadThroughWindow resets the browser's global state,
 * builds a session for the chosen deliverable, shows its window and lets start-up events settle
 * before the clock starts. It then activates the program, pumps events until the list has been
 * painted once more, and reports figures only if the global picture lists pass a check for
 * completeness and order. handlerCallMicroseconds builds the same kind of session but calls the
 * script channel directly, with no window shown. Both work on process-wide state, so calls must
 * not overlap.
 */
#include "bench/orvella7-load/WindowLoad.h"

#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "apps/Orvella7ID/Orvella7IDProfile.h"
#include "bench/support/PeakMemory.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/Sorting.h"
#include "browser/prefs/Globals.h"
#include "browser/session/BrowserSession.h"
#include "browser/views/MainWindow.h"
#include "browser/window/Window.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Host.h"
#include "indesign/v6/NoHostExports.h"
#include "indesign/v6/ScriptChannel.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/osa/ASKInitialize.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Limits each wait separately, for exposure and for the last paint. The activation itself runs
// before the second wait begins, so a load may take longer than this without failing.
constexpr auto kPaintTimeout = std::chrono::seconds(10);

// Counts the paints of a widget; painted() tells whether one came after the last mark.
class PaintWatch final : public QObject {
public:
    // The widget must outlive the watch, whose destructor still reaches into it.
    explicit PaintWatch(QWidget* widget)
        : widget_(widget)
    {
        widget_->installEventFilter(this);
    }
    ~PaintWatch() override { widget_->removeEventFilter(this); }

    int paints() const { return paints_; }
    void mark() { paintedSinceMark_ = false; }
    bool paintedSinceMark() const { return paintedSinceMark_; }

protected:
    // The filter sees a paint before the widget does, and returning false lets the widget go on to
    // draw. The flag is read only after processEvents has returned, when that drawing is finished.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint) {
            ++paints_;
            paintedSinceMark_ = true;
        }
        return false;
    }

private:
    QWidget* widget_;
    int paints_ = 0;
    bool paintedSinceMark_ = false;
};

// Events handled until the condition holds; false when it did not within the timeout.
template <typename Condition> bool processEventsUntil(Condition condition)
{
    // The condition is tested before the clock, so one that already holds succeeds without
    // handling any event. The 5 ms caps one pass; with nothing pending, the pass returns at once
    // and the loop polls.
    const auto end = Clock::now() + kPaintTimeout;
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Every graphic in the list, with what the host and the files give, in the order of the sort.
bool listShownCompletely(qint64 graphics)
{
    // Both counts must match: the records on display and the full list's count. A list that is
    // filtered or only partly filled therefore gives no timing.
    const std::span<const picinfo> display = DisplayPictureListRecords();
    if (qint64(display.size()) != graphics || G_FULLPICCOUNT != graphics)
        return false;
    const bool complete = std::all_of(display.begin(), display.end(), [](const picinfo& record) {
        return !record.layer.isEmpty() && record.colorProfile != QLatin1String("-")
            && record.details->cameraModel != QLatin1String("-") && record.pixelWidth == 64;
    });
    const SortSettings sort = CurrentSortSettings();
    const SortMember member = SortMemberForOption(sort.sortAttribute);
    const int direction = sort.sortOrder == kSortAscending ? 1 : -1;
    // Only a record that sorts strictly before its predecessor fails, so equal names pass.
    // Descending, with B then A: comparing A to B gives a negative value, times -1 is positive, so
    // the pair counts as in order.
    const bool sorted
        = std::is_sorted(display.begin(), display.end(), [&](const picinfo& a, const picinfo& b) {
              return direction
                  * CompareSortKeys(SortKeyForOption(a, sort.sortAttribute),
                      SortKeyForOption(b, sort.sortAttribute), member)
                  < 0;
          });
    return complete && sorted;
}

// A deliverable's session and its way to InDesign, as its main makes them.
class DeliverableSession {
public:
    // Only the chosen deliverable's session is built, which is why these members are optional.
    // session_ is declared last so that it is destroyed before the script, exports and documents
    // its host was given; documents_ likewise has to follow glue_ and channel_.
    explicit DeliverableSession(Deliverable deliverable)
    {
        if (deliverable == Deliverable::orvella7ID) {
            script_.emplace(callbacks_);
            exports7_.emplace(*script_);
            session_.emplace(Orvella7IDProfile(kOrvella7IDBundleIdentifier),
                InDesign7Host(*script_, *exports7_));
        } else {
            osa::ASKInitialize(InDesign6ClassOperations());
            session_.emplace(Orvella6IDProfile(kOrvella6IDBundleIdentifier),
                InDesign6Host(documents_, glue_, channel_, exports6_));
        }
    }
    BrowserSession& session() { return *session_; }

private:
    WindowCallbacks callbacks_;
    std::optional<AEInDesignScript> script_;
    std::optional<ThumbnailExports7> exports7_;
    indesign::InDesignRequests glue_;
    const ScriptChannel channel_ { NSBundle::bundleWithPath(QStringLiteral(ORVELLA6ID_BUNDLE)) };
    InDesign6Documents documents_ { glue_, channel_ };
    NoHostExports exports6_;
    std::optional<BrowserSession> session_;
};

} // namespace

std::optional<double> handlerCallMicroseconds(int calls)
{
    ResetBrowserState();
    // The script asks the window for the InDesign in use.
    DeliverableSession made(Deliverable::orvella6ID);
    made.session().window().updateRunningInDesignAppPath();
    if (!gInDesignAppPath)
        return std::nullopt;
    const ScriptChannel channel(NSBundle::bundleWithPath(QStringLiteral(ORVELLA6ID_BUNDLE)));
    std::vector<double> times;
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        if (!channel.call(QStringLiteral("ismodaldialogopen"), 0, 0).ran)
            return std::nullopt;
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    // With an even number of calls this takes the upper middle value: of 4 sorted times, index 2,
    // the third smallest. Zero calls give nothing.
    std::sort(times.begin(), times.end());
    return times.empty() ? std::nullopt : std::optional(times[times.size() / 2]);
}

std::optional<WindowLoadRun> loadThroughWindow(qint64 graphics, Deliverable deliverable)
{
    ResetBrowserState();
    std::optional<WindowLoadRun> run;
    {
        DeliverableSession made(deliverable);
        BrowserSession& session = made.session();
        Window& window = session.window();
        window.awakeFromNib();
        // The document's names run up in a few series: sorted by name.
        Globals::setPreferenceValue(QStringLiteral("sortColumn"), 2);
        MainWindow& mainWindow = session.mainWindow();
        mainWindow.show();
        if (!processEventsUntil([&] {
                return mainWindow.windowHandle() && mainWindow.windowHandle()->isExposed();
            }))
            return std::nullopt;
        // Key-window work and its pending events are handled here, so they fall outside the
        // timing, the paint counts and the memory baseline taken below.
        window.windowDidBecomeKey();
        QCoreApplication::processEvents();

        PaintWatch list(mainWindow.listTableView()->viewport());
        // Every progress redraw writes the count text.
        PaintWatch countText(mainWindow.pictureCountTextField());
        const PeakMemory memory;
        const auto start = Clock::now();
        window.applicationDidBecomeActive();
        // Progress redraws during the activation have already painted the list, so the mark is
        // cleared once it returns; only a later paint ends the timing.
        list.mark();
        const bool painted = processEventsUntil([&] { return list.paintedSinceMark(); });
        // Taken before the completeness check, whose walk over all records would otherwise count
        // as load time.
        const double elapsed
            = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (painted && listShownCompletely(graphics))
            run = WindowLoadRun { elapsed, countText.paints(), memory.extraBytes() };
        mainWindow.hide();
    }
    // The lists are global and outlive the session, so they are released only after the block
    // above has destroyed the window that displays them.
    DisposePictureListsInMemory();
    return run;
}

} // namespace bench

/*
 * Compiles in advance the scripts that selecting the first display row would send. They are
 * collected at once from the current record, then a chain of zero-delay timers takes one from the
 * shared list per turn.
 */
#include "scriptapp/window/SelectionWarmUp.h"

#include "scriptapp/engine/DisplayList.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/ButtonStatus.h"
#include "scriptapp/window/InformationPanel.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowScripts.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace scriptapp {
namespace {

void compileNext(std::shared_ptr<QStringList> scripts)
{
    if (scripts->isEmpty())
        return;
    CompileAppleScript(scripts->takeFirst());
    // Queued only after the compile is done, so other events get their turn in between. The
    // captured pointer keeps the list alive until the chain ends.
    QTimer::singleShot(0, QCoreApplication::instance(), [scripts] { compileNext(scripts); });
}

} // namespace

QStringList FirstRowSelectionScripts()
{
    if (DisplayListRowCount() == 0)
        return {};
    // Record 0 exists only because the empty list returned above.
    const picinfo& record = G_DISPLAYPICLIST.record(0);
    QStringList scripts = SingleSelectionPanelScripts(record);
    const picinfo* const selected[] = { &record };
    const ButtonStatus status = ButtonStatusFor(selected);
    if (status.pathPopUp == PathPopUpState::enabled)
        scripts.append(Enable1ControlScript({ kMainWindow, kPlacard }, kPathPopUp));
    scripts.append(status.script);
    scripts.append(SetTextFieldScript(
        { kMainWindow, std::nullopt }, kPictureCountField, PictureCountText(1, 1)));
    return scripts;
}

void CompileSelectionScriptsWhenIdle()
{
    // Without an application object there is no event loop to run the timers, so nothing is
    // prepared.
    if (!QCoreApplication::instance())
        return;
    auto scripts = std::make_shared<QStringList>(FirstRowSelectionScripts());
    QTimer::singleShot(0, QCoreApplication::instance(), [scripts] { compileNext(scripts); });
}

} // namespace scriptapp

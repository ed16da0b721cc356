// The progress bar of window "Main" is scripted only when it would show another step, while
// the cancel keys are looked at for every record of a walk.

#include "platform/carbon/UserCancel.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"
#include "scriptapp/window/tests/MainWindowFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <limits>

namespace scriptapp {
namespace {

using ProgressBar = MainWindowTest;

TEST_F(ProgressBar, ScriptedOnlyWhenTheShownStepOrTheMaximumChanges)
{
    auto& bar = windows.in<osa::ProgressIndicator>({ kProgressBar });
    EnableProgressBar();
    const struct {
        SInt32 maximum;
        SInt32 current;
        double shown; // the bar's value afterwards
    } steps[] = {
        { 20000, 0, 1 }, // the first update of the bar
        { 20000, 1, 1 }, // 2 of 20,000: the same pixel of a 400-pixel bar
        { 20000, 48, 1 }, { 20000, 49, 50 }, // the next pixel
        { 20000, 19999, 20000 }, { 200, 199, 200 }, // another maximum
        { 200, 0, 1 }, // a step back
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.current);
        UpdateProgressBar(step.maximum, step.current);
        EXPECT_EQ(bar.value(), step.shown);
        EXPECT_EQ(bar.maximum(), step.maximum);
    }
    // A walk's cancel keys are seen at a record whose update scripts nothing.
    InstallUserCancelMonitor(QCoreApplication::instance());
    CheckEventQueueForUserCancel();
    QObject target;
    QCoreApplication::postEvent(
        &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_TRUE(UpdateProgressBar(200, 0));
    EXPECT_FALSE(UpdateProgressBar(200, 0));

    // Enabled again, the bar is scripted at its first update whatever it showed before.
    bar.setValue(0);
    EnableProgressBar();
    UpdateProgressBar(200, 0);
    EXPECT_EQ(bar.value(), 1);
}

TEST_F(ProgressBar, TheShownStepOfEachRecord)
{
    EXPECT_EQ(ProgressBarShownStep(0, 5), 0);
    EXPECT_EQ(ProgressBarShownStep(200, 0), 2);
    EXPECT_EQ(ProgressBarShownStep(200, 199), 400);
    EXPECT_EQ(ProgressBarShownStep(200, 500), 400) << "past the end stays at the end";
    EXPECT_EQ(ProgressBarShownStep(std::numeric_limits<SInt32>::max(), 1 << 30), 200);
}

} // namespace
} // namespace scriptapp

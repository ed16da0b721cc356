/*
 * Shows a run's progress in the main dialog and answers whether it was cancelled: starting makes
 * the run's cancel state, updates ask it after drawing, and hiding drops it, after which the event
 * queue is asked directly.
 */
#include "carbon/common/ProgressBar.h"

#include "browser/core/RunCancel.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/XDItemStates.h"
#include "platform/carbon/UserCancel.h"

#include <memory>

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kStatusText = 206;

std::unique_ptr<RunCancel> gRun;

WindowRef mainWindow()
{
    XTWindowRef window = nullptr;
    Host<XTOp::xdDialogWindow>(g_orvelladlgid, &window);
    return window;
}

} // namespace

void EnableProgressBar(std::int16_t item)
{
    // A fresh object for each run, so a cancel of the one before does not carry over.
    gRun = std::make_unique<RunCancel>();
    const CurrentDialog main(g_orvelladlgid);
    Hide1Control(kStatusText);
    RedrawDialog(mainWindow());
    Enable1Control(item);
}

bool UpdateProgressBar(std::int16_t item, std::int32_t maximum, std::int32_t value)
{
    {
        const CurrentDialog main(g_orvelladlgid);
        Host<XTOp::xdSetItemMaximum>(item, maximum);
        Host<XTOp::xdSetItemValue>(item, value);
        Host<XTOp::xdDrawItem>(item);
    }
    // Asked after the inner block, so the previous dialog is current again by then.
    return IsProgressBarCanceled();
}

void HideProgressBar(std::int16_t item)
{
    {
        const CurrentDialog main(g_orvelladlgid);
        Hide1Control(item);
        Enable1Control(kStatusText);
        RedrawDialog(mainWindow());
    }
    gRun.reset();
}

bool IsProgressBarCanceled()
{
    return gRun ? gRun->canceled() : CheckEventQueueForUserCancel();
}

} // namespace carbon

/*
 * Decides what the open-with tool does with the selected pictures and how its panel looks, as
 * plain functions from input to result that open nothing themselves. The two open plans share one
 * loop over the displayed records and differ only in the rule that gives a record its application.
 * The panel state is worked out first from the picture selection and then corrected for the
 * application list, which the older form treats differently.
 */
#include "browser/tools/openexport/OpenWithPictures.h"

namespace {

// The selected records in display order, each answered by opener: the application to open it
// in, or nothing to skip it.
template <typename Opener>
OpenPlan planFor(std::span<const picinfo> displayRecords, const Opener& opener)
{
    OpenPlan plan;
    for (const picinfo& record : displayRecords) {
        if (!record.selected)
            continue;
        // Only a missing optional counts as skipped. An application path that is present but empty
        // still makes a request, and unselected records never set the flag.
        if (const std::optional<QString> application = opener(record))
            plan.opens.push_back({ record.posixPath, *application });
        else
            plan.anySkipped = true;
    }
    return plan;
}

} // namespace

OpenPlan DefaultApplicationOpenPlan(
    std::span<const picinfo> displayRecords, const PictureStatusProfile& profile)
{
    return planFor(displayRecords, [&profile](const picinfo& r) -> std::optional<QString> {
        // Embedded pictures are refused here but not in list mode, so the same selection can give
        // a shorter plan in this mode.
        if (r.status == profile.missing || r.status == profile.embedded || r.hasDiskFile != 1
            || !r.details->defaultAppKnown)
            return std::nullopt;
        return r.details->defaultAppPath;
    });
}

OpenPlan ListApplicationOpenPlan(std::span<const picinfo> displayRecords,
    const QString& applicationPath, const PictureStatusProfile& profile)
{
    return planFor(displayRecords, [&](const picinfo& r) -> std::optional<QString> {
        if (r.status == profile.missing || r.hasDiskFile != 1)
            return std::nullopt;
        return applicationPath;
    });
}

OpenWithPanelState DecideOpenWithPanelState(const OpenWithPanelInput& input)
{
    OpenWithPanelState state;
    switch (input.selectionType) {
    case 2: // one picture
        state.openEnabled = true;
        state.openTitle = QStringLiteral("Open 1 Picture");
        // Without a first record the name falls back to the unknown one, the path stays empty and
        // adding stays disabled.
        if (input.firstSelected && input.firstSelected->details->defaultAppKnown) {
            state.defaultApplicationName = input.firstSelected->details->defaultAppName;
            state.defaultApplicationPath = input.firstSelected->details->defaultAppPath;
            state.addDefaultApplicationEnabled = input.form == OpenWithForm::Older
                || input.openWithType == kOpenWithDefaultApplication;
        } else {
            state.defaultApplicationName = QStringLiteral("[Unknown Application]");
        }
        break;
    case 1: // several
        state.openEnabled = true;
        state.openTitle = QStringLiteral("Open %1 Pictures").arg(input.selectedCount);
        state.defaultApplicationName = QStringLiteral("[Multiple selection]");
        break;
    default:
        state.openTitle = QStringLiteral("Open");
        state.defaultApplicationName = QStringLiteral("[No selection]");
        break;
    }
    // Returns before the list mode check below, so the open button keeps the state the picture
    // selection gave it.
    if (input.form == OpenWithForm::Older) {
        // The open itself tells that no application is chosen.
        state.removeEnabled = input.applicationRowSelected;
        return state;
    }
    const bool rowChosen = input.applicationCount > 0 && input.applicationRowSelected;
    // This can only switch the button off: a chosen row does not enable it when no picture is
    // selected.
    if (input.openWithType == kOpenWithListApplication && !rowChosen)
        state.openEnabled = false;
    state.removeEnabled = rowChosen;
    return state;
}

OpenWithContextMenuState DecideOpenWithContextMenuState(qsizetype rowCount, bool rowSelected)
{
    return { rowSelected, rowCount > 0 };
}

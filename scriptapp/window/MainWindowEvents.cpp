/*
 * Turns the script side's reports about the main window into engine state and refreshed controls.
 * Loading copies the stored preferences into the current settings and sets the controls from both,
 * activation sorts and refills the table, and a selection report becomes selected flags on the
 * display records. The flags are complete before the placard, buttons, count and open-with menu
 * are refreshed.
 */
#include "scriptapp/window/MainWindowEvents.h"

#include "scriptapp/engine/AttributeTexts.h"
#include "scriptapp/engine/DisplayList.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/ButtonStatus.h"
#include "scriptapp/window/InformationPanel.h"
#include "scriptapp/window/OpenWithPopUp.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/SelectionWarmUp.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

#include <QStringList>

#include <optional>

namespace scriptapp {
namespace {

// A row number as the script side writes it: decimal digits only.
std::optional<SInt32> rowNumberOf(QStringView text)
{
    // Nine digits at most, so the largest value, 999999999, fits an SInt32 and toInt cannot
    // overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    // Checked by hand because toInt would also accept a sign or surrounding spaces: "+3" and " 3"
    // are refused here.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace

void HandleLoadControls()
{
    // Copied before anything else, since the check boxes and the custom column below are read from
    // the current settings.
    G_CURDLGSETTINGS = G_USERPREFS.settings;
    Hide1Control(QStringLiteral("imainwap_findchasingarrows"), kMainWindow);
    // Stored values select their items as 16-bit numbers.
    SetPopUpSelection(QStringLiteral("MAINWAP_ITEM_findstopsearchpopup"), kMainWindow,
        SInt16(G_USERPREFS.stopSearchItem()));
    SetCheckButtonState(QStringLiteral("imainwap_showmasterpagepictures"), kMainWindow,
        G_CURDLGSETTINGS.hasFlag(kShowMasterPagesBit) ? 1 : 0);
    SetCheckButtonState(QStringLiteral("imainwap_showduplicateentries"), kMainWindow,
        G_CURDLGSETTINGS.hasFlag(kShowDuplicatesBit) ? 1 : 0);
    SetPopUpSelection(QStringLiteral("MAINWAP_ITEM_optionsdoubleclickpopup"), kMainWindow,
        SInt16(G_USERPREFS.doubleClickOption()));
    const SInt32 option = G_CURDLGSETTINGS.customColumnOption();
    SetPopUpSelection(
        QStringLiteral("MAINWAP_ITEM_optionscustomcolumnpopup"), kMainWindow, SInt16(option));
    // SetCustomColumnTitle indexes the title table unchecked, so a stored option outside it must
    // stop here.
    if (IsCustomColumnOption(option))
        SetCustomColumnTitle(option);
    const bool renaming = G_USERPREFS.allowsRenaming();
    SetCheckButtonInBoxState(kAllowRenamingButton, kMainWindow, kPlacard, renaming ? 1 : 0);
    if (!renaming)
        Hide1ControlInBox(QStringLiteral("LEFTPLACARD_NAMEEDIT"), kMainWindow, kPlacard);
    SetPopUpInBoxSelection(QStringLiteral("LEFTPLACARD_DIMENSIONSPOPUP"), kMainWindow, kPlacard,
        SInt16(G_USERPREFS.dimensionsUnit()));
}

void HandleActivate()
{
    // The re-sort rebuilds the display list and refills the table itself: a refill before it
    // would only be thrown away (the stored sort column always names a column).
    HandleClickOnColumnHeader(GetColumnHeaderItemIDByColumnIndex(G_CURDLGSETTINGS.sortColumn()));
    // Comes after the re-sort because the scripts are made from whichever record is then the first
    // display row.
    CompileSelectionScriptsWhenIdle();
}

void HandleListSelectionChanged(const QString& selectedRows)
{
    CompleteFullListRows();
    const SInt32 rows = DisplayListRowCount();
    // Old flags are cleared first so that the report replaces the previous selection instead of
    // adding to it.
    for (SInt32 row = 0; row < rows; ++row) {
        if (G_DISPLAYPICLIST.isSelected(row))
            G_DISPLAYPICLIST.modify(row, [](picinfo& record) { record.selected = 0; });
    }
    // With 5 rows, "3,9,1x" flags only index 2. An empty report splits into one empty part, which
    // rowNumberOf refuses, so nothing stays selected; a repeated number just sets its flag twice.
    for (const QStringView part : QStringView(selectedRows).split(u',')) {
        const std::optional<SInt32> number = rowNumberOf(part);
        if (number && *number >= 1 && *number <= rows)
            G_DISPLAYPICLIST.modify(*number - 1, [](picinfo& record) { record.selected = 1; });
    }
    DisplaySelectedRowInLeftPlacard();
    UpdateButtonStatus();
    SetPictureCountAndSelectedTextField();
    LoadEditWithApplicationListPopUp();
}

} // namespace scriptapp

/*
 * Connects the edit-with menu to the main list's selection and to the application list in the
 * dialog settings. Loading gathers the selected rows, prunes the remembered applications and fills
 * the pop-up with what EditWithMenuRows returns. A chosen row gathers the same data afresh, lets
 * EditWithLaunches decide, hands the launches on and then stores the application to remember.
 * Nothing is kept between the two calls but the settings, so the row number is what ties them
 * together.
 */
#include "carbon/v301/EditWithPopUp.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/FileHelpers.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OpenWithLaunches.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/Preferences.h"
#include "carbon/v301/EditWithList.h"
#include "carbon/v301/MainDialogItems.h"
#include "carbon/v301/PopUpLists.h"

namespace carbon::v301 {

namespace {

constexpr std::int16_t kLaunchFailedString = 52;
constexpr std::int16_t kChooseString = 78;
constexpr std::int16_t kUnknownString = 79;

std::vector<EditWithPicture> selectedPictures()
{
    std::vector<EditWithPicture> pictures;
    const DialogRecords& records = Records();
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row)) {
        const DisplayRowFacts facts = records.facts(row);
        EditWithPicture picture { facts.file, facts.hasFile, facts.linkStatus == XT_CARBON_MISSING,
            std::nullopt };
        if (facts.applicationFound)
            picture.application = facts.application;
        pictures.push_back(picture);
    }
    return pictures;
}

// Prunes on each read and writes back when an entry was dropped, so the settings hold the same
// entries the menu rows were counted from.
OpenWithEntries rememberedApplications()
{
    OpenWithEntries entries = ReadOpenWithEntries(DialogSettings());
    if (PruneGoneApplications(entries, [](const FSSpec& spec) { return FileExists(spec); }))
        WriteOpenWithEntries(DialogSettings(), entries);
    return entries;
}

} // namespace

void LoadEditWithApplicationListPopUp()
{
    const std::vector<EditWithPicture> selected = selectedPictures();
    EditWithSelection selection { int(selected.size()), std::nullopt };
    if (selected.size() == 1 && selected.front().application)
        selection.application = selected.front().application->itemName();
    QStringList names;
    for (const OpenWithEntry& entry : rememberedApplications())
        names << entry.application.itemName();
    const std::vector<EditWithMenuRow> rows = EditWithMenuRows(
        selection, GetStringText(kUnknownString), GetStringText(kChooseString), names);
    QStringList texts;
    std::vector<bool> enabled;
    for (const EditWithMenuRow& row : rows) {
        texts << row.text;
        enabled.push_back(row.enabled);
    }
    // The two lists run in step: enabled[n] belongs to texts[n], and the separator is the empty
    // text.
    FillPopUpList(item::EditWithPopUp, texts, enabled);
}

void HandleEditWithPopUpSelection(std::int16_t row)
{
    const std::vector<EditWithPicture> selected = selectedPictures();
    if (selected.empty())
        return;
    OpenWithEntries remembered = rememberedApplications();
    std::optional<FSSpec> chosen;
    if (row == 1) {
        FSSpec application;
        // A cancelled or failed choice ends here, before anything is opened or remembered.
        if (NavPickApplication(nullptr, &application, GetStringText(kChooseString)) != noErr)
            return;
        chosen = application;
    }
    const EditWithPlan plan = EditWithLaunches(selected, row, remembered, chosen);
    std::vector<DocumentLaunch> launches;
    for (const EditWithLaunch& launch : plan.launches)
        launches.push_back({ launch.application, launch.document });
    LaunchDocuments(std::move(launches), GetStringText(kLaunchFailedString));
    if (plan.remember) {
        // The entry goes into the copy the row was looked up in. Adding it before the plan was
        // made could shift the entries the row counts.
        AddPostApplicationToList(remembered, *plan.remember);
        WriteOpenWithEntries(DialogSettings(), remembered);
    }
}

} // namespace carbon::v301

#include "carbon/v301/EditWithPopUp.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/DialogRecords.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/OpenWithLaunches.h"
#include "carbon/common/OpenWithPanel.h"
#include "carbon/common/Preferences.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v301/EditWithList.h"
#include "platform/filemanager/FSSpecs.h"

#include <QFileInfo>

namespace carbon::v301 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kLaunchFailedString = 52;
constexpr std::int16_t kChooseString = 78;
constexpr std::int16_t kUnknownString = 79;

bool applicationExists(const FSSpec& application)
{
    const std::optional<QString> path = PathOfFSSpec(application);
    return path && QFileInfo::exists(*path);
}

std::vector<std::int32_t> selectedRows()
{
    std::vector<std::int32_t> rows;
    for (std::int32_t row = GetListFirstSelectionExtended(); row >= 0;
         row = GetListNextSelectionExtended(row))
        rows.push_back(row);
    return rows;
}

std::optional<FSSpec> ownApplication(const DisplayRowFacts& facts)
{
    return facts.applicationFound ? std::optional(facts.application) : std::nullopt;
}

} // namespace

void LoadEditWithApplicationListPopUp(std::int16_t popup)
{
    OpenWithEntries remembered = ReadOpenWithEntries(DialogSettings());
    if (PruneGoneApplications(remembered, applicationExists))
        WriteOpenWithEntries(DialogSettings(), remembered);
    QStringList names;
    for (const OpenWithEntry& entry : remembered)
        names << entry.application.itemName();
    const std::vector<std::int32_t> rows = selectedRows();
    EditWithSelection selection { std::int32_t(rows.size()), std::nullopt };
    if (rows.size() == 1) {
        if (const std::optional<FSSpec> own = ownApplication(Records().facts(rows.front())))
            selection.application = own->itemName();
    }
    const std::vector<EditWithMenuRow> menu = EditWithMenuRows(
        selection, GetStringText(kUnknownString), GetStringText(kChooseString), names);
    MyEmptyPopUp(popup);
    for (std::size_t row = 0; row < menu.size(); ++row) {
        const auto at = std::int32_t(row);
        Host<XTOp::xdInsertRow>(popup, at);
        const QString& title = menu[row].text;
        xd_clst_setrowcoltext(
            popup, at, 0, LocalString::fromQString(title.isEmpty() ? QStringLiteral("-") : title));
        Host<XTOp::xdSetRowEnabled>(popup, at, std::uint8_t(menu[row].enabled ? 1 : 0));
    }
    Host<XTOp::xdSetItemValue>(popup, -1);
}

void HandleEditWithPopUpSelection(std::int32_t row)
{
    std::vector<EditWithPicture> selected;
    for (const std::int32_t display : selectedRows()) {
        const DisplayRowFacts facts = Records().facts(display);
        selected.push_back({ facts.file, facts.fileReached, facts.linkStatus == XT_CARBON_MISSING,
            ownApplication(facts) });
    }
    if (selected.empty())
        return;
    std::optional<FSSpec> chosen;
    if (row == 1) {
        FSSpec application;
        if (NavPickApplication(nullptr, &application, GetStringText(kChooseString)) != noErr)
            return;
        chosen = application;
    }
    OpenWithEntries remembered = ReadOpenWithEntries(DialogSettings());
    const EditWithPlan plan = EditWithLaunches(selected, row, remembered, chosen);
    std::vector<DocumentLaunch> launches;
    for (const EditWithLaunch& launch : plan.launches)
        launches.push_back({ launch.application, launch.document });
    LaunchDocuments(std::move(launches), GetStringText(kLaunchFailedString));
    if (plan.remember) {
        AddPostApplicationToList(remembered, *plan.remember);
        WriteOpenWithEntries(DialogSettings(), remembered);
    }
}

} // namespace carbon::v301

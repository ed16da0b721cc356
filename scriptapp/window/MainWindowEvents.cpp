#include "scriptapp/window/MainWindowEvents.h"

#include "scriptapp/engine/AttributeTexts.h"
#include "scriptapp/engine/DisplayList.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/PictureTable.h"

#include <QStringList>

#include <optional>

namespace scriptapp {
namespace {

// A row number as the script side writes it: decimal digits only.
std::optional<SInt32> rowNumberOf(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace

void HandleLoadControls()
{
    G_CURDLGSETTINGS = G_USERPREFS.settings;
    const SInt32 option = G_CURDLGSETTINGS.customColumnOption();
    if (IsCustomColumnOption(option))
        SetCustomColumnTitle(option);
}

void HandleActivate()
{
    // The re-sort rebuilds the display list and refills the table itself: a refill before it
    // would only be thrown away (the stored sort column always names a column).
    HandleClickOnColumnHeader(GetColumnHeaderItemIDByColumnIndex(G_CURDLGSETTINGS.sortColumn()));
}

void HandleListSelectionChanged(const QString& selectedRows)
{
    CompleteFullListRows();
    const SInt32 rows = DisplayListRowCount();
    for (SInt32 row = 0; row < rows; ++row)
        G_DISPLAYPICLIST.modify(row, [](picinfo& record) { record.selected = 0; });
    for (const QStringView part : QStringView(selectedRows).split(u',')) {
        const std::optional<SInt32> number = rowNumberOf(part);
        if (number && *number >= 1 && *number <= rows)
            G_DISPLAYPICLIST.modify(*number - 1, [](picinfo& record) { record.selected = 1; });
    }
}

} // namespace scriptapp

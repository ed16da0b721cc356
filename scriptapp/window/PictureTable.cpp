/*
 * Fills the picture table from the display list and handles its sorting. A header click stores the
 * sort column in the current settings, rebuilds the sorted display list, then empties and refills
 * the table; the user's click also settles the order and keeps the selection around that same
 * path. Row texts are made in parallel, while the scripts that change the table run one after
 * another on the calling thread.
 */
#include "scriptapp/window/PictureTable.h"

#include "platform/carbon/MacRoman.h"
#include "scriptapp/engine/AttributeTexts.h"
#include "scriptapp/engine/EngineSlices.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/engine/SortKeys.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"
#include "scriptapp/window/WindowScripts.h"

#include <QStringList>

#include <vector>

namespace scriptapp {
namespace {

constexpr std::size_t kRowsPerSlice = 512;

// Scripts number the table's columns from 1: the custom column is the seventh.
constexpr SInt32 kCustomColumnNumber = kCustomColumn + 1;

bool namesAColumn(SInt32 headerItemID)
{
    return headerItemID >= kFirstColumnHeaderItemID
        && headerItemID < kFirstColumnHeaderItemID + kTableColumnCount;
}

QString attributeText(SInt16 attribute, const picinfo& record)
{
    Str255 text;
    GetPictureAttributeString(attribute, record, text);
    return MacRomanToQString(PascalBytes(text));
}

QuotedList rowText(const picinfo& record)
{
    // The option is used as an index with no check, so it must be in range before any row is made.
    const SInt16 custom
        = kCustomColumnOptions[std::size_t(G_CURDLGSETTINGS.customColumnOption())].attribute;
    // The position in this array is the table column: the custom attribute sits at index 6, the
    // column that scripts call 7.
    const SInt16 columns[kTableColumnCount] = { kAttributePage, kAttributeName, kAttributeSize,
        kAttributeFormat, kAttributeColorSpace, kAttributeResolution, custom, kAttributeStatus };
    QStringList texts;
    texts.reserve(kTableColumnCount);
    for (const SInt16 attribute : columns)
        texts.append(attributeText(attribute, record));
    return QuotedList(texts);
}

} // namespace

SInt32 GetColumnIndexByColumnHeaderItemID(SInt32 headerItemID)
{
    // Has no range check of its own; both click handlers test the id with namesAColumn first. 506
    // gives 2.
    return headerItemID - kFirstColumnHeaderItemID;
}

SInt32 GetColumnHeaderItemIDByColumnIndex(SInt32 columnIndex)
{
    if (columnIndex >= 0 && columnIndex < kTableColumnCount)
        return kFirstColumnHeaderItemID + columnIndex;
    return columnIndex;
}

void FillWapList()
{
    // With the bit clear nothing is added, so a forced rebuild leaves the table empty.
    if (!ExtendedSelection())
        return;
    CompleteFullListRows();
    // Sized in full beforehand so that each slice writes only its own elements, with no lock and
    // no reallocation under another thread.
    const std::size_t rows = std::size_t(DisplayListRowCount());
    // Each row's script is made on several threads first; only running them keeps to this one.
    std::vector<QString> setRowScripts(rows);
    RunInSlices(rows, kRowsPerSlice, [&](std::size_t begin, std::size_t end) {
        for (std::size_t row = begin; row < end; ++row)
            setRowScripts[row] = SetListRowTextScript(kMainWindow, kPictureList, SInt32(row + 1),
                rowText(G_DISPLAYPICLIST.record(SInt32(row))));
    });
    const QString addRowScript = AddListRowScript(kMainWindow, kPictureList);
    for (const QString& setRowScript : setRowScripts) {
        // The text script addresses its row by number, so the row must be added first. The numbers
        // match only if the table was empty at the start, which ForceRebuildOfWapList sees to.
        SimpleRunAppleScript(addRowScript);
        SimpleRunAppleScript(setRowScript);
    }
}

void ForceRebuildOfWapList()
{
    DeleteAllListRows(kPictureList, kMainWindow);
    FillWapList();
}

void ForceWapListRedraw()
{
    ForceRebuildOfWapList();
}

void HandleClickOnColumnHeader(SInt32 headerItemID)
{
    // Another id would sort by keys no column makes.
    if (!namesAColumn(headerItemID))
        return;
    // Stored before the build, which is passed no column of its own.
    G_CURDLGSETTINGS.setSortColumn(GetColumnIndexByColumnHeaderItemID(headerItemID));
    BuildSortedDisplayPictureList();
    ForceRebuildOfWapList();
}

void UserAction_HandleClickOnColumnHeader(SInt32 headerItemID)
{
    if (!namesAColumn(headerItemID))
        return;
    const SInt32 column = GetColumnIndexByColumnHeaderItemID(headerItemID);
    // Compared before the new column is stored, or every click would look like a repeat. With
    // column 2 ascending, a click on 506 makes it descending, while 504 moves to column 0 and
    // leaves it ascending.
    if (column == G_CURDLGSETTINGS.sortColumn())
        G_CURDLGSETTINGS.setSortOrder(
            G_CURDLGSETTINGS.sortOrder() == kSortAscending ? kSortDescending : kSortAscending);
    G_CURDLGSETTINGS.setSortColumn(column);

    // The whole rebuild runs inside the wrapper because deleting the rows would lose the table's
    // selection.
    KeepingTheSelection([headerItemID] { HandleClickOnColumnHeader(headerItemID); });
}

void SetCustomColumnTitle(SInt32 option)
{
    // Indexes the titles unchecked: callers test the option with IsCustomColumnOption first.
    SetListColumnHeaderTitle(kPictureList, kMainWindow, kCustomColumnNumber,
        QString::fromLatin1(kCustomColumnOptions[std::size_t(option)].title));
}

void HandleCustomColumnPopUpSelection(SInt32 option)
{
    if (!IsCustomColumnOption(option))
        return;
    G_CURDLGSETTINGS.setCustomColumnOption(option);
    SetCustomColumnTitle(option);
    // Goes through the header path even when another column is the sort key, because each row's
    // custom text has to be made again.
    HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
}

} // namespace scriptapp

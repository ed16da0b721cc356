/*
 * Picks the full-list rows that pass the settings' filters, stores their records as the display
 * list, and counts the records that link a given file. Rows are chosen first, as indexes into the
 * full list, and looked up as records in a second step, so a caller can have the rows alone.
 * Building the list and both questions about a file complete a pending load before they read the
 * lists.
 */
#include "scriptapp/engine/DisplayList.h"

#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

namespace scriptapp {
namespace {

std::string_view pathOf(const picinfo& record)
{
    // The length is bounded by the field, so bytes without a terminator are not read past it. The
    // view points into the record and holds only while the record stays in place.
    return std::string_view(record.posixPath, strnlen(record.posixPath, kPathFieldSize));
}

bool linksAFile(const picinfo& record)
{
    return record.cells[kCellLinksAFile].value != 0;
}

// Counts the records of the list's first rows that link the record's file, up to limit.
SInt32 countLinking(const PictureList& list, SInt32 rows, const picinfo& record, SInt32 limit,
    bool (*links)(const picinfo&))
{
    const std::string_view path = pathOf(record);
    SInt32 found = 0;
    if (path.empty())
        return found;
    for (SInt32 row = 0; row < rows && found < limit; ++row) {
        const picinfo& held = list.record(row);
        if (links(held) && pathOf(held) == path)
            ++found;
    }
    return found;
}

} // namespace

std::vector<SInt32> DisplayedFullListRows()
{
    CompleteFullListRows();
    return DisplayedFullListRowsBeforeTheFiles();
}

std::vector<SInt32> DisplayedFullListRowsBeforeTheFiles()
{
    const bool showMasterPages = G_CURDLGSETTINGS.hasFlag(kShowMasterPagesBit);
    const bool showDuplicates = G_CURDLGSETTINGS.hasFlag(kShowDuplicatesBit);
    // The files of the display records so far: the paths live in the full list's records.
    std::unordered_set<std::string_view> shown;
    std::vector<SInt32> shownRows;
    // Looking at no more rows than the display list can hold keeps the chosen rows within its
    // capacity.
    const SInt32 rows = std::min(FullListRowCount(), G_DISPLAYPICLIST.capacity());
    for (SInt32 row = 0; row < rows; ++row) {
        const picinfo& record = G_FULLPICLIST.record(row);
        if (!showMasterPages && record.masterPage == 1)
            continue;
        const std::string_view path = pathOf(record);
        const bool links = linksAFile(record) && !path.empty();
        // Only a record whose value is 1 is dropped, while any non-zero value marks its path as
        // shown. With duplicates off, rows of one file with the values 1, 2, 1 give rows 0 and 1.
        if (!showDuplicates && record.cells[kCellLinksAFile].value == 1 && links
            && shown.contains(path))
            continue;
        shownRows.push_back(row);
        if (links)
            shown.insert(path);
    }
    return shownRows;
}

void StoreDisplayPictureList(const std::vector<SInt32>& fullListRows)
{
    const auto count = SInt32(fullListRows.size());
    G_DISPLAYPICLIST.storeAll(count, [&](SInt32 at) -> const picinfo& {
        return G_FULLPICLIST.record(fullListRows[std::size_t(at)]);
    });
    G_DISPLAYPICCOUNT = count;
}

void BuildDisplayPictureList()
{
    StoreDisplayPictureList(DisplayedFullListRows());
}

bool FileExistsInDisplayPictureList(const picinfo& record)
{
    CompleteFullListRows();
    return countLinking(G_DISPLAYPICLIST, DisplayListRowCount(), record, 1, linksAFile) > 0;
}

bool PictureHasOccurrences(const picinfo& record)
{
    CompleteFullListRows();
    // Counting stops at the second match, which already settles the answer; a record that is
    // itself in the list is one of the two.
    return countLinking(G_FULLPICLIST, FullListRowCount(), record, 2, [](const picinfo& held) {
        return held.cells[kCellLinksAFile].value == 1;
    }) > 1;
}

} // namespace scriptapp

/*
 * Adapts the Qt header to the list's own column ids, sort orders and widths. Clicks and resizes
 * arrive as header signals and leave as the class's signals, while a flag keeps widths set by the
 * program from being reported as the user's.
 */
#include "browser/views/ListHeader.h"

#include "browser/core/ListRoutines.h"
#include "browser/core/Sorting.h"

#include <utility>

ListHeader::ListHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(8);
    setSortIndicatorShown(true);
    setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
        emit headerItemClicked(GetColumnHeaderItemIDByColumnIndex(section));
    });
    // Hiding or resizing a section from applyColumnWidths also lands here, during the call.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        if (!applyingWidths_)
            emit columnResized();
    });
}

void ListHeader::showSortIndicator(qint64 column, qint64 sortOrder)
{
    setSortIndicator(
        int(column), sortOrder == kSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ListHeader::applyColumnWidths(const ListColumnWidths& widths)
{
    // The previous value is put back at the end, so a nested call does not clear the flag while
    // the outer one is still applying widths.
    const bool wasApplying = std::exchange(applyingWidths_, true);
    for (int column = 0; column < int(kListColumnCount); ++column) {
        const qint64 width = widths[std::size_t(column)];
        setSectionHidden(column, width <= 0);
        if (width > 0)
            resizeSection(column, int(width));
    }
    applyingWidths_ = wasApplying;
}

ListColumnWidths ListHeader::columnWidths() const
{
    ListColumnWidths widths {};
    for (int column = 0; column < int(kListColumnCount); ++column)
        widths[std::size_t(column)] = isSectionHidden(column) ? 0 : sectionSize(column);
    return widths;
}

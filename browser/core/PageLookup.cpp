/*
 * Builds a hash from graphic id to page key once, in the constructor, and answers lookups from
 * that hash alone. Document pages are read first, then spreads, then master spreads, and both the
 * one-graphic path and the full walk keep that precedence. The tables themselves are not kept, so
 * a later change to them does not show in a lookup.
 */
#include "browser/core/PageLookup.h"

namespace {

// A key once stored stays: earlier tables and earlier entries win. The entries of one place
// come together (a page's graphics), and share its key, text included.
template <typename Entry, typename SamePlace, typename KeyOf>
void addKeys(
    QHash<qint64, PageKey>& keys, const PageTable<Entry>& table, SamePlace samePlace, KeyOf keyOf)
{
    // The last entry stored, not the last one seen: skipped entries leave both it and its key
    // alone.
    const Entry* last = nullptr;
    PageKey key;
    for (const Entry& entry : table) {
        if (keys.contains(entry.graphicID))
            continue;
        // For three new graphics in a row on page 5, keyOf runs for the first only; the other two
        // get copies of its key, which share the QString data.
        if (!last || !samePlace(*last, entry))
            key = keyOf(entry);
        last = &entry;
        keys.insert(entry.graphicID, key);
    }
}

} // namespace

PageLookup::PageLookup(const PageTable<PageInfoRec>& pages, const PageTable<SpreadInfoRec>& spreads,
    const PageTable<MasterSpreadInfoRec>& masterSpreads, std::optional<qint64> onlyGraphic)
{
    // One graphic: its first entry in each table, without walking them.
    if (onlyGraphic) {
        if (const PageInfoRec* page = pages.firstFor(*onlyGraphic))
            keys_.insert(*onlyGraphic,
                DocumentPageKey(page->pagePosition, page->sectionPrefix, page->pageName));
        else if (const SpreadInfoRec* spread = spreads.firstFor(*onlyGraphic))
            keys_.insert(*onlyGraphic, PasteboardPageKey(spread->firstPageNumber));
        else if (const MasterSpreadInfoRec* master = masterSpreads.firstFor(*onlyGraphic))
            keys_.insert(
                *onlyGraphic, MasterSpreadPageKey(master->masterPosition, master->masterName));
        return;
    }
    // An upper bound, as a graphic found in several tables or entries takes one key; it keeps the
    // hash from growing step by step.
    keys_.reserve(pages.size() + spreads.size() + masterSpreads.size());
    addKeys(
        keys_, pages,
        [](const PageInfoRec& a, const PageInfoRec& b) {
            return a.pagePosition == b.pagePosition && a.sectionPrefix == b.sectionPrefix
                && a.pageName == b.pageName;
        },
        [](const PageInfoRec& page) {
            return DocumentPageKey(page.pagePosition, page.sectionPrefix, page.pageName);
        });
    addKeys(
        keys_, spreads,
        [](const SpreadInfoRec& a, const SpreadInfoRec& b) {
            return a.firstPageNumber == b.firstPageNumber;
        },
        [](const SpreadInfoRec& spread) { return PasteboardPageKey(spread.firstPageNumber); });
    addKeys(
        keys_, masterSpreads,
        [](const MasterSpreadInfoRec& a, const MasterSpreadInfoRec& b) {
            return a.masterPosition == b.masterPosition && a.masterName == b.masterName;
        },
        [](const MasterSpreadInfoRec& master) {
            return MasterSpreadPageKey(master.masterPosition, master.masterName);
        });
}

PageKey PageLookup::pageKeyForGraphic(qint64 graphicID) const
{
    return keys_.value(graphicID);
}

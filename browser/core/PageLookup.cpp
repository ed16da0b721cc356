#include "browser/core/PageLookup.h"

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
    const auto wanted = [&](qint64 graphicID) { return !keys_.contains(graphicID); };
    keys_.reserve(pages.size() + spreads.size() + masterSpreads.size());
    // A key once stored stays: earlier tables and earlier entries win.
    for (const PageInfoRec& page : pages) {
        if (wanted(page.graphicID))
            keys_.insert(page.graphicID,
                DocumentPageKey(page.pagePosition, page.sectionPrefix, page.pageName));
    }
    for (const SpreadInfoRec& spread : spreads) {
        if (wanted(spread.graphicID))
            keys_.insert(spread.graphicID, PasteboardPageKey(spread.firstPageNumber));
    }
    for (const MasterSpreadInfoRec& master : masterSpreads) {
        if (wanted(master.graphicID))
            keys_.insert(
                master.graphicID, MasterSpreadPageKey(master.masterPosition, master.masterName));
    }
}

PageKey PageLookup::pageKeyForGraphic(qint64 graphicID) const
{
    return keys_.value(graphicID);
}

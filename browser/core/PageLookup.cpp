#include "browser/core/PageLookup.h"

PageLookup::PageLookup(const PageTable<PageInfoRec>& pages, const PageTable<SpreadInfoRec>& spreads,
    const PageTable<MasterSpreadInfoRec>& masterSpreads, std::optional<qint64> onlyGraphic)
{
    const auto wanted = [&](qint64 graphicID) {
        return (!onlyGraphic || graphicID == *onlyGraphic) && !keys_.contains(graphicID);
    };
    if (!onlyGraphic)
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

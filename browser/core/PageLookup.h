#pragma once

// The page key of each graphic, from the three page tables the document load stores: a
// document page first, then the pasteboard of a spread, then a master spread. Within a table
// the first entry for a graphic wins. Built once per scan and indexed by graphic id, so a
// scan of many graphics does not search the tables once per graphic.

#include "browser/core/PageTables.h"
#include "browser/core/PictureRecordTexts.h"

#include <QHash>

#include <optional>

class PageLookup {
public:
    // With onlyGraphic, only that graphic's key is kept: the scan of one picture.
    PageLookup(const PageTable<PageInfoRec>& pages, const PageTable<SpreadInfoRec>& spreads,
        const PageTable<MasterSpreadInfoRec>& masterSpreads,
        std::optional<qint64> onlyGraphic = std::nullopt);

    // "On no page" (number 0, empty text) for a graphic no table holds.
    PageKey pageKeyForGraphic(qint64 graphicID) const;

private:
    QHash<qint64, PageKey> keys_;
};

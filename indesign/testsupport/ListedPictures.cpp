/*
 * Looks a record up by id in the full list, and sets selection flags directly in the display list.
 */
#include "indesign/testsupport/ListedPictures.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"

#include <algorithm>

namespace e2e {

picinfo listedRecord(qint64 id)
{
    picinfo record;
    if (!GetPictureRowDataFromFullList(GetIndexInFullPictureListByPictureID(id), &record))
        record.pictureID = -1;
    return record;
}

void selectListed(const std::vector<qint64>& ids, const BrowserActions& actions)
{
    for (qint64 i = 0; i < G_DISPLAYPICCOUNT; ++i) {
        picinfo& record = G_DISPLAYPICLIST[std::size_t(i)];
        // Assigning the result, not just setting it, also deselects records whose ids are absent.
        record.selected = std::find(ids.begin(), ids.end(), record.pictureID) != ids.end();
    }
    // Told once, after all flags are final.
    actions.list.selectionFlagsChanged();
}

} // namespace e2e

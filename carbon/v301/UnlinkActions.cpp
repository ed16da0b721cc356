/*
 * Unlinks pictures by display row: each action reads the row's record, changes the box through the
 * host and marks the row, and the batch function refreshes the marked rows at the end.
 */
#include "carbon/v301/UnlinkActions.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/PictureLists.h"
#include "carbon/v301/PictureFileRelink.h"
#include "carbon/v301/PictureScan.h"
#include "carbon/v5/PictureRecord.h"

namespace carbon::v301 {

namespace {

using v5::picinfo;
using xtkit::XTOp;

XTError reported(XTError error)
{
    if (error != XT_NOERR)
        Host<XTOp::errorReport>(std::int16_t(error));
    return error;
}

} // namespace

XTError UnlinkPictureToName(std::int32_t row)
{
    picinfo picture;
    GetPictureRowDataFromDisplayList(row, picture);
    const QString name = picture[v5::kName].text.toQString();
    // Without a name there is nothing to link to, so the row is neither changed nor marked and the
    // call counts as a success.
    if (picture[v5::kDiskFile].value[0] == v5::kNoDiskFile || name.isEmpty())
        return XT_NOERR;
    FSSpec nameOnly;
    SetFSSpecName(nameOnly, name, 0);
    const XTError result = ReLinkPictureWithNewPath(picture.header.boxID, nameOnly);
    // Marked even when the relink failed.
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    return result;
}

XTError ConvertPictureToNoDiskFile(std::int32_t row)
{
    picinfo picture;
    GetPictureRowDataFromDisplayList(row, picture);
    const XTError result = Host<XTOp::pictureRemoveFileRecord32>(picture.header.boxID);
    SetRefreshRowFlagInDisplayList<picinfo>(row);
    return reported(result);
}

void UnlinkPictures(const QList<std::int32_t>& rows, std::int16_t answer)
{
    // A cancelled dialog answers 0 and ends here, before any refresh.
    if (answer != 1 && answer != 2)
        return;
    for (const std::int32_t row : rows) {
        if (answer == 1)
            UnlinkPictureToName(row);
        else
            ConvertPictureToNoDiskFile(row);
    }
    // One refresh after the loop serves all the rows marked in it.
    RefreshMarkedRowsDataInFullList();
}

} // namespace carbon::v301

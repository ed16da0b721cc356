/*
 * Renames a picture's disk file and brings the boxes that use it along. HandleRenamePicture
 * refuses a bad name, gathers the box ids of the full-list rows with the same file path, and hands
 * them to RenameFileAndRelink as one job. The outcome is then read twice: its status gives the
 * result, its relinked flag says whether the main list needs refreshing.
 */
#include "carbon/v5/InPlaceRename.h"

#include "browser/tools/rename/BatchRename.h"
#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/ListColumns.h"
#include "carbon/common/ListViews.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/PictureLists.h"
#include "carbon/v5/RenameHostForm.h"
#include "carbon/v5/RenamePictures.h"
#include "carbon/v5/StatusRecheck.h"
#include "platform/appkit/AlertService.h"
#include "platform/carbon/ErrnoResults.h"
#include "platform/filemanager/FileNames.h"

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr XTError kNotRelinkedErr = -2;

} // namespace

bool IsInPlaceNameAcceptable(const QString& name)
{
    return !name.contains(u':')
        && filemanager::checkFileName(name) == filemanager::FileNameProblem::none;
}

XTError HandleRenamePicture(const picinfo& record, const LocalString& newName)
{
    const QString name = newName.toQString();
    if (!IsInPlaceNameAcceptable(name)) {
        appkit::alertService().beep();
        return XT_NOERR;
    }
    const RenamePicture picture = RenamePictureOf(record, false);
    // No disk file, no path or an unchanged name returns XT_NOERR, as a refused name does, so zero
    // alone does not prove that a rename took place.
    if (picture.hasDiskFile != 1 || picture.posixPath.isEmpty() || name == picture.name)
        return XT_NOERR;

    RenameFileJob job { 0, picture.posixPath, name, {} };
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    // One file can sit in several boxes; a row left out here would still link the old name.
    for (std::int32_t row = 0; row < full.count(); ++row) {
        const RenamePicture other = RenamePictureOf(full[row], false);
        if (other.hasDiskFile == 1 && other.posixPath == picture.posixPath)
            job.pictureIDs.push_back(full[row].header.boxID);
    }
    XTensionRenameHost host;
    const RenameFileOutcome outcome
        = RenameFileAndRelink(XTensionRenameHost::currentDocument(), job, host, true);
    XTError result = XT_NOERR;
    if (outcome.status != RenameStatus::RenamedSuccessfully) {
        // A positive code is an errno and is mapped to a Mac result; zero or less becomes -2.
        result = outcome.errorCode > 0 ? XTError(MacResultFromErrno(int(outcome.errorCode)))
                                       : kNotRelinkedErr;
        // The host showed its own errors of the relinks.
        if (!outcome.relinked)
            Host<XTOp::errorReport>(std::int16_t(result));
    }
    if (outcome.relinked) {
        const CurrentDialog main(g_orvelladlgid);
        RefreshMarkedRowsDataInFullList();
        HandleClickOnColumnHeader(
            GetColumnHeaderItemIDByColumnIndex(std::int16_t(Setting(PrefItem::sortColumn))));
    }
    return result;
}

} // namespace carbon::v5

/*
 * Walks the full picture list and relinks or re-imports the rows that show a given file. The forms
 * taking a path or a reference only wrap these in callbacks and end in the form that takes two
 * callbacks, which holds the relink loop. There a matching row is relinked, marked for refresh,
 * then re-imported and reset as the flags ask. Re-importing alone has its own loop, which matches
 * by modification date and file identity instead of a path.
 */
#include "carbon/v5/Occurrences.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/CurrentDialog.h"
#include "carbon/common/HostRelinks.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/ProgressBar.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v5/PictureRecord.h"

#include <sys/stat.h>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kProgressBar = 4;
constexpr std::int16_t kStatusText = 206;

// The same item: the same path, or the same device and inode (another path to it).
bool SameFile(const FSRef& first, const FSRef& second)
{
    // Two empty paths would otherwise compare equal and match unrelated rows.
    if (first.path.empty() || second.path.empty())
        return false;
    if (first.path == second.path)
        return true;
    struct stat a { };
    struct stat b { };
    // stat follows symbolic links, so a link and its target match. Inode numbers are unique only
    // within a device, hence both comparisons; a failed stat means no match.
    return ::stat(first.path.c_str(), &a) == 0 && ::stat(second.path.c_str(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void ShowStatus(const QString& text)
{
    const CurrentDialog main(g_orvelladlgid);
    SetStaticControlText(kStatusText, text);
    if (!text.isEmpty()) {
        Enable1Control(kStatusText);
        Host<XTOp::xdDrawItem>(kStatusText);
    }
}

void EndProgress()
{
    HideProgressBar(kProgressBar);
    ShowStatus(QString());
}

} // namespace

void ChangePathsOfAllPictureOccurrencies(
    QXStringRef oldPath, FSRef reference, bool progress, bool retain, bool reimport)
{
    ChangePathsOfMatchingOccurrencies(
        [oldPath](const picinfo& record) {
            return record[kPath].state != kCellNotApplicable
                && QXStringsAreEqual(record.pathReference.get(), oldPath);
        },
        reference, progress, retain, reimport);
}

void ChangePathsOfMatchingOccurrencies(const std::function<bool(const picinfo&)>& sameFile,
    FSRef reference, bool progress, bool retain, bool reimport)
{
    // Capturing the parameter by reference works because the walk calls the function before this
    // call returns and does not keep it.
    ChangePathsOfMatchingOccurrencies(
        sameFile, [&reference](boxid32 box) { return ReLinkPictureWithNewPath(box, reference); },
        progress, retain, reimport);
}

void ChangePathsOfMatchingOccurrencies(const std::function<bool(const picinfo&)>& sameFile,
    const std::function<XTError(boxid32)>& relink, bool progress, bool retain, bool reimport)
{
    if (progress) {
        EnableProgressBar(kProgressBar);
        ShowStatus(QStringLiteral("Updating occurrences..."));
    }
    const std::int32_t count = PicLists<picinfo>().full.count();
    for (std::int32_t row = 0; row < count; ++row) {
        // Cancelling stops before this row is touched, and rows already relinked stay so. The
        // break still reaches EndProgress below.
        if (progress && UpdateProgressBar(kProgressBar, count, row + 1))
            break;
        picinfo record;
        GetPictureRowDataFromFullList(row, record);
        if (record[kDiskFile].value[0] != kFileReached || !sameFile(record))
            continue;
        const boxid32 box = record.header.boxID;
        // The result is not looked at: after a failed relink the row is still marked, and
        // re-imported or reset if asked for.
        relink(box);
        SetRefreshRowFlagInFullList<picinfo>(row);
        if (reimport)
            MyReimportPic(box, 0);
        if (!retain) {
            if (const XTError written = ResetBoxPlacement(box); written != XT_NOERR) {
                Host<XTOp::errorReport>(std::int16_t(written));
                break;
            }
        }
    }
    if (progress)
        EndProgress();
}

void ReimportAllPictureOccurrencies(const picinfo& record)
{
    const PictureList<picinfo>& full = PicLists<picinfo>().full;
    for (std::int32_t row = 0; row < full.count(); ++row) {
        const picinfo& other = full[row];
        // The stored cells are compared first, so SameFile, which may call stat twice, runs only
        // for reached files with an equal date. Both halves of the date must match.
        if (other[kDiskFile].value[0] != kFileReached
            || other[kModified].value[0] != record[kModified].value[0]
            || other[kModified].value[1] != record[kModified].value[1]
            || !SameFile(other.fileReference, record.fileReference))
            continue;
        MyReimportPic(other.header.boxID, 0);
        SetRefreshRowFlagInFullList<picinfo>(row);
    }
}

} // namespace carbon::v5

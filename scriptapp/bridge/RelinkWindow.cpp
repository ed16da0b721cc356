/*
 * Relinks the picture selected in the table to the match selected in the search, and fills the
 * window that asks for it. Every entry point looks both up again through subject(); loading and
 * relinking do nothing unless both exist. The accepted options live in g_retainattributes and
 * g_replaceall between calls, so they have to be stored before the relink, which reads
 * g_replaceall.
 */
#include "scriptapp/bridge/RelinkWindow.h"

#include "browser/files/FileManagerRoutines.h"
#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/FileNames.h"
#include "scriptapp/bridge/LinkPrimitives.h"
#include "scriptapp/bridge/PictureReload.h"
#include "scriptapp/bridge/Relinks.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/ListSelection.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/search/FindTable.h"
#include "scriptapp/window/ListViewRoutines.h"
#include "scriptapp/window/PictureTable.h"
#include "scriptapp/window/WindowOperations.h"

#include <QFile>

namespace scriptapp {
namespace {

struct RelinkSubject {
    SInt32 row;
    picinfo record;
    const findinfo* match;
};

std::optional<RelinkSubject> subject()
{
    SInt32 row = -1;
    GetListFirstSelectionExtended(row);
    const findinfo* match = SelectedFindMatch();
    if (row < 0 || !match)
        return std::nullopt;
    return RelinkSubject { row, G_DISPLAYPICLIST.record(row), match };
}

bool linksAFile(const picinfo& record)
{
    return record.cells[kCellLinksAFile].value == 1;
}

void relink(const RelinkSubject& s)
{
    // Copied before anything fires, so the later steps do not depend on the match pointer while
    // the lists are refreshed.
    const QString target = s.match->path;
    const SInt32 status = SInt32(s.record.cells[kCellStatus].value);
    ReLinkPictureWithNewPath(s.record, target);
    SetRefreshRowFlagInDisplayList(s.row);
    if (status != kStatusMissing && status != kStatusEmbedded) {
        // The script side may have given the picture a new id during the relink.
        const picinfo now = G_DISPLAYPICLIST.record(s.row);
        MyReimportPic(now.masterPage, now.firstKeyID, now.secondKeyID);
    }
    // s.record is a copy from before the relink, so it still gives the old path and status after
    // the row is read again.
    const QString oldPath = QString::fromUtf8(s.record.posixPath);
    RefreshMarkedRowsDataInFullList();
    // Tested only after the refresh, as the reread row is what shows the result. A failure ends
    // here, with the other occurrences still on the old file.
    if (!RelinkTook(G_DISPLAYPICLIST.record(s.row), target)) {
        ReportRelinkNotTaken(s.record);
        return;
    }
    // Occurrences are found by equal paths, so an empty old path would match every file-linking
    // record whose path is empty.
    if (g_replaceall && linksAFile(s.record) && !oldPath.isEmpty()) {
        ChangePathsOfAllPictureOccurrencies(oldPath, target);
        RefreshMarkedRowsDataInFullList();
    }
    CheckForMissingPicturesInSameFolder(filemanager::folderOfPath(target));
    RefreshMarkedRowsDataInFullList();
    HandleClickOnColumnHeader(kFirstColumnHeaderItemID + G_CURDLGSETTINGS.sortColumn());
}

} // namespace

void HandleRelinkLoadControls()
{
    const std::optional<RelinkSubject> s = subject();
    if (!s)
        return;
    // The window's scripts quote every text: a file named to break out stays a name.
    SetTextField(kRelinkOldName, kRelinkWindow,
        MacRomanToQString(PascalBytes(s->record.cells[kCellName].text)));
    SetTextField(kRelinkNewName, kRelinkWindow, s->match->displayName);
    if (!linksAFile(s->record))
        Disable1Control(kRelinkReplaceAll, kRelinkWindow);
    else if (g_replaceall)
        SetCheckButtonState(kRelinkReplaceAll, kRelinkWindow, 1);
    if (g_retainattributes)
        SetCheckButtonState(kRelinkRetain, kRelinkWindow, 1);
    const FSRef match { QFile::encodeName(s->match->path).toStdString() };
    if (FileIsPicture(match)) {
        Hide1Control(kRelinkWarning, kRelinkWindow);
    } else {
        Enable1Control(kRelinkWarning, kRelinkWindow);
    }
}

void SetRelinkGlobals(SInt32 retain, SInt32 replaceAll)
{
    g_retainattributes = retain == 1;
    const std::optional<RelinkSubject> s = subject();
    // The box is disabled for a picture that links no file, so its value is then no choice of the
    // user's and the stored option stays.
    if (s && linksAFile(s->record))
        g_replaceall = replaceAll == 1;
}

void HandleRelinkPicture()
{
    const std::optional<RelinkSubject> s = subject();
    if (s)
        KeepingTheSelection([&] { relink(*s); });
}

} // namespace scriptapp

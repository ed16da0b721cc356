/*
 * Passes relinks to the script side through one shared record, G_PICINFO_FROMCTOAPPLESCRIPT, which
 * has to be complete before the trigger fires. The routine for all occurrences sends each matching
 * full-list record through the single relink and marks its row. Neither reads anything back: the
 * caller refreshes the marked rows and then judges the reread record with RelinkTook.
 */
#include "scriptapp/bridge/Relinks.h"

#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "platform/filemanager/HFSPath.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/PictureLists.h"
#include "scriptapp/window/Triggers.h"
#include "scriptapp/window/WindowOperations.h"

#include <cstring>

namespace scriptapp {

OSErr ReLinkPictureWithNewPath(const picinfo& record, const QString& newPath)
{
    G_PICINFO_FROMCTOAPPLESCRIPT.masterPage = record.masterPage;
    G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID = record.firstKeyID;
    G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID = record.secondKeyID;
    const std::optional<QString> hfsPath = HFSPathFromPOSIXPath(newPath);
    const QByteArray bytes = hfsPath ? hfsPath->toUtf8() : QByteArray();
    // A path that fills the field is refused too, because the ending zero needs a byte: a field of
    // N bytes takes at most N - 1.
    if (!hfsPath || bytes.size() >= qsizetype(sizeof G_PICINFO_FROMCTOAPPLESCRIPT.newPath)) {
        NoteAlert(QStringLiteral("Cannot relink this picture:"),
            MacRomanToQString(PascalBytes(record.cells[kCellName].text)));
        return bdNamErr;
    }
    std::memcpy(
        G_PICINFO_FROMCTOAPPLESCRIPT.newPath, bytes.constData(), std::size_t(bytes.size()) + 1);
    FireTrigger(Trigger::Relink);
    return noErr;
}

void ChangePathsOfAllPictureOccurrencies(const QString& oldPath, const QString& newPath)
{
    EnableProgressBar();
    const SInt32 rows = FullListRowCount();
    for (SInt32 row = 0; row < rows; ++row) {
        // Asked before the row is handled, so a cancel leaves this row and the later ones alone,
        // while the earlier ones stay relinked.
        if (UpdateProgressBar(rows, row + 1))
            break;
        const picinfo record = G_FULLPICLIST.record(row);
        if (record.cells[kCellLinksAFile].value != 1
            || QString::fromUtf8(record.posixPath) != oldPath)
            continue;
        ReLinkPictureWithNewPath(record, newPath);
        SetRefreshRowFlagInFullList(row);
    }
    HideProgressBar();
}

bool RelinkTook(const picinfo& reread, const QString& target)
{
    return QString::fromUtf8(reread.posixPath) == target
        && SInt32(reread.cells[kCellStatus].value) != kStatusMissing;
}

void ReportRelinkNotTaken(const picinfo& record)
{
    NoteAlert(QStringLiteral("InDesign did not relink the picture."),
        MacRomanToQString(PascalBytes(record.cells[kCellName].text)));
}

} // namespace scriptapp

/*
 * Sets up and runs the open panel in which a picture file is picked, and carries the relink
 * options both ways. The stored options set the check boxes at first, and a confirmed choice
 * writes the boxes back, so they serve as the next panel's defaults. Boxes are read back by
 * position, so their order in the request and the indexes used afterwards must agree.
 */
#include "scriptapp/bridge/PictureChooser.h"

#include "browser/files/FileManagerRoutines.h"
#include "platform/carbon/MacRoman.h"
#include "platform/carbon/PascalString.h"
#include "scriptapp/engine/EngineAlerts.h"
#include "scriptapp/engine/EngineState.h"

#include <QFile>
#include <QFileInfo>

namespace scriptapp {
namespace {

constexpr qsizetype kTextLimit = 255;

bool linksAFile(const picinfo& record)
{
    return record.cells[kCellLinksAFile].value == 1;
}

// Folders are the panel's; a file is shown when it is a picture or cannot be read.
bool showsFile(const QString& path)
{
    const QFileInfo info(path);
    // Readability is tested first, so FileIsPicture is asked only about files that can be read.
    return !info.isReadable() || FileIsPicture(FSRef { QFile::encodeName(path).toStdString() });
}

} // namespace

appkit::PanelRequest PictureChooserRequest(
    SInt16 mode, const picinfo& record, std::vector<appkit::PanelCheckBox>& boxes)
{
    const QString name = MacRomanToQString(PascalBytes(record.cells[kCellName].text));
    appkit::PanelRequest request;
    request.kind = appkit::PanelRequest::Kind::OpenFile;
    request.chooser = QStringLiteral("picture");
    request.fileFilter = showsFile;
    request.showAllFilesTitle = QStringLiteral("Show all files");
    if (mode == kLocatePicture) {
        request.message = (QStringLiteral("Locate missing picture '") + name + QStringLiteral("':"))
                              .left(kTextLimit);
        request.actionButton = QStringLiteral("Link");
        boxes = { { QStringLiteral("Update all picture occurrences"), g_replaceall, true } };
        request.accessoryHeight = 30;
    } else {
        request.message
            = (QStringLiteral("Replace '") + name + QStringLiteral("':")).left(kTextLimit);
        request.actionButton = QStringLiteral("Replace");
        // A picture that links no file has no other occurrences to find, so its second box starts
        // off whatever g_replaceall says.
        boxes
            = { { QStringLiteral("Retain previous picture attributes"), g_retainattributes, true },
                  { QStringLiteral("Replace all picture occurrences"),
                      g_replaceall && linksAFile(record), linksAFile(record) } };
        request.accessoryHeight = 60;
    }
    // Only the address is kept: the caller's vector must outlive the panel, which leaves the
    // answers in it.
    request.checkBoxes = &boxes;
    return request;
}

OSErr NavGetPicture(SInt16 mode, const picinfo& record, QString& chosen)
{
    std::vector<appkit::PanelCheckBox> boxes;
    const QStringList paths = RunEnginePanel(PictureChooserRequest(mode, record, boxes));
    // A cancel returns before the options and the chosen path are touched.
    if (paths.isEmpty())
        return userCanceledErr;
    if (mode == kLocatePicture) {
        g_replaceall = boxes[0].checked;
    } else {
        g_retainattributes = boxes[0].checked;
        // For a picture without a file the box was forced off; storing that would clear the user's
        // g_replaceall for later pictures.
        if (linksAFile(record))
            g_replaceall = boxes[1].checked;
    }
    chosen = paths.first();
    return noErr;
}

} // namespace scriptapp

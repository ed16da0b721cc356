/*
 * Thin helpers over Qt widgets and the platform layer: each call takes its arguments, does one job
 * and returns, and the class keeps no state between calls. The path questions go to QFileInfo or a
 * platform function and turn a missing result into a plain fallback value. The sizing helpers work
 * from a widget's current geometry or size hint and ignore a null widget. The choosers all end in
 * chooseOne, so a cancelled panel looks the same to callers whichever of them they used.
 */
#include "browser/tools/CocoaCommonMethods.h"

#include "browser/core/FileSizeText.h"
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FileLock.h"
#include "platform/filemanager/Folders.h"
#include "platform/filemanager/HFSPath.h"
#include "platform/launchservices/FileKinds.h"

#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace {

// Margin kept between a control sized by resizeControlToFitText and its parent's right edge.
constexpr int kRightMargin = 35;

// Runs a panel limited to one item. An empty list and an empty first entry both become nullopt, so
// a caller that gets a value has a non-empty path.
std::optional<QString> chooseOne(appkit::PanelRequest::Kind kind, const QString& message)
{
    appkit::PanelRequest request;
    request.kind = kind;
    request.message = message;
    request.allowsMultipleSelection = false;
    const QStringList chosen = appkit::alertService().runPanel(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return chosen.first();
}

} // namespace

QString CocoaCommonMethods::fileKindString(const QString& path) const
{
    const QString kind = LSCopyKindStringForPath(path);
    return kind.isEmpty() ? QStringLiteral("Unknown Kind") : kind;
}

// An empty file also gives 0, so the result alone does not tell whether the file exists.
qint64 CocoaCommonMethods::fileSize(const QString& path) const
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() ? info.size() : 0;
}

bool CocoaCommonMethods::fileIsLocked(const QString& path) const
{
    return filemanager::isFileLocked(path);
}

bool CocoaCommonMethods::checkFolderExistance(const QString& path) const
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool CocoaCommonMethods::checkFileExistance(const QString& path) const
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

std::optional<QString> CocoaCommonMethods::hfsPathFromPath(const QString& path) const
{
    return HFSPathFromPOSIXPath(path);
}

bool CocoaCommonMethods::isTrashedFileAtPath(const QString& path) const
{
    return IsPathInTrash(path);
}

void CocoaCommonMethods::offsetAndResizeOneControlVertically(
    QWidget* view, int originOffset, int heightOffset) const
{
    if (!view)
        return;
    // Works in the parent's coordinates, where y grows downwards. A view at y 40 and 100 high,
    // with offsets 10 and -20, ends at y 50 and 80 high.
    QRect frame = view->geometry();
    frame.translate(0, originOffset);
    frame.setHeight(frame.height() + heightOffset);
    view->setGeometry(frame);
}

void CocoaCommonMethods::resizeControlToFitText(QWidget* control, int maxWidth) const
{
    if (!control)
        return;
    const QSize fit = control->sizeHint();
    // The cap applies after the padding: a hint of 120 gives 130, but 100 when maxWidth is 100.
    control->resize(std::min(fit.width() + 10, maxWidth), fit.height());
}

void CocoaCommonMethods::resizeControlToFitText(QWidget* control) const
{
    if (!control)
        return;
    const QSize fit = control->sizeHint();
    // With a hint of 200 the wanted width is 195. In a parent 300 wide, a control at x 100 may
    // take 300 - 100 - 35 = 165, so it gets 165.
    int width = fit.width() - 5;
    // Without a parent there is no edge to keep clear of.
    if (const QWidget* parent = control->parentWidget())
        width = std::min(width, parent->width() - control->x() - kRightMargin);
    // A control near the edge can leave a negative width, such as 300 - 280 - 35 = -15, which
    // becomes 0.
    control->resize(std::max(width, 0), fit.height());
}

QString CocoaCommonMethods::stringFromFileSize(qint64 bytes) const
{
    return FileSizeText(bytes, FileSizeStyle::Plain);
}

bool CocoaCommonMethods::displayCautionAlertTwoButtons(const QString& message,
    const QString& smallType, const QString& defaultButton, const QString& secondButton) const
{
    appkit::AlertService& service = appkit::alertService();
    service.beep();
    appkit::AlertRequest request;
    request.style = appkit::AlertStyle::Critical;
    request.message = message;
    request.informativeText = smallType;
    request.buttons = { defaultButton, secondButton };
    // The answer is an index into the buttons above, so defaultButton has to stay first.
    return service.runAlert(request) == 0;
}

std::optional<QString> CocoaCommonMethods::chooseFolder() const
{
    return chooseOne(appkit::PanelRequest::Kind::OpenFolder, QStringLiteral("Choose a folder:"));
}

std::optional<QString> CocoaCommonMethods::chooseFile() const
{
    return chooseFileWithMessage(QStringLiteral("Choose a file:"));
}

std::optional<QString> CocoaCommonMethods::chooseFileWithMessage(const QString& message) const
{
    return chooseOne(appkit::PanelRequest::Kind::OpenFile, message);
}

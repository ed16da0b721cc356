// The choose-folder dialog the Carbon-era kits offer: the platform panel service's folder panel
// with the XTension's prompt, answered as the chosen folder's volume and its own directory id.
#include "platform/appkit/AlertService.h"
#include "platform/filemanager/FSCatalog.h"
#include "sim/quarkxpress/host/HostCall.h"
#include "sim/quarkxpress/host/HostTables.h"
#include "sim/quarkxpress/host/xd/XDDialog.h"
#include "sim/quarkxpress/host/xd/XDDialogs.h"

#include <QFile>

namespace sim::quarkxpress {

namespace {

// Returns the folder in the two outputs, which are written only after every step has succeeded.
XTError xdChooseFolder(
    QXStringRef message, QXStringRef message2, std::int16_t* volume, std::int32_t* folder)
{
    return HostCall(HostOp::xdChooseFolder, message, message2)
        .serve(
            [&](QuarkXPressHost& host) {
                const QString* prompt = host.handles().strings.find(message);
                // The second message is optional: null is accepted, but a reference the host does
                // not know is refused like an unknown prompt.
                const QString* second = message2 ? host.handles().strings.find(message2) : nullptr;
                if (!prompt || (message2 && !second))
                    return kParamErr;
                appkit::PanelRequest request;
                request.kind = appkit::PanelRequest::Kind::OpenFolder;
                // An empty second message adds no line break: "Choose" and "" stay "Choose", while
                // "Choose" and "Now" become two lines.
                request.message = second && !second->isEmpty()
                    ? *prompt + QLatin1Char('\n') + *second
                    : *prompt;
                request.chooser = QStringLiteral("xdChooseFolder");
                // With a dialog open, the panel is attached to the front one.
                if (XDDialogs* dialogs = host.dialogs(); dialogs && dialogs->front())
                    request.sheetParent = dialogs->front()->surface();
                const QStringList paths = appkit::alertService().runPanel(request);
                // No path means that the user cancelled, and the outputs stay untouched.
                if (paths.isEmpty())
                    return XTError(userCanceledErr);
                // Held in a variable because FSPathMakeRef reads its bytes through a pointer.
                const QByteArray path = QFile::encodeName(paths.first());
                FSRef reference;
                FSCatalogInfo info {};
                Boolean directory = false;
                // From here on, a step runs only while the result is still XT_NOERR, so the first
                // error is the one returned.
                XTError result = XTError(FSPathMakeRef(
                    reinterpret_cast<const UInt8*>(path.constData()), &reference, &directory));
                // A path that leads to a file is answered as a directory not found.
                if (result == XT_NOERR && !directory)
                    result = XTError(dirNFErr);
                // Asks for the node ID of the folder itself, not of its parent.
                if (result == XT_NOERR)
                    result = XTError(
                        FSGetCatalogInfo(&reference, kFSCatInfoVolume | kFSCatInfoNodeID, &info));
                if (result != XT_NOERR)
                    return result;
                *volume = info.volume;
                *folder = std::int32_t(info.nodeID);
                return XT_NOERR;
            },
            volume, folder);
}

} // namespace

void addChooseFolderOps(HostTables& tables)
{
    SIM_QXP_SLOT(tables, xdChooseFolder);
}

} // namespace sim::quarkxpress

/*
 * Builds the set of callables and helper objects through which a browser session reaches InDesign,
 * all of them working through the one script object held by reference. The relink and update
 * requests read gInDesignAppPath when they are called, not when they are built, so they follow the
 * application in use at that moment. Without a path both answer false and send nothing.
 */
#include "indesign/v7/InDesign7Host.h"

#include "browser/core/BrowserGlobals.h"
#include "indesign/common/InDesignWindow.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/InDesignCC2015.h"
#include "indesign/v7/InfoPanelHost7.h"
#include "indesign/v7/RenameHost7.h"
#include "platform/filemanager/HFSPath.h"

namespace {

// The arguments of a request about one picture to the InDesign in use.
QVariantMap pictureArguments(qint64 pictureID)
{
    // Both callers test gInDesignAppPath before calling, so the empty text stands in for a case
    // they have already turned away.
    return { { QStringLiteral("indesignPath"), gInDesignAppPath.value_or(QString()) },
        { QStringLiteral("thePictureID"), pictureID } };
}

} // namespace

LinkRequests InDesign7LinkRequests(InDesignScript& script)
{
    return {
        [&script](qint64 pictureID, const QString& newPosixPath, bool showError) {
            // A file without an HFS form cannot be named to InDesign: nothing is sent.
            const std::optional<QString> hfsPath = HFSPathFromPOSIXPath(newPosixPath);
            if (!gInDesignAppPath || !hfsPath)
                return false;
            QVariantMap arguments = pictureArguments(pictureID);
            arguments.insert(QStringLiteral("theNewPath"), *hfsPath);
            arguments.insert(QStringLiteral("showError"), qint64(showError ? 1 : 0));
            // An invalid QVariant converts to false, so a relink that answers nothing counts as
            // not done.
            return script.relinkPictureWithNewPath(arguments).toBool();
        },
        [&script](qint64 pictureID) {
            return gInDesignAppPath
                && script.updateOnePicture(pictureArguments(pictureID)).toBool();
        },
        {}, // no embedding
        {}, // no error codes
    };
}

BrowserHost InDesign7Host(InDesignScript& script, ThumbnailExports& exports)
{
    return {
        [&script](
            MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile) {
            return std::make_unique<InDesignWindow>(
                mainWindow, actions, profile, script, InDesignCC2015());
        },
        [&script](qint64 pictureID, qint64 transferType, ScanProgress& progress) {
            // A new scan object serves each call and is gone once the traversal returns.
            DocumentScan7(script, progress).TraverseImages(pictureID, transferType);
        },
        exports,
        InDesign7LinkRequests(script),
        std::make_shared<RenameHost7>(script),
        std::make_shared<InfoPanelHost7>(script),
    };
}

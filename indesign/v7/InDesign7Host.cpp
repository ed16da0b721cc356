#include "indesign/v7/InDesign7Host.h"

#include "indesign/common/InDesignWindow.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/InDesignCC2015.h"
#include "indesign/v7/InfoPanelHost7.h"

BrowserHost InDesign7Host(InDesignScript& script, ThumbnailExports& exports)
{
    return {
        [&script](
            MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile) {
            return std::make_unique<InDesignWindow>(
                mainWindow, actions, profile, script, InDesignCC2015());
        },
        [&script](qint64 pictureID, qint64 transferType, ScanProgress& progress) {
            DocumentScan7(script, progress).TraverseImages(pictureID, transferType);
        },
        exports,
        std::make_shared<InfoPanelHost7>(script),
    };
}

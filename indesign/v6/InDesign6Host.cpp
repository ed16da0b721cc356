#include "indesign/v6/InDesign6Host.h"

#include "indesign/v6/DocumentScan6.h"
#include "indesign/v6/InDesign6Window.h"
#include "indesign/v6/InDesignCC.h"
#include "indesign/v6/InfoPanelHost6.h"
#include "indesign/v6/ListForms6.h"

BrowserHost InDesign6Host(InDesignDocuments& documents, indesign::InDesignRequests& glue,
    const ScriptChannel& channel, ThumbnailExports& exports)
{
    BrowserHost host {
        [&documents, &channel](
            MainWindow& mainWindow, const BrowserActions& actions, const BrowserProfile& profile) {
            return std::make_unique<InDesign6Window>(
                mainWindow, actions, profile, documents, channel, InDesignCCAndCC2014());
        },
        [&glue](qint64 pictureID, qint64 transferType, ScanProgress& progress) {
            DocumentScan6(glue, progress).TraverseImages(pictureID, transferType);
        },
        exports,
    };
    host.listForms = Application6ListForms();
    host.infoPanel = std::make_shared<InfoPanelHost6>();
    return host;
}

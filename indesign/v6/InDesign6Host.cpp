/*
 * Assembles what makes the browser the version 6 application: its profile, its link actions and
 * the host holding the window maker, the scan and the other version 6 parts. The callables made
 * here keep references to the documents, glue and channel they are given, so those must outlive
 * the host.
 */
#include "indesign/v6/InDesign6Host.h"

#include "browser/tools/openexport/OpenWithProfile.h"
#include "indesign/common/ApplicationProfile.h"
#include "indesign/v6/DocumentScan6.h"
#include "indesign/v6/InDesign6Preferences.h"
#include "indesign/v6/InDesign6State.h"
#include "indesign/v6/InDesign6Window.h"
#include "indesign/v6/InDesignCC.h"
#include "indesign/v6/InfoPanelHost6.h"
#include "indesign/v6/ListForms6.h"
#include "indesign/v6/RenameHost6.h"

BrowserProfile InDesign6ApplicationProfile(
    const QString& programName, const QString& bundleIdentifier)
{
    // The shared InDesign profile comes first and the version 6 differences are laid over it, so a
    // field not set below keeps its shared value.
    BrowserProfile profile = InDesignApplicationProfile(programName, bundleIdentifier);
    profile.openWithProfile = &kOlderApplicationOpenWithProfile;
    profile.exportSavePanelIsSheet = true;
    profile.exportOpensWrittenFile = false;
    profile.preferenceSchema = Application6PreferenceSchema();
    return profile;
}

LinkRequests InDesign6LinkRequests(const ScriptChannel& channel)
{
    LinkRequests requests;
    // The path travels through a global and not as an argument, so it must be set before the call,
    // and a second relink started before the handler has fetched it would replace it. The last
    // argument carries showError as 1 or 0; the two requests below pass 0.
    requests.relinkPicture = [&channel](qint64 pictureID, const QString& newPath, bool showError) {
        // The script fetches the path while the handler runs.
        relinkOutletPath = newPath;
        return ScriptChannel::did(channel.callForGraphic(
            QStringLiteral("__relinkpicturewithnewpath"), pictureID, showError ? 1 : 0));
    };
    requests.updatePicture = [&channel](qint64 pictureID) {
        return ScriptChannel::did(
            channel.callForGraphic(QStringLiteral("__updateonepicture"), pictureID, 0));
    };
    requests.embedPicture = [&channel](qint64 pictureID) {
        return ScriptChannel::did(
            channel.callForGraphic(QStringLiteral("__embedonepicture"), pictureID, 0));
    };
    return requests;
}

BrowserHost InDesign6Host(InDesignDocuments& documents, indesign::InDesignRequests& glue,
    const ScriptChannel& channel, ThumbnailExports& exports, InDesign6WindowForm windowForm)
{
    // A caller may supply its own window maker; an empty one is replaced by the standard window.
    // The default takes the documents and channel as parameters and captures nothing, so it has
    // the same form as a supplied one.
    if (!windowForm) {
        windowForm = [](MainWindow& mainWindow, const BrowserActions& actions,
                         const BrowserProfile& profile, InDesignDocuments& documents,
                         const ScriptChannel& channel) {
            return std::make_unique<InDesign6Window>(
                mainWindow, actions, profile, documents, channel, InDesignCCAndCC2014());
        };
    }
    BrowserHost host {
        [&documents, &channel, windowForm = std::move(windowForm)](MainWindow& mainWindow,
            const BrowserActions& actions,
            const BrowserProfile& profile) -> std::unique_ptr<Window> {
            return windowForm(mainWindow, actions, profile, documents, channel);
        },
        [&glue](qint64 pictureID, qint64 transferType, ScanProgress& progress) {
            DocumentScan6(glue, progress).TraverseImages(pictureID, transferType);
        },
        exports,
    };
    host.listForms = Application6ListForms();
    host.infoPanel = std::make_shared<InfoPanelHost6>();
    host.linkRequests = InDesign6LinkRequests(channel);
    host.renameHost = std::make_shared<RenameHost6>(glue, channel);
    return host;
}

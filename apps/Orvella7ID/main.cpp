// Orvella7ID: the picture browser of the front InDesign CC 2015 document.

#include "apps/Orvella7ID/InDesignScriptFactory.h"
#include "apps/Orvella7ID/Orvella7IDProfile.h"
#include "browser/session/BrowserSession.h"
#include "indesign/common/ApplicationRun.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/ThumbnailExports7.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/cfprefs/CFPreferences.h"

#include <QApplication>

int main(int argc, char** argv)
{
    keepLoadMemoryAcrossLoads();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella7ID"));
    const QString identifier = applicationBundleIdentifier(kOrvella7IDBundleIdentifier);
    // Set before the session is built, so that preferences looked up for the current application
    // go by the same identifier as the profile.
    cfprefs::setCurrentApplicationID(identifier);

    // Each object below is handed the ones before it by reference. Locals are destroyed in reverse
    // order, so the session goes first and the callbacks last; keep this order.
    WindowCallbacks callbacks;
    const std::unique_ptr<InDesignScript> script = makeInDesignScript(callbacks);
    ThumbnailExports7 thumbnailExports(*script);
    BrowserSession session(Orvella7IDProfile(identifier), InDesign7Host(*script, thumbnailExports));
    return runApplication(session);
}

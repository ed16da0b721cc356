// Orvella6ID: the picture browser of the front InDesign CC or CC 2014 document, reaching
// InDesign through its glue and the handlers of the bundle's script CalledMethods.

#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "browser/session/BrowserSession.h"
#include "indesign/common/ApplicationRun.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Host.h"
#include "indesign/v6/InDesign6LinkTool.h"
#include "indesign/v6/NoHostExports.h"
#include "indesign/v6/ScriptChannel.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/osa/ASKInitialize.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The script runtime first: the class operations the script calls back.
    osa::ASKInitialize(InDesign6ClassOperations());
    keepLoadMemoryAcrossLoads();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella6ID"));
    const QString identifier = applicationBundleIdentifier(kOrvella6IDBundleIdentifier);
    cfprefs::setCurrentApplicationID(identifier);

    indesign::InDesignRequests glue;
    const ScriptChannel channel(NSBundle::mainBundle());
    InDesign6Documents documents(glue, channel);
    NoHostExports exports;
    BrowserSession session(
        Orvella6IDProfile(identifier), InDesign6Host(documents, glue, channel, exports));
    const InDesign6LinkTool linkTool(session, channel);
    return runApplication(session);
}

// Orvella6ID: the picture browser of the front InDesign CC or CC 2014 document, reaching
// InDesign through its glue and the handlers of the bundle's script CalledMethods.

#include "apps/Orvella6ID/Orvella6IDProfile.h"
#include "indesign/common/ApplicationRun.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Nib.h"
#include "indesign/v6/ScriptChannel.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/osa/ASKInitialize.h"
#include "platform/softwareupdate/Updater.h"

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

    // The version this program runs as, against which the installed bundle is checked.
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    softwareupdate::Updater updater(identifier, bundle ? bundle->bundlePath() : QString(),
        bundle ? bundle->shortVersionString() : QString());
    softwareupdate::Updater::setSharedUpdater(&updater);

    indesign::InDesignRequests glue;
    const ScriptChannel channel(bundle);
    InDesign6Documents documents(glue, channel);
    InDesign6Nib nib(Orvella6IDProfile(identifier), documents, glue, channel, updater);
    nib.updates().checkForUpdatesIfDue();
    return runApplication(nib.session());
}

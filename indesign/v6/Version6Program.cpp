/*
 * Builds the program's objects as locals of one function, in the order they need each other, and
 * runs the window's session until it ends. The glue, channel, documents and updater are handed to
 * the nib, so they are declared before it and destroyed after it. The result of the run is the
 * program's exit code.
 */
#include "indesign/v6/Version6Program.h"

#include "indesign/common/ApplicationRun.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Documents.h"
#include "indesign/v6/InDesign6Nib.h"
#include "indesign/v6/ScriptChannel.h"
#include "platform/cfprefs/CFPreferences.h"
#include "platform/osa/ASKInitialize.h"
#include "platform/softwareupdate/Updater.h"
#include "platform/workspace/Bundle.h"

#include <QApplication>

int RunVersion6Program(int argc, char** argv, const Version6Program& program)
{
    // The script runtime first: the class operations the script calls back.
    osa::ASKInitialize(InDesign6ClassOperations());
    keepLoadMemoryAcrossLoads();
    QApplication application(argc, argv);
    QApplication::setApplicationName(program.name);
    const QString identifier = applicationBundleIdentifier(program.builtBundleIdentifier);
    cfprefs::setCurrentApplicationID(identifier);

    // The version this program runs as, against which the installed bundle is checked.
    const std::optional<NSBundle> bundle = NSBundle::mainBundle();
    // Outside a bundle the path and version are empty strings; the identifier is the one the
    // preferences and the profile use too.
    softwareupdate::Updater updater(identifier, bundle ? bundle->bundlePath() : QString(),
        bundle ? bundle->shortVersionString() : QString());
    // The shared pointer refers to this local, so it is valid until the function returns.
    softwareupdate::Updater::setSharedUpdater(&updater);

    indesign::InDesignRequests glue;
    const ScriptChannel channel(bundle);
    InDesign6Documents documents(glue, channel);
    InDesign6Nib nib(
        program.profile(identifier), documents, glue, channel, updater, program.windowForm);
    nib.updates().checkForUpdatesIfDue();
    return runApplication(nib.session());
}

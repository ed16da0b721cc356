/*
 * Opens the maker's site and the user guide through the system's launch services. Neither function
 * reports a result to its caller.
 */
#include "carbon/common/Launchers.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/XTensionBundle.h"
#include "platform/launchservices/Applications.h"
#include "platform/launchservices/OpenURL.h"

namespace carbon {

namespace {

constexpr const char* kMakerSite = "https://www.kestrinsoftware.com/";

} // namespace

void LaunchKestrinSite()
{
    launchservices::openURL(QString::fromLatin1(kMakerSite));
}

// Does nothing when the version names no guide, its resource bundle isn't found or the bundle has
// no such file.
void LaunchUserGuide()
{
    if (!Version().userGuide)
        return;
    const std::optional<NSBundle> bundle
        = XTensionResourceBundle(QString::fromLatin1(Version().bundleIdentifier));
    if (!bundle)
        return;
    const QString guide = bundle->pathForResource(QString::fromLatin1(Version().userGuide), {});
    if (!guide.isEmpty())
        launchservices::openFileWithDefaultApplication(guide);
}

} // namespace carbon

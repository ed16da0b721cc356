/*
 * Starts from the shared version 6 InDesign profile under this program's name and replaces just
 * its guide.
 */
#include "apps/Orvella6ID/Orvella6IDProfile.h"

#include "indesign/v6/InDesign6Host.h"

BrowserProfile Orvella6IDProfile(const QString& bundleIdentifier)
{
    BrowserProfile profile
        = InDesign6ApplicationProfile(QStringLiteral("Orvella6ID"), bundleIdentifier);
    profile.userGuideResource = QStringLiteral("Orvella6UserGuide");
    return profile;
}

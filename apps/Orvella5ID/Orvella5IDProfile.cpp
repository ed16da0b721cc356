/*
 * Takes the shared version 6 InDesign profile under this program's name and changes only the user
 * guide.
 */
#include "apps/Orvella5ID/Orvella5IDProfile.h"

#include "indesign/v6/InDesign6Host.h"

BrowserProfile Orvella5IDProfile(const QString& bundleIdentifier)
{
    BrowserProfile profile
        = InDesign6ApplicationProfile(QStringLiteral("Orvella5ID"), bundleIdentifier);
    profile.userGuideResource = QStringLiteral("Orvella6UserGuide");
    return profile;
}

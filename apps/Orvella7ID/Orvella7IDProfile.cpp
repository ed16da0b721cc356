/*
 * Takes the common InDesign application profile under this program's name and sets the Orvella 7
 * guide on it.
 */
#include "apps/Orvella7ID/Orvella7IDProfile.h"

#include "indesign/common/ApplicationProfile.h"

BrowserProfile Orvella7IDProfile(const QString& bundleIdentifier)
{
    BrowserProfile profile
        = InDesignApplicationProfile(QStringLiteral("Orvella7ID"), bundleIdentifier);
    profile.userGuideResource = QStringLiteral("Orvella7UserGuide");
    return profile;
}

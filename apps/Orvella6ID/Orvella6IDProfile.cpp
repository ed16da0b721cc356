#include "apps/Orvella6ID/Orvella6IDProfile.h"

#include "indesign/common/ApplicationProfile.h"

BrowserProfile Orvella6IDProfile(const QString& bundleIdentifier)
{
    return InDesignApplicationProfile(QStringLiteral("Orvella6ID"), bundleIdentifier);
}

/*
 * Describes which InDesign versions qualify and what is said when none runs or no document is
 * open.
 */
#include "indesign/v7/InDesignCC2015.h"

namespace {

constexpr qint64 kMajorVersion = 11;

} // namespace

InDesignHostProfile InDesignCC2015()
{
    InDesignHostProfile host;
    host.versionQualifies = [](const QString& shortVersion) {
        // "11.4" qualifies; "11" alone is too short.
        return shortVersion.size() >= 3
            && LeadingIntegerValue(QStringView(shortVersion).left(2)) == kMajorVersion;
    };
    host.notRunningText = QStringLiteral("Adobe InDesign CC 2015 not running");
    host.noDocumentText = QStringLiteral("No document is currently open in InDesign CC 2015");
    return host;
}

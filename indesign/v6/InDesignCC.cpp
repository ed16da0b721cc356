/*
 * Tells the shared window code which InDesign versions qualify and which texts describe its
 * waiting states.
 */
#include "indesign/v6/InDesignCC.h"

namespace {

constexpr qint64 kCCMajorVersion = 9;
constexpr qint64 kCC2014MajorVersion = 10;

} // namespace

InDesignHostProfile InDesignCCAndCC2014()
{
    InDesignHostProfile host;
    // “9.2” passes on its first character; “10.1” gives 1 there but passes on its first two, 10. A
    // text under three characters is refused.
    host.versionQualifies = [](const QString& shortVersion) {
        const QStringView version(shortVersion);
        return version.size() > 2
            && (LeadingIntegerValue(version.left(1)) == kCCMajorVersion
                || LeadingIntegerValue(version.left(2)) == kCC2014MajorVersion);
    };
    host.notRunningText = QStringLiteral("Adobe InDesign CC\ror CC 2014 not running");
    host.noDocumentText = QStringLiteral("No document is open \rin ");
    host.noDocumentTextNamesInDesign = true;
    host.modalDialogText = QStringLiteral("A modal dialog is open \rin ");
    return host;
}

/*
 * Builds a BrowserProfile by value, mixing settings fixed here for the XTensions with the names
 * the caller passes in. It keeps no state of its own between calls.
 */
#include "xtension/common/XTensionProfile.h"

#include "browser/tools/rename/RenameProfile.h"
#include "xtension/common/OrvellaGlobals.h"

namespace xtension {

BrowserProfile XTensionBrowserProfile(const XTensionNames& names)
{
    BrowserProfile profile;
    profile.programName = names.programName;
    profile.bundleIdentifier = names.bundleIdentifier;
    profile.statusProfile = kXTensionStatusProfile;
    profile.documentUnits = XTensionDocumentUnit;
    profile.preferenceSchema = XTensionPreferenceSchema();
    profile.preferenceDomain = names.bundleIdentifier;
    profile.doneQuits = false;
    profile.exportSavePanelIsSheet = false;
    profile.exportOpensWrittenFile = false;
    profile.thumbnailExports = { names.cacheFolderName, QStringLiteral("nodisk_%1.png") };
    profile.docStatusAtReset = { 0, 0, QStringLiteral("[Layout]"), QStringLiteral("[Project]") };
    profile.renameProfile = &kXTensionRenameProfile;
    // Just the pointer is handed on, so the form it points to has to outlive the profile built
    // here.
    profile.openWithProfile = names.openWithProfile;
    return profile;
}

} // namespace xtension

/*
 * Asks the host for an XTension's state, and walks a package folder's catalog entries to find the
 * file behind its first alias.
 */
#include "carbon/common/HostProbes.h"

#include "carbon/common/CarbonGlobals.h"
#include "platform/filemanager/FSSpecs.h"

namespace carbon {

bool IsXTensionRunning(XTensionID xtension)
{
    std::int16_t state = 0;
    return Host<xtkit::XTOp::xtensionState>(xtension, &state) == XT_NOERR && state != 0
        && state != -1;
}

bool IdentifyPackage(const FSSpec& folder, FSSpec* target)
{
    CInfoPBRec pb;
    pb.ioVRefNum = folder.vRefNum;
    pb.ioDirID = folder.parID;
    pb.ioName = folder.itemName();
    if (PBGetCatInfoSync(&pb) != noErr || !pb.isFolder || !(pb.ioFlFndrFlags & kHasBundle))
        return false;
    // The folder's own id, under which its items are listed; ioDirID above named the parent used
    // for the lookup by name.
    const SInt32 package = pb.ioDrDirID;
    for (SInt16 index = 1;; ++index) {
        CInfoPBRec item;
        item.ioVRefNum = folder.vRefNum;
        item.ioDirID = package;
        item.ioFDirIndex = index;
        // An index past the last item gives an error, which is how the loop ends when no alias is
        // found.
        if (PBGetCatInfoSync(&item) != noErr)
            return false;
        if (item.isFolder || !(item.ioFlFndrFlags & kIsAlias))
            continue;
        FSSpec alias;
        if (FSMakeFSSpec(folder.vRefNum, package, item.ioNameOut, &alias) != noErr)
            return false;
        Boolean isFolder = false;
        Boolean wasAliased = false;
        // Resolving rewrites the spec in place, so *target receives the file the alias leads to,
        // and stays untouched on every failure.
        if (ResolveAliasFile(&alias, &isFolder, &wasAliased) != noErr)
            return false;
        if (target)
            *target = alias;
        return true;
    }
}

} // namespace carbon

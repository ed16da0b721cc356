/*
 * Runs the host's folder dialog and turns its volume and directory numbers into an FSSpec, from
 * which PickFolderPath makes a path.
 */
#include "carbon/common/FolderChooser.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostStrings.h"
#include "platform/filemanager/FSSpecs.h"

namespace carbon {

OSErr NavPickFolder(FSSpec* folder, const LocalString& prompt)
{
    const HostString message(prompt);
    const HostString second(QString {});
    if (!message || !second)
        return paramErr;
    std::int16_t volume = 0;
    std::int32_t directory = 0;
    const XTError result
        = Host<xtkit::XTOp::xdChooseFolder>(message.get(), second.get(), &volume, &directory);
    // Cancelling arrives here as an error code too, before *folder is touched.
    if (result != XT_NOERR)
        return OSErr(result);
    *folder = FSSpec {};
    folder->vRefNum = volume;
    // parID takes the chosen folder's own id, not its parent's; the name stays empty to match.
    folder->parID = directory;
    return noErr;
}

std::optional<QString> PickFolderPath(const QString& prompt)
{
    FSSpec folder;
    if (NavPickFolder(&folder, LocalString::fromQString(prompt)) != noErr)
        return std::nullopt;
    return PathOfFSSpec(folder);
}

} // namespace carbon

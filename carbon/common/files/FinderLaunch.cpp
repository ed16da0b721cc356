/*
 * Passes paths to the default applications or the file viewer and reduces each outcome to a bool.
 */
#include "carbon/common/files/FinderLaunch.h"

#include "platform/launchservices/Applications.h"
#include "platform/launchservices/Reveal.h"

namespace carbon {

bool FinderLaunch(const QStringList& paths)
{
    bool all = true;
    // The call stands left of &&, so one failure doesn't stop the later files from being opened.
    for (const QString& path : paths)
        all = launchservices::openFileWithDefaultApplication(path) && all;
    return all;
}

bool MyRevealFolder(const QString& path)
{
    const launchservices::RevealResult result = launchservices::revealInFileViewer({ path });
    return result.action == launchservices::RevealResult::Action::ShowedItems
        || result.action == launchservices::RevealResult::Action::OpenedFolders;
}

} // namespace carbon

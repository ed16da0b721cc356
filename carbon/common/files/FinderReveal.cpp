/*
 * Resolves the spec to a path and counts the reveal as done when the viewer showed the item or
 * opened its folder.
 */
#include "carbon/common/files/FinderReveal.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/launchservices/Reveal.h"

bool MyRevealFolder(const FSSpec& spec)
{
    const std::optional<QString> path = PathOfFSSpec(spec);
    if (!path)
        return false;
    using Action = launchservices::RevealResult::Action;
    const Action action = launchservices::revealInFileViewer({ *path }).action;
    return action == Action::ShowedItems || action == Action::OpenedFolders;
}

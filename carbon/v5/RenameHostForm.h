#pragma once

// The rename engine's host in this XTension: the current project of the host it runs in,
// asked on the main thread. A relink imports the renamed file into each box, a read asks the
// host for each box's picture file and status again, a save is the host's save of the
// project. The project is told by its name: the kit names no other.

#include "browser/tools/rename/RenameHost.h"
#include "platform/xtkit/xtcarbon.h"

#include <QString>

namespace carbon::v5 {

// The host's import result, or -2 when the host's file object could not be made.
XTError ImportOneRenamedPicture(boxid32 box, const QString& posixPath);

class XTensionRenameHost final : public RenameHost {
public:
    // The current project, or a document with an empty path when none is open.
    static RenameDocument currentDocument();

    bool runsOnMainThread() const override { return true; }
    bool documentIsOpen(const RenameDocument& document) override;
    // Marks the full-list rows of the relinked boxes for refresh.
    std::vector<std::optional<qint64>> relinkPictures(
        const RenameDocument& document, std::span<const RenameRelink> relinks) override;
    std::vector<RenameLinkState> readLinks(
        const RenameDocument& document, std::span<const qint64> pictureIDs) override;
    bool saveDocument(const RenameDocument& document) override;
};

} // namespace carbon::v5

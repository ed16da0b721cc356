#pragma once

// The rename tool's host requests in the XTensions: each renamed file's boxes relinked
// through the host, the boxes read again into the picture lists to tell what the host did,
// and after the batch the host's batch-renamed notification in place of a save (the
// XTension saves no project). The host takes requests on its main thread only, so the batch
// runs there.

#include "browser/tools/rename/RenameHost.h"
#include "xtension/common/XTHost.h"

namespace xtension {

class XTRenameHost final : public RenameHost {
public:
    explicit XTRenameHost(const XTHost& host)
        : host_(host)
    {
    }

    bool runsOnMainThread() const override { return true; }
    // The layout the window loaded is still the current one.
    bool documentIsOpen(const RenameDocument& document) override;
    std::vector<std::optional<qint64>> relinkPictures(
        const RenameDocument& document, std::span<const RenameRelink> relinks) override;
    std::vector<RenameLinkState> readLinks(
        const RenameDocument& document, std::span<const qint64> pictureIDs) override;
    // The host's file-group notification of a batch rename; its answer is not read.
    bool saveDocument(const RenameDocument& document) override;

private:
    const XTHost& host_;
};

} // namespace xtension

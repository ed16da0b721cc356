#pragma once

// The version 7 application's form of the rename tool's host requests: the InDesign script
// object's, each to the document the rename started from, named by its full path.

#include "browser/tools/rename/RenameHost.h"

class InDesignScript;

class RenameHost7 final : public RenameHost {
public:
    explicit RenameHost7(InDesignScript& script);

    bool documentIsOpen(const RenameDocument& document) override;
    std::vector<std::optional<qint64>> relinkPictures(
        const RenameDocument& document, std::span<const RenameRelink> relinks) override;
    std::vector<RenameLinkState> readLinks(
        const RenameDocument& document, std::span<const qint64> pictureIDs) override;
    bool saveDocument(const RenameDocument& document) override;

private:
    InDesignScript& script_;
};

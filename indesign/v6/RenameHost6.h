#pragma once

// The version 6 application's form of the rename tool's host requests, the XTension's way:
// asked on the main thread, each occurrence of a renamed file relinked by the handler
// "__relinkrenamedpicture" of CalledMethods (the new path fetched through GetOutletPath) and
// read again into the picture lists, the document saved by "__savefrontdocument". Those
// handlers act on InDesign's front document, so every request first makes sure the document
// the rename started from (its full path, through the glue) is still the front one, or was
// at the request just before.

#include "browser/tools/rename/RenameHost.h"
#include "indesign/common/InDesignRequests.h"
#include "indesign/v6/ScriptChannel.h"

class RenameHost6 final : public RenameHost {
public:
    // Both must outlive the form.
    RenameHost6(indesign::InDesignRequests& glue, const ScriptChannel& channel);

    bool runsOnMainThread() const override { return true; }
    // Open and in front in InDesign.
    bool documentIsOpen(const RenameDocument& document) override;
    QString documentGoneAlert(const QString& documentName) const override;
    // Per relink the id its record holds after the handler (InDesign may give a new one,
    // reported through setNewPictureID:newID:); none for a picture the lists no longer hold
    // or a document no longer in front, which are not sent.
    std::vector<std::optional<qint64>> relinkPictures(
        const RenameDocument& document, std::span<const RenameRelink> relinks) override;
    std::vector<RenameLinkState> readLinks(
        const RenameDocument& document, std::span<const qint64> pictureIDs) override;
    bool saveDocument(const RenameDocument& document) override;

private:
    // In front, as the last request found, or asked now.
    bool inFront(const RenameDocument& document);

    indesign::InDesignRequests& glue_;
    const ScriptChannel& channel_;
    // The document the request before found in front: the batch asks right before it relinks
    // and saves, so those take that answer instead of asking again.
    std::optional<QString> confirmedInFront_;
};

#pragma once

// The simulated host's state: its open documents in front-to-back order, each with its
// selection, and whether a modal dialog is showing. Main thread only.

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/GraphicProperties.h"
#include "sim/indesign/model/PixelSizeCache.h"
#include "sim/indesign/model/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sim::indesign {

// The fault switch for tests and drills: how the host fails a relink or an update it is asked
// for. Refused: the error answered, nothing changed. Ignored: success answered (the graphic's
// id), nothing changed, as a host that drops the request would.
enum class LinkFault { none, refused, ignored };
enum class LinkRequest { relink, update };
// Sees each relink (with the new path) and update (with the link's path) before it is done.
using LinkFaultRule
    = std::function<LinkFault(LinkRequest request, GraphicId id, const QString& path)>;

struct OpenDocument {
    Document document;
    QList<GraphicId> selection;
    std::optional<GraphicId> shownGraphic; // the graphic last revealed
};

class Application {
public:
    // Reads the document file and puts it in front; a document already open is brought to
    // the front instead. A file that cannot be read leaves everything as it was. The pixel
    // sizes of its linked files are read as it opens.
    Result<OpenDocument*> open(const QString& path);

    int documentCount() const { return int(documents_.size()); }
    // The graphics of every open document, as many as the pictures that may be asked about.
    qsizetype graphicCount() const;
    QStringList documentPaths() const; // front first
    Result<OpenDocument*> documentAt(int index); // 0 is the front document
    Result<OpenDocument*> documentNamed(const QString& name); // the frontmost of that name
    Status bringToFront(const QString& name);

    bool isModalDialogOpen() const { return modalDialogOpen_; }
    void setModalDialogOpen(bool open) { modalDialogOpen_ = open; }

    // The pixel sizes of the linked files, held for as many files as the documents have
    // graphics.
    PixelSizeCache& pixelSizes();

    QList<GraphicProperties> allGraphicProperties(const OpenDocument& open);
    Result<GraphicProperties> graphicProperties(const OpenDocument& open, GraphicId id);

    Status select(OpenDocument& open, const QList<GraphicId>& ids);
    // Selects the graphic alone and shows it.
    Status reveal(OpenDocument& open, GraphicId id);

    // Relinking, updating and embedding as in LinkActions.h; a graphic that gets a new id
    // keeps its place in the selection under that id.
    Result<GraphicId> relink(OpenDocument& open, GraphicId id, const QString& newPath);
    Result<GraphicId> update(OpenDocument& open, GraphicId id);
    Result<GraphicId> embed(OpenDocument& open, GraphicId id);
    // Installs the fault switch (an empty rule: no faults).
    void setLinkFaultRule(LinkFaultRule rule) { linkFaults_ = std::move(rule); }

    Result<QString> exportImageForWeb(
        const OpenDocument& open, GraphicId id, const QString& folder);
    Status exportNoDiskPicture(const OpenDocument& open, GraphicId id, const QString& filePath);

private:
    void renumber(OpenDocument& open, GraphicId from, GraphicId to);
    // The fault the switch sets for the request; its answer when there is one.
    std::optional<Result<GraphicId>> injectedFault(
        const OpenDocument& open, LinkRequest request, GraphicId id, const QString& path) const;

    std::vector<std::unique_ptr<OpenDocument>> documents_; // front first
    bool modalDialogOpen_ = false;
    PixelSizeCache pixelSizes_;
    LinkFaultRule linkFaults_;
};

} // namespace sim::indesign

#pragma once

// The simulated host's state: its open documents in front-to-back order, each with its
// selection, and whether a modal dialog is showing. Main thread only.

#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/GraphicProperties.h"
#include "sim/indesign/model/PixelSizeCache.h"
#include "sim/indesign/model/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace sim::indesign {

// A fault for tests: how the host turns down a relink to a file it was told to refuse.
enum class RelinkRefusal {
    error, // answers kEventFailedErr and changes nothing
    silently, // answers the graphic's id as if it had relinked, and changes nothing
};

struct OpenDocument {
    Document document;
    QList<GraphicId> selection;
    std::optional<GraphicId> shownGraphic; // the graphic last revealed
};

class Application {
public:
    // Reads the document file and puts it in front; a document already open is brought to
    // the front instead. A file that cannot be read leaves everything as it was.
    Result<OpenDocument*> open(const QString& path);

    int documentCount() const { return int(documents_.size()); }
    QStringList documentPaths() const; // front first
    Result<OpenDocument*> documentAt(int index); // 0 is the front document
    Result<OpenDocument*> documentNamed(const QString& name); // the frontmost of that name
    Status bringToFront(const QString& name);

    bool isModalDialogOpen() const { return modalDialogOpen_; }
    void setModalDialogOpen(bool open) { modalDialogOpen_ = open; }

    QList<GraphicProperties> allGraphicProperties(const OpenDocument& open);
    Result<GraphicProperties> graphicProperties(const OpenDocument& open, GraphicId id);

    Status select(OpenDocument& open, const QList<GraphicId>& ids);
    // Selects the graphic alone and shows it.
    Status reveal(OpenDocument& open, GraphicId id);

    // Relinking and updating as in LinkActions.h; a graphic that gets a new id keeps its place
    // in the selection under that id.
    Result<GraphicId> relink(OpenDocument& open, GraphicId id, const QString& newPath);
    // Relinks to the file at the path are refused from now on (nullopt: accepted again).
    void refuseRelinksTo(const QString& path, std::optional<RelinkRefusal> refusal);
    Result<GraphicId> update(OpenDocument& open, GraphicId id);

    Result<QString> exportImageForWeb(
        const OpenDocument& open, GraphicId id, const QString& folder);
    Status exportNoDiskPicture(const OpenDocument& open, GraphicId id, const QString& filePath);

private:
    void renumber(OpenDocument& open, GraphicId from, GraphicId to);

    std::vector<std::unique_ptr<OpenDocument>> documents_; // front first
    bool modalDialogOpen_ = false;
    QHash<QString, RelinkRefusal> refusedRelinks_; // by the path relinked to
    PixelSizeCache pixelSizes_;
};

} // namespace sim::indesign

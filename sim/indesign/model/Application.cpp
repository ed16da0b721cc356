/*
 * Keeps the open documents, front first, and carries out requests on them. Opening a document or
 * bringing it to the front moves it to position 0, and lookups by index or name go through that
 * order. Relink and update first ask for an injected fault and then leave the change to the link
 * functions; like embed, they pass the resulting id to renumber(), which keeps the selection and
 * the shown graphic in step. Property requests share one pixel size cache.
 */
#include "sim/indesign/model/Application.h"

#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/GraphicExport.h"
#include "sim/indesign/model/LinkActions.h"

#include <QFileInfo>

#include <algorithm>

namespace sim::indesign {

Result<OpenDocument*> Application::open(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist. Without the check, two
    // different missing files would compare equal and count as the same document.
    const auto already = std::find_if(documents_.begin(), documents_.end(), [&](const auto& open) {
        return !canonical.isEmpty()
            && QFileInfo(open->document.path).canonicalFilePath() == canonical;
    });
    if (already != documents_.end()) {
        // Moves one document to the front and keeps the order of the rest: A, B, C with C found
        // becomes C, A, B.
        std::rotate(documents_.begin(), already, already + 1);
        return documents_.front().get();
    }
    // Read before the list is touched, so a failure leaves the open documents as they were.
    Result<Document> document = readDocument(path);
    if (!document)
        return document.error();
    // Held by pointer, so the OpenDocument addresses already handed out stay valid when the list
    // shifts.
    auto open = std::make_unique<OpenDocument>();
    open->document = std::move(document).value();
    documents_.insert(documents_.begin(), std::move(open));
    QStringList linked;
    for (const Graphic& graphic : documents_.front()->document.graphics) {
        if (graphic.link && !graphic.link->embedded)
            linked << graphic.link->path;
    }
    linked.removeDuplicates();
    // The new document is already in the list, so pixelSizes() counts its graphics before the
    // reading starts.
    pixelSizes().readAhead(linked);
    return documents_.front().get();
}

// Passes the present number of graphics to the cache each time it is handed out, so that the
// number follows the documents open at that moment.
PixelSizeCache& Application::pixelSizes()
{
    pixelSizes_.holdAtLeast(graphicCount());
    return pixelSizes_;
}

qsizetype Application::graphicCount() const
{
    qsizetype count = 0;
    for (const auto& open : documents_)
        count += open->document.graphics.size();
    return count;
}

QStringList Application::documentPaths() const
{
    QStringList paths;
    for (const auto& open : documents_)
        paths << open->document.path;
    return paths;
}

// The index counts from 0 but the message counts from 1: index 2 with two documents open gives
// "There is no document 3; 2 are open."
Result<OpenDocument*> Application::documentAt(int index)
{
    if (index < 0 || index >= documentCount())
        return Error { kNoSuchObjectErr,
            QStringLiteral("There is no document %1; %2 are open.")
                .arg(index + 1)
                .arg(documentCount()) };
    return documents_[index].get();
}

Result<OpenDocument*> Application::documentNamed(const QString& name)
{
    // If two documents share a name, the one nearer the front is found.
    for (const auto& open : documents_) {
        if (open->document.name == name)
            return open.get();
    }
    return noSuchDocument(name);
}

Status Application::bringToFront(const QString& name)
{
    const auto it = std::find_if(documents_.begin(), documents_.end(),
        [&](const auto& open) { return open->document.name == name; });
    if (it == documents_.end())
        return noSuchDocument(name);
    std::rotate(documents_.begin(), it, it + 1);
    return {};
}

QList<GraphicProperties> Application::allGraphicProperties(const OpenDocument& open)
{
    QList<GraphicProperties> all;
    // The call is qualified because the member function of the same name hides the free one.
    for (const Graphic& graphic : open.document.graphics)
        all << sim::indesign::graphicProperties(graphic, pixelSizes());
    return all;
}

Result<GraphicProperties> Application::graphicProperties(const OpenDocument& open, GraphicId id)
{
    const Graphic* graphic = open.document.findGraphic(id);
    if (!graphic)
        return noSuchGraphic(id);
    return sim::indesign::graphicProperties(*graphic, pixelSizes());
}

Status Application::select(OpenDocument& open, const QList<GraphicId>& ids)
{
    // All ids are checked before the selection is assigned, so one unknown id leaves the old
    // selection whole. An empty list clears it.
    for (GraphicId id : ids) {
        if (!open.document.findGraphic(id))
            return noSuchGraphic(id);
    }
    open.selection = ids;
    return {};
}

Status Application::reveal(OpenDocument& open, GraphicId id)
{
    if (!open.document.findGraphic(id))
        return noSuchGraphic(id);
    open.selection = { id };
    open.shownGraphic = id;
    return {};
}

// No value means that the request should go on; a value is its final answer. An ignored request
// answers success with the old id although nothing was changed. An unknown graphic gets no fault,
// so the link function reports it.
std::optional<Result<GraphicId>> Application::injectedFault(
    const OpenDocument& open, LinkRequest request, GraphicId id, const QString& path) const
{
    const Graphic* graphic = open.document.findGraphic(id);
    const LinkFault fault
        = graphic && linkFaults_ ? linkFaults_(request, id, path) : LinkFault::none;
    // Each answer is made in its place: GCC 12 takes the moved-from error of a moved answer for
    // one used uninitialised (with the sanitizers' code, -Werror=maybe-uninitialized).
    std::optional<Result<GraphicId>> answer;
    if (fault == LinkFault::ignored)
        answer.emplace(id);
    if (fault == LinkFault::refused)
        answer.emplace(Error { kIOErr,
            QStringLiteral("Cannot %1 the graphic with the id %2: the host refused it.")
                .arg(request == LinkRequest::relink ? QStringLiteral("relink")
                                                    : QStringLiteral("update"))
                .arg(id) });
    return answer;
}

Result<GraphicId> Application::relink(OpenDocument& open, GraphicId id, const QString& newPath)
{
    // A fault ends the request here, before the document is touched.
    if (auto fault = injectedFault(open, LinkRequest::relink, id, newPath))
        return *std::move(fault);
    const Result<GraphicId> result = relinkGraphic(open.document, id, newPath);
    if (result)
        renumber(open, id, result.value());
    return result;
}

Result<GraphicId> Application::update(OpenDocument& open, GraphicId id)
{
    const Graphic* graphic = open.document.findGraphic(id);
    // Copied for the fault check; it is empty when the graphic is unknown or has no link.
    const QString path = graphic && graphic->link ? graphic->link->path : QString();
    if (auto fault = injectedFault(open, LinkRequest::update, id, path))
        return *std::move(fault);
    const Result<GraphicId> result = updateGraphic(open.document, id);
    if (result)
        renumber(open, id, result.value());
    return result;
}

Result<GraphicId> Application::embed(OpenDocument& open, GraphicId id)
{
    // Unlike relink and update, embedding asks for no injected fault.
    const Result<GraphicId> result = embedGraphic(open.document, id);
    if (result)
        renumber(open, id, result.value());
    return result;
}

Result<QString> Application::exportImageForWeb(
    const OpenDocument& open, GraphicId id, const QString& folder)
{
    const Graphic* graphic = open.document.findGraphic(id);
    if (!graphic)
        return noSuchGraphic(id);
    return exportGraphicForWeb(*graphic, folder);
}

Status Application::exportNoDiskPicture(
    const OpenDocument& open, GraphicId id, const QString& filePath)
{
    const Graphic* graphic = open.document.findGraphic(id);
    if (!graphic)
        return noSuchGraphic(id);
    return exportGraphicAsJpeg(*graphic, filePath);
}

// Replaces the id in place, so the selection keeps its order: 401, 407 becomes 401, 408. Without
// this, both fields could name a graphic the document no longer has.
void Application::renumber(OpenDocument& open, GraphicId from, GraphicId to)
{
    if (from == to)
        return;
    std::replace(open.selection.begin(), open.selection.end(), from, to);
    if (open.shownGraphic == from)
        open.shownGraphic = to;
}

} // namespace sim::indesign

/*
 * Relinks, updates or embeds one graphic of a document, or switches its printing. The three link
 * actions share a path: linkOf finds the link, the file's stamp is read, and record copies the
 * file's state into the link before the graphic is given a new id where the document asks for one.
 * The checks come before the first write, so a refused action leaves the document as it was.
 */
#include "sim/indesign/model/LinkActions.h"

#include "sim/indesign/model/Errors.h"
#include "sim/indesign/model/LinkStatus.h"
#include "sim/indesign/model/PictureFile.h"

#include <QDir>

namespace sim::indesign {

namespace {

// The pointer leads into the document's own graphic, so it holds only while that graphic and its
// link stay in place.
Result<Link*> linkOf(Document& document, GraphicId id)
{
    Graphic* graphic = document.findGraphic(id);
    if (!graphic)
        return noSuchGraphic(id);
    if (!graphic->link)
        return Error { kNoSuchObjectErr,
            QStringLiteral("The graphic with the id %1 has no link.").arg(id) };
    return &*graphic->link;
}

// Records the file's present state in the link, and the kind of graphic it makes.
void record(Graphic& graphic, const FileStamp& stamp)
{
    const PictureFormat format = detectPictureFormat(graphic.link->path);
    graphic.link->modified = stamp.modified;
    graphic.link->size = stamp.size;
    graphic.link->type = linkTypeName(format, graphic.link->path);
    // graphicKindFor cannot answer movie, so without this test a movie would turn into another
    // kind.
    if (graphic.kind != GraphicKind::movie)
        graphic.kind = graphicKindFor(format);
}

// Called last, as the id passed in may no longer find the graphic afterwards.
GraphicId renumberIfWanted(Document& document, const Graphic& graphic)
{
    return document.newIdOnRelink ? document.renumberGraphic(graphic.id) : graphic.id;
}

Error fileMissing(const QString& action, GraphicId id, const QString& path)
{
    return { kFileNotFoundErr,
        QStringLiteral("Cannot %1 the graphic with the id %2: its file %3 is missing.")
            .arg(action)
            .arg(id)
            .arg(quoted(path)) };
}

} // namespace

Result<GraphicId> relinkGraphic(Document& document, GraphicId id, const QString& newPath)
{
    const Result<Link*> link = linkOf(document, id);
    if (!link)
        return link.error();
    if (!QDir::isAbsolutePath(newPath) || newPath.contains(QChar(0)))
        return Error {
            kParamErr,
            QStringLiteral("Cannot relink to %1: expected an absolute path.").arg(quoted(newPath))
        };
    // A path such as /a/b/../c.tif is stored as /a/c.tif.
    const QString path = QDir::cleanPath(newPath);
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp)
        return Error { kFileNotFoundErr,
            QStringLiteral("Cannot relink to %1: there is no such file.").arg(quoted(path)) };

    Graphic& graphic = *document.findGraphic(id);
    graphic.link->path = path;
    graphic.link->embedded = false;
    // The new path must be set by now, because record detects the format from the link's path.
    record(graphic, *stamp);
    return renumberIfWanted(document, graphic);
}

Result<GraphicId> updateGraphic(Document& document, GraphicId id)
{
    const Result<Link*> link = linkOf(document, id);
    if (!link)
        return link.error();
    if (link.value()->embedded)
        return Error { kEventFailedErr,
            QStringLiteral("The graphic with the id %1 is embedded and has no file to update from.")
                .arg(id) };
    const std::optional<FileStamp> stamp = fileStamp(link.value()->path);
    if (!stamp)
        return fileMissing(QStringLiteral("update"), id, link.value()->path);

    Graphic& graphic = *document.findGraphic(id);
    record(graphic, *stamp);
    return renumberIfWanted(document, graphic);
}

Result<GraphicId> embedGraphic(Document& document, GraphicId id)
{
    const Result<Link*> link = linkOf(document, id);
    if (!link)
        return link.error();
    // Nothing is read or recorded and the id stays, even if the document renumbers or the file is
    // gone.
    if (link.value()->embedded)
        return id;
    const std::optional<FileStamp> stamp = fileStamp(link.value()->path);
    if (!stamp)
        return fileMissing(QStringLiteral("embed"), id, link.value()->path);

    Graphic& graphic = *document.findGraphic(id);
    record(graphic, *stamp);
    graphic.link->embedded = true;
    return renumberIfWanted(document, graphic);
}

Status setGraphicPrints(Document& document, GraphicId id, bool prints)
{
    // Looks up the graphic directly, since one without a link can be printed or suppressed too.
    Graphic* graphic = document.findGraphic(id);
    if (!graphic)
        return noSuchGraphic(id);
    graphic->nonprinting = !prints;
    // The frame's flag is left alone when printing is suppressed.
    if (prints)
        graphic->frameNonprinting = false;
    return {};
}

} // namespace sim::indesign

/*
 * Builds a simulated document in memory and writes it as compact JSON. The linked files must
 * already exist, because linksToPictures reads their stamps from disk; its links can then be
 * handed out by the graphicAt callback.
 */
#include "bench/support/GeneratedDocument.h"

#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/LinkStatus.h"

#include <QDir>

#include <algorithm>

namespace bench {

using namespace sim::indesign;

Result<QList<Link>> linksToPictures(
    const QStringList& paths, const std::function<QString(const QString&)>& typeNameOf)
{
    QList<Link> links;
    for (const QString& path : paths) {
        const auto stamp = sim::fileStamp(path);
        // One unreadable file fails the whole list, so link i of a returned list belongs to
        // paths[i].
        if (!stamp)
            return Error { ioErr, QStringLiteral("Cannot read %1.").arg(path) };
        links << Link { path, stamp->modified, stamp->size, typeNameOf(path), false };
    }
    return links;
}

Result<QString> writeGeneratedDocument(const QString& folder, const GeneratedDocument& generated)
{
    Document document;
    document.name = generated.name;
    document.path = QDir(folder).filePath(document.name);
    for (const QString& layer : generated.layers)
        document.layers << Layer { layer };
    const int perPage = std::max(generated.graphicsPerPage, 1);
    // Rounds up: 41 graphics at 20 per page give (41 + 19) / 20 = 3 pages. Without graphics one
    // empty page is still made.
    const int pages = (generated.graphicCount + perPage - 1) / perPage;
    for (int page = 0; page < std::max(pages, 1); ++page)
        document.spreads << Spread { { Page { QString::number(page + 1), {} } } };
    for (int i = 0; i < generated.graphicCount; ++i) {
        Graphic graphic = generated.graphicAt(i);
        // Replaces any index the callback set: at 20 per page, graphic 40 gets index 2.
        graphic.placement.index = i / perPage;
        document.graphics << graphic;
    }
    const Status written = writeDocument(document, JsonLayout::compact);
    if (!written)
        return written.error();
    return document.path;
}

} // namespace bench

/*
 * Builds a one-page document in memory from the list of pictures, writing each linked file before
 * its size and date are read back into the link, and saves the document last. A failed write of a
 * picture or of the document throws, so a test does not go on with half a layout.
 */
#include "indesign/testsupport/GeneratedLayout.h"

#include "sim/common/FileStamp.h"
#include "sim/indesign/model/DocumentJson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace e2e {

using namespace sim::indesign;

namespace {

// Creates the parent folders first. NewOnly makes an existing file an error instead of overwriting
// it, so callers test for existence beforehand; a short write throws as well.
void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

QByteArray pictureBytes(const QString& relativePath)
{
    return "picture file " + relativePath.toUtf8() + "\n" + QByteArray(64, 'x');
}

QString makeLayout(testsupport::FixtureTree& tree, const GeneratedLayout& layout)
{
    Document document;
    document.path = tree.path(layout.name);
    document.name = layout.name;
    document.spreads = { Spread { { Page { QStringLiteral("1"), {} } } } };
    document.layers = { Layer { QStringLiteral("Layer 1") } };
    document.newIdOnRelink = layout.newIdOnRelink;
    const QDateTime placed = QDateTime::fromString("2024-03-11T08:15:00Z", Qt::ISODate);
    for (const PlacedPicture& picture : layout.pictures) {
        Graphic graphic;
        graphic.id = picture.id;
        graphic.placement = { PlacementKind::page, 0, QStringLiteral("Layer 1") };
        graphic.placedSize = { 100, 100 };
        // With noDiskFile the graphic gets no link at all, unlike a missing picture, whose link
        // names a path.
        if (picture.state != LinkState::noDiskFile) {
            const QString path
                = QDir::isAbsolutePath(picture.file) ? picture.file : tree.path(picture.file);
            // When several pictures place one file, the first writes it and the contents given by
            // later ones are not used.
            if (picture.state != LinkState::missing && !QFileInfo::exists(path))
                writeFile(path,
                    picture.contents.isEmpty() ? pictureBytes(picture.file) : picture.contents);
            Link link { path, placed, 0, QStringLiteral("TIFF"),
                picture.state == LinkState::embedded };
            // A missing file has no stamp, so its link keeps the values it was built with.
            if (const std::optional<sim::FileStamp> stamp = sim::fileStamp(path)) {
                link.size = stamp->size;
                // Dating the link an hour before the file makes the file look changed since it was
                // placed.
                link.modified = picture.state == LinkState::modified
                    ? stamp->modified.addSecs(-3600)
                    : stamp->modified;
            }
            graphic.link = link;
        }
        document.graphics << graphic;
    }
    if (!writeDocument(document))
        throw std::runtime_error("cannot write " + document.path.toStdString());
    return document.path;
}

} // namespace e2e

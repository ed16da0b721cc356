#include "platform/spotlight/MDItem.h"

#include "platform/imageio/TIFFHeader.h"
#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/FileKinds.h"
#include "platform/spotlight/ColorSpace.h"
#include "platform/spotlight/EmbeddedMetadata.h"
#include "platform/spotlight/FileAttributes.h"
#include "platform/spotlight/ProfileName.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <limits>

namespace {

// For pictures Exiv2 does not measure: a TIFF whose metadata it cannot read, BigTIFF, and
// the formats only Qt reads. Qt's readers are not asked about a damaged file of a format
// Exiv2 knows: they would report the damage on the console.
QSize fallbackPixelSize(const QString& path, bool formatKnown)
{
    if (const auto tiff = imageio::ReadTIFFHeader(path)) {
        constexpr quint32 largest = std::numeric_limits<int>::max();
        if (tiff->width && tiff->height && *tiff->width <= largest && *tiff->height <= largest)
            return QSize(int(*tiff->width), int(*tiff->height));
        return {};
    }
    if (formatKnown)
        return {};
    // The reader is chosen by the name's suffix: probing any file that is no picture could
    // take it for a headerless format. canRead() checks the signature quietly, so a file
    // that is not what its name says is not reported; size() reads only the header.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.canRead() ? reader.size() : QSize();
}

} // namespace

MDItemRef MDItemCreate(const QString& path)
{
    return MDItemCreate(path, launchservices::contentTypeForPath(path));
}

MDItemRef MDItemCreate(const QString& path, const QString& contentType)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable())
        return {};

    QVariantHash attributes;
    // Only regular files are opened: a named pipe would block the reader.
    if (info.isFile()) {
        spotlight::EmbeddedMetadata embedded = spotlight::ReadEmbeddedMetadata(path);
        attributes = std::move(embedded.attributes);
        const QSize size = embedded.pixelSize.isEmpty()
            ? fallbackPixelSize(path, embedded.formatKnown)
            : embedded.pixelSize;
        if (!size.isEmpty()) {
            attributes.insert(kMDItemPixelWidth, qint64(size.width()));
            attributes.insert(kMDItemPixelHeight, qint64(size.height()));
        }
        const QString profile = spotlight::ICCProfileName(embedded.iccProfile);
        if (!profile.isEmpty())
            attributes.insert(kMDItemProfileName, profile);
        const QString colorSpace = spotlight::PictureColorSpace(path, embedded.iccProfile);
        if (!colorSpace.isEmpty())
            attributes.insert(kMDItemColorSpace, colorSpace);
    }

    const spotlight::FileAttributes file = spotlight::ReadFileAttributes(path);
    if (!file.finderComment.isEmpty())
        attributes.insert(kMDItemFinderComment, file.finderComment);
    if (!file.whereFroms.isEmpty())
        attributes.insert(kMDItemWhereFroms, file.whereFroms);
    attributes.insert(kMDItemFSLabel, file.label);

    const QString kind = launchservices::kindStringForContentType(contentType);
    if (!kind.isEmpty())
        attributes.insert(kMDItemKind, kind);

    // Without a date in the metadata the content is as old as the file.
    if (!attributes.contains(kMDItemContentCreationDate)) {
        const QDateTime created
            = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
        if (created.isValid())
            attributes.insert(kMDItemContentCreationDate, created);
    }
    return std::make_shared<const MDItem>(std::move(attributes));
}

QVariant MDItemCopyAttribute(const MDItemRef& item, const QString& name)
{
    return item ? item->attributes().value(name) : QVariant();
}

#include "platform/spotlight/MDItem.h"

#include "platform/imageio/TIFFHeader.h"
#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/FileKinds.h"
#include "platform/spotlight/ColorSpace.h"
#include "platform/spotlight/EmbeddedMetadata.h"
#include "platform/spotlight/FileAttributes.h"
#include "platform/spotlight/MetadataBytes.h"
#include "platform/spotlight/ProfileName.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <limits>

namespace {

// For pictures Exiv2 does not measure: a TIFF whose metadata it cannot read, BigTIFF, and
// the formats only Qt reads. Qt's readers are not asked about a damaged file of a format
// Exiv2 knows: they would report the damage on the console.
QSize fallbackPixelSize(const spotlight::MetadataFile& file, bool formatKnown)
{
    if (const auto tiff = file.tiffHeader()) {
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
    QImageReader reader(file.path(), QFileInfo(file.path()).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.canRead() ? reader.size() : QSize();
}

} // namespace

MDItemRef MDItemCreate(const QString& path)
{
    const spotlight::MetadataFile file(path);
    return MDItemCreate(file, ContentTypeOf(file));
}

MDItemRef MDItemCreate(const QString& path, const QString& contentType)
{
    return MDItemCreate(spotlight::MetadataFile(path), contentType);
}

QString ContentTypeOf(const spotlight::MetadataFile& file)
{
    return file.exists()
        ? launchservices::contentTypeForExistingPath(file.path(), file.isRegularFile())
        : QString();
}

MDItemRef MDItemCreate(const spotlight::MetadataFile& file, const QString& contentType)
{
    if (!file.exists() || !file.isReadable())
        return {};

    QVariantHash attributes;
    if (file.isRegularFile()) {
        spotlight::EmbeddedMetadata embedded = spotlight::ReadEmbeddedMetadata(file);
        attributes = std::move(embedded.attributes);
        const QSize size = embedded.pixelSize.isEmpty()
            ? fallbackPixelSize(file, embedded.formatKnown)
            : embedded.pixelSize;
        if (!size.isEmpty()) {
            attributes.insert(kMDItemPixelWidth, qint64(size.width()));
            attributes.insert(kMDItemPixelHeight, qint64(size.height()));
        }
        const QString profile = spotlight::ICCProfileName(embedded.iccProfile);
        if (!profile.isEmpty())
            attributes.insert(kMDItemProfileName, profile);
        const QString colorSpace = spotlight::PictureColorSpace(file, embedded.iccProfile);
        if (!colorSpace.isEmpty())
            attributes.insert(kMDItemColorSpace, colorSpace);
    }

    const spotlight::FileAttributes attributesOfFile = spotlight::ReadFileAttributes(file.path());
    if (!attributesOfFile.finderComment.isEmpty())
        attributes.insert(kMDItemFinderComment, attributesOfFile.finderComment);
    if (!attributesOfFile.whereFroms.isEmpty())
        attributes.insert(kMDItemWhereFroms, attributesOfFile.whereFroms);
    attributes.insert(kMDItemFSLabel, attributesOfFile.label);

    const QString kind = launchservices::kindStringForContentType(contentType);
    if (!kind.isEmpty())
        attributes.insert(kMDItemKind, kind);

    // Without a date in the metadata the content is as old as the file.
    if (!attributes.contains(kMDItemContentCreationDate)) {
        const QDateTime created = file.created();
        if (created.isValid())
            attributes.insert(kMDItemContentCreationDate, created);
    }
    return std::make_shared<const MDItem>(std::move(attributes));
}

QVariant MDItemCopyAttribute(const MDItemRef& item, const QString& name)
{
    return item ? item->attributes().value(name) : QVariant();
}

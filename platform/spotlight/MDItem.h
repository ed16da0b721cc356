#pragma once

// Spotlight stand-in: the metadata of one file, read once when the item is made and kept.
//
// Sources: the picture's Exif, IPTC and XMP metadata and its pixel size (Exiv2, falling
// back to the TIFF header and to Qt's image readers), the name of its embedded ICC profile
// (Little CMS), its colour model (that profile's, else the format's header), its kind
// (Launch Services), the file's creation time, and these extended attributes:
//   user.xdg.comment       the Finder comment (kMDItemFinderComment)
//   user.xdg.origin.url    where the file came from, then user.xdg.referrer.url: the
//                          entries of kMDItemWhereFroms
//   user.xdg.tags          comma-separated tag names; the first that names a label colour
//                          ("Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange",
//                          in any case) gives kMDItemFSLabel 1 to 7, else it is 0
//
// Values are typed as Spotlight gives them: integers as qint64 (pixel sizes, ISO speed,
// label), reals as double, texts as QString, lists as QStringList (authors, keywords,
// where-froms), dates as QDateTime. An attribute the file does not have is absent.
// Items are immutable and may be shared between threads; items may be made in parallel.

#include "platform/spotlight/MDItemAttributes.h"

#include <QString>
#include <QVariant>
#include <QVariantHash>

#include <memory>

class MDItem {
public:
    explicit MDItem(QVariantHash attributes)
        : attributes_(std::move(attributes))
    {
    }

    const QVariantHash& attributes() const { return attributes_; }

private:
    QVariantHash attributes_;
};

using MDItemRef = std::shared_ptr<const MDItem>;

namespace spotlight {
class MetadataFile;
}

// Empty when there is no file at path or it cannot be read.
MDItemRef MDItemCreate(const QString& path);
// The same for a file whose content type (launchservices::contentTypeForPath) is known.
MDItemRef MDItemCreate(const QString& path, const QString& contentType);
// The same for a file already looked at, whose type ContentTypeOf gives from that look.
MDItemRef MDItemCreate(const spotlight::MetadataFile& file, const QString& contentType);
QString ContentTypeOf(const spotlight::MetadataFile& file);

// Invalid when the item is empty or lacks the attribute.
QVariant MDItemCopyAttribute(const MDItemRef& item, const QString& name);

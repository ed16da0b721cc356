#include "platform/launchservices/TypeIdentifiers.h"

#include "platform/launchservices/ContentTypes.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <array>
#include <utility>

namespace {

// Canonical shared-mime-info names (aliases resolve to these), each with its identifier and
// the identifier's preferred filename extension.
struct TypeEntry {
    const char* mime;
    const char* identifier;
    const char* extension;
};
constexpr std::array<TypeEntry, 10> kIdentifiers = { {
    { "image/jpeg", "public.jpeg", "jpeg" },
    { "image/tiff", "public.tiff", "tiff" },
    { "image/png", "public.png", "png" },
    { "image/gif", "com.compuserve.gif", "gif" },
    { "image/bmp", "com.microsoft.bmp", "bmp" },
    { "application/pdf", "com.adobe.pdf", "pdf" },
    { "image/x-eps", "com.adobe.encapsulated-postscript", "eps" },
    { "image/vnd.adobe.photoshop", "com.adobe.photoshop-image", "psd" },
    { "application/illustrator", "com.adobe.illustrator.ai-image", "ai" },
    { "inode/directory", "public.folder", "" },
} };

// Bytes of no known kind: their type has no extension.
constexpr const char* kUnknownBytes = "application/octet-stream";

constexpr const char* kIllustrator = "com.adobe.illustrator.ai-image";

} // namespace

QString LSCopyTypeIdentifierForPath(const QString& path)
{
    const QString mime = launchservices::contentTypeForPath(path);
    if (mime.isEmpty())
        return {};
    // Illustrator files are PDF inside; the name tells them apart.
    if (mime == QLatin1String("application/pdf")
        && QFileInfo(path).suffix().compare(QLatin1String("ai"), Qt::CaseInsensitive) == 0)
        return QLatin1String(kIllustrator);
    for (const TypeEntry& entry : kIdentifiers) {
        if (mime == QLatin1String(entry.mime))
            return QLatin1String(entry.identifier);
    }
    return QStringLiteral("public.data");
}

QString StandardFileExtensionForPath(const QString& path)
{
    const QString identifier = LSCopyTypeIdentifierForPath(path);
    if (identifier.isEmpty())
        return {};
    for (const TypeEntry& entry : kIdentifiers) {
        if (identifier == QLatin1String(entry.identifier))
            return QLatin1String(entry.extension);
    }
    const QString mime = launchservices::contentTypeForPath(path);
    if (mime == QLatin1String(kUnknownBytes))
        return {};
    return QMimeDatabase().mimeTypeForName(mime).preferredSuffix();
}

#include "platform/launchservices/TypeIdentifiers.h"

#include "platform/launchservices/ContentTypes.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace {

// Canonical shared-mime-info names; aliases resolve to these.
constexpr std::array<std::pair<const char*, const char*>, 10> kIdentifiers = { {
    { "image/jpeg", "public.jpeg" },
    { "image/tiff", "public.tiff" },
    { "image/png", "public.png" },
    { "image/gif", "com.compuserve.gif" },
    { "image/bmp", "com.microsoft.bmp" },
    { "application/pdf", "com.adobe.pdf" },
    { "image/x-eps", "com.adobe.encapsulated-postscript" },
    { "image/vnd.adobe.photoshop", "com.adobe.photoshop-image" },
    { "application/illustrator", "com.adobe.illustrator.ai-image" },
    { "inode/directory", "public.folder" },
} };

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
    for (const auto& [mimeName, identifier] : kIdentifiers) {
        if (mime == QLatin1String(mimeName))
            return QLatin1String(identifier);
    }
    return QStringLiteral("public.data");
}

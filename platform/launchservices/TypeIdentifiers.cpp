/*
 * Turns the content type found for a path into a uniform type identifier and answers questions
 * about identifiers from two constant tables. A path goes through
 * launchservices::contentTypeForPath to a MIME name, which the first table maps to an identifier;
 * the description and the extension are read from that same table by identifier. The second table
 * is walked recursively to decide conformance. The tables are the sole data held here and are
 * constant, so the functions can be called in any order.
 */
#include "platform/launchservices/TypeIdentifiers.h"

#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/FileKinds.h"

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
// Searched from the top by MIME name or by identifier, and the first match ends the search. The
// empty extension of the folder entry is an answer in itself: it keeps a folder from reaching the
// MIME database's suffixes.
constexpr std::array<TypeEntry, 11> kIdentifiers = { {
    { "image/jpeg", "public.jpeg", "jpeg" },
    { "image/tiff", "public.tiff", "tiff" },
    { "image/png", "public.png", "png" },
    { "image/gif", "com.compuserve.gif", "gif" },
    { "image/bmp", "com.microsoft.bmp", "bmp" },
    { "application/pdf", "com.adobe.pdf", "pdf" },
    { "application/postscript", "com.adobe.postscript", "ps" },
    { "image/x-eps", "com.adobe.encapsulated-postscript", "eps" },
    { "image/vnd.adobe.photoshop", "com.adobe.photoshop-image", "psd" },
    { "application/illustrator", "com.adobe.illustrator.ai-image", "ai" },
    { "inode/directory", "public.folder", "" },
} };

// What each type is a kind of, its nearest kinds first; the kinds' own kinds follow from
// their entries.
struct Conformance {
    const char* identifier;
    std::array<const char*, 2> kindOf;
};
// The links must stay free of cycles, since the recursive walk keeps no record of what it has
// visited. An entry with one kind leaves its second slot null. "public.item" has no entry, so the
// walk ends there.
constexpr std::array<Conformance, 16> kConformances = { {
    { "public.jpeg", { "public.image" } },
    { "public.tiff", { "public.image" } },
    { "public.png", { "public.image" } },
    { "com.compuserve.gif", { "public.image" } },
    { "com.microsoft.bmp", { "public.image" } },
    { "com.adobe.photoshop-image", { "public.image" } },
    { "com.adobe.encapsulated-postscript", { "com.adobe.postscript", "public.image" } },
    { "com.adobe.illustrator.ai-image", { "com.adobe.pdf", "public.image" } },
    { "com.adobe.pdf", { "public.data", "public.composite-content" } },
    { "com.adobe.postscript", { "public.data" } },
    { "public.image", { "public.data" } },
    { "public.composite-content", { "public.content" } },
    { "public.content", { "public.item" } },
    { "public.data", { "public.item" } },
    { "public.folder", { "public.directory" } },
    { "public.directory", { "public.item" } },
} };

// A picture format the table does not name.
constexpr const char* kImage = "public.image";

// Bytes of no known kind: their type has no extension.
constexpr const char* kUnknownBytes = "application/octet-stream";

constexpr const char* kIllustrator = "com.adobe.illustrator.ai-image";

} // namespace

// The ".ai" check has to come before the table search, which would otherwise answer
// "com.adobe.pdf" for such a file.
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
    if (mime.startsWith(QLatin1String("image/")))
        return QLatin1String(kImage);
    // Reached by existing files of any other type, for example text/plain.
    return QStringLiteral("public.data");
}

// Searches depth first: "public.jpeg" against "public.data" fails the equality test, goes on to
// "public.image", then to "public.data", which is equal.
bool UTTypeConformsTo(const QString& identifier, const QString& conformsToIdentifier)
{
    if (identifier == conformsToIdentifier)
        return true;
    for (const Conformance& entry : kConformances) {
        if (identifier != QLatin1String(entry.identifier))
            continue;
        // Unused slots are null and are skipped before a string is made of them.
        for (const char* kind : entry.kindOf) {
            if (kind && UTTypeConformsTo(QLatin1String(kind), conformsToIdentifier))
                return true;
        }
        // An identifier has one entry, so no later row could change the answer.
        return false;
    }
    return false;
}

// "public.image" and "public.data" stand for no single MIME name and have no row here, so they get
// the empty description.
QString UTTypeCopyDescription(const QString& identifier)
{
    for (const TypeEntry& entry : kIdentifiers) {
        if (identifier == QLatin1String(entry.identifier))
            return launchservices::kindStringForContentType(QLatin1String(entry.mime));
    }
    return {};
}

QString StandardFileExtensionForPath(const QString& path)
{
    // Going by the identifier gives an Illustrator file with PDF contents the extension "ai",
    // where its MIME type alone would lead to "pdf".
    const QString identifier = LSCopyTypeIdentifierForPath(path);
    if (identifier.isEmpty())
        return {};
    for (const TypeEntry& entry : kIdentifiers) {
        if (identifier == QLatin1String(entry.identifier))
            return QLatin1String(entry.extension);
    }
    // Files that are just "public.image" or "public.data" arrive here, and their MIME type is
    // still specific: text/plain gives "txt".
    const QString mime = launchservices::contentTypeForPath(path);
    if (mime == QLatin1String(kUnknownBytes))
        return {};
    return QMimeDatabase().mimeTypeForName(mime).preferredSuffix();
}

/*
 * Compares file specifications, finds the application for a document and gives a file's display
 * name. The application search turns the spec into a path, asks by content type, then by the
 * extension's type, and turns the application's path back into a spec.
 */
#include "carbon/common/files/FileSpecRoutines.h"

#include "platform/filemanager/FSSpecs.h"
#include "platform/launchservices/ContentTypes.h"
#include "platform/launchservices/DefaultApplication.h"

#include <QMimeDatabase>

namespace carbon {

namespace {

std::optional<LSApplicationInfo> applicationForType(
    const QString& contentType, launchservices::DefaultApplicationCache* applications)
{
    return applications ? applications->defaultApplicationForContentType(contentType)
                        : LSCopyDefaultApplicationForContentType(contentType);
}

std::optional<LSApplicationInfo> applicationForFile(
    const QString& path, launchservices::DefaultApplicationCache* applications)
{
    const QString contentType = launchservices::contentTypeForPath(path);
    if (auto application = applicationForType(contentType, applications))
        return application;
    // MatchExtension looks at the name alone, not the contents. When it gives the type already
    // tried, a second lookup could add nothing.
    const QString byExtension
        = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    if (byExtension == contentType)
        return std::nullopt;
    return applicationForType(byExtension, applications);
}

} // namespace

bool FilesAreTheSame(const FSSpec& first, const FSSpec& second)
{
    // itemName() is compared, not the name field, which holds no more than 63 bytes of a longer
    // name.
    return first.vRefNum == second.vRefNum && first.parID == second.parID
        && first.itemName() == second.itemName();
}

OSErr FindApplicationFromDocument(const FSSpec& document, FSSpec* application, OSType* creator,
    launchservices::DefaultApplicationCache* applications)
{
    FInfo info;
    if (const OSErr error = FSpGetFInfo(&document, &info); error != noErr)
        return error;
    // Set before the search, so the caller has the creator even when no application is found.
    if (creator)
        *creator = info.fdCreator;
    const std::optional<QString> path = PathOfFSSpec(document);
    const std::optional<LSApplicationInfo> found
        = path ? applicationForFile(*path, applications) : std::nullopt;
    if (!found)
        return kLSApplicationNotFoundErr;
    // A local spec is filled first, so *application keeps its old value on every failure.
    FSSpec spec;
    if (const OSErr error = FSSpecForPath(found->path, &spec); error != noErr)
        return error;
    if (application)
        *application = spec;
    return noErr;
}

void GetFileNameFromFileFSSpec(const FSSpec& spec, LocalString& text)
{
    const std::optional<QString> path = PathOfFSSpec(spec);
    text = path ? LocalString::fromQString(LSCopyDisplayNameForURL(*path)) : LocalString {};
}

} // namespace carbon

/*
 * Turns the rename tool's requests into argument dictionaries for the script object and turns its
 * answers back into typed values. Each request carries the application's path and the document's
 * full path, so it does not depend on which document is in front. Relink answers are matched to
 * their requests by position, while link answers carry their own ids.
 */
#include "indesign/v7/RenameHost7.h"

#include "browser/core/PictureStatus.h"
#include "indesign/v7/InDesignScript.h"
#include "platform/filemanager/HFSPath.h"

namespace {

QVariantMap argumentsFor(const RenameDocument& document)
{
    return { { QStringLiteral("indesignPath"), document.applicationPath },
        { QStringLiteral("documentPath"), document.documentPath } };
}

} // namespace

RenameHost7::RenameHost7(InDesignScript& script)
    : script_(script)
{
}

bool RenameHost7::documentIsOpen(const RenameDocument& document)
{
    return script_.isDocumentOpen(argumentsFor(document)).toBool();
}

std::vector<std::optional<qint64>> RenameHost7::relinkPictures(
    const RenameDocument& document, std::span<const RenameRelink> relinks)
{
    QVariantList pictures;
    pictures.reserve(qsizetype(relinks.size()));
    for (const RenameRelink& relink : relinks) {
        // A path without an HFS form goes as it is, so there is still one entry per relink and the
        // answers keep their positions.
        pictures << QVariant(QVariantMap { { QStringLiteral("thePictureID"), relink.pictureID },
            { QStringLiteral("theNewPath"),
                HFSPathFromPOSIXPath(relink.newPath).value_or(relink.newPath) },
            { QStringLiteral("showError"), relink.showError ? 1 : 0 } });
    }
    QVariantMap arguments = argumentsFor(document);
    arguments.insert(QStringLiteral("renamedPictures"), pictures);
    const QVariantList answers = script_.relinkRenamedPictures(arguments).toList();
    std::vector<std::optional<qint64>> ids;
    ids.reserve(relinks.size());
    for (std::size_t i = 0; i < relinks.size(); ++i) {
        bool ok = false;
        // Past the end of a short or empty answer value() gives an invalid QVariant, which fails
        // the conversion just as a refused relink does; either becomes nullopt at its own
        // position.
        const qint64 id = answers.value(qsizetype(i)).toLongLong(&ok);
        ids.push_back(ok ? std::optional(id) : std::nullopt);
    }
    return ids;
}

std::vector<RenameLinkState> RenameHost7::readLinks(
    const RenameDocument& document, std::span<const qint64> pictureIDs)
{
    QVariantList ids;
    ids.reserve(qsizetype(pictureIDs.size()));
    for (qint64 id : pictureIDs)
        ids << id;
    QVariantMap arguments = argumentsFor(document);
    arguments.insert(QStringLiteral("thePictureIDs"), ids);
    std::vector<RenameLinkState> links;
    // Graphics the document no longer holds are left out, so match the result by id, not by
    // position in pictureIDs.
    for (const QVariant& answer : script_.linksForPictureIDs(arguments).toList()) {
        const QVariantList link = answer.toList();
        links.push_back({ link.value(0).toLongLong(), link.value(1).toString(),
            link.value(2).toLongLong() == kApplicationStatusProfile.missing });
    }
    return links;
}

bool RenameHost7::saveDocument(const RenameDocument& document)
{
    return script_.saveDocument(argumentsFor(document)).toBool();
}

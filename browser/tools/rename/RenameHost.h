#pragma once

// What the rename asks of the host application: relinking the pictures of one document to
// their renamed files, reading their links back, and saving that document. The document is
// named by its full path, so every request reaches the document the rename list was made
// from, whichever document is in front by then. Each deliverable gives its form. Called from
// the batch's thread or from the main thread, one call at a time.

#include <QString>

#include <optional>
#include <span>
#include <vector>

struct RenameDocument {
    QString applicationPath; // the host application's path; a form that needs none ignores it
    QString documentPath; // the document file's full POSIX path

    bool operator==(const RenameDocument&) const = default;
};

struct RenameRelink {
    qint64 pictureID;
    QString newPath; // POSIX
    // The host may show its own error: for the rename in place, never for the batch.
    bool showError = false;

    bool operator==(const RenameRelink&) const = default;
};

struct RenameLinkState {
    qint64 pictureID;
    QString path; // POSIX
    bool missing = false;

    bool operator==(const RenameLinkState&) const = default;
};

class RenameHost {
public:
    virtual ~RenameHost() = default;

    // True for a host asked on the main thread (a plug-in inside it, a script run there): the
    // batch then runs there one file at a time, each file's relinks and reads before the next
    // row, letting events through between files so the cancel key is seen. Such a form reads
    // every relinked picture again into the picture lists, so the preview's end re-sorts the
    // list rather than loading the document again.
    virtual bool runsOnMainThread() const { return false; }

    virtual bool documentIsOpen(const RenameDocument& document) = 0;
    // The alert's title when documentIsOpen stopped the batch.
    virtual QString documentGoneAlert(const QString& documentName) const
    {
        return QStringLiteral("The document “%1” is no longer open.").arg(documentName);
    }
    // The relinks, sent together where the host allows. Per relink, in order, the picture's id
    // afterwards (the host may give a relinked picture a new id, which it reports to the
    // picture lists as for any relink), or none when the host refused it. An answer proves
    // nothing: readLinks tells what the host did.
    virtual std::vector<std::optional<qint64>> relinkPictures(
        const RenameDocument& document, std::span<const RenameRelink> relinks)
        = 0;
    // The links of the pictures as the host has them now, read again; a picture the document
    // no longer holds is left out. The order is the host's.
    virtual std::vector<RenameLinkState> readLinks(
        const RenameDocument& document, std::span<const qint64> pictureIDs)
        = 0;
    virtual bool saveDocument(const RenameDocument& document) = 0;
};

/*
 * Builds a fresh work folder from the examples folder: it reads a manifest and the documents it
 * names, copies the linked pictures, and writes the documents with their links pointing at the
 * copies. The manifest also lists pictures to leave out and pictures to date later than recorded,
 * which yields missing and out-of-date links. Everything that can be checked from the inputs is
 * checked before the work folder is touched. A failure after that point can leave the folder
 * partly filled.
 */
#include "sim/indesign/tools/PrepareExample.h"

#include "sim/common/JsonReader.h"
#include "sim/common/WorkFolder.h"
#include "sim/indesign/model/DocumentJson.h"
#include "sim/indesign/model/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace sim::indesign {

namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kMaxManifestSize = 1024 * 1024;
// One day. The later time makes a copy differ from the time its document recorded.
constexpr int kModifiedLaterBySeconds = 24 * 60 * 60;

// Paths are cleaned and relative to the examples folder. The documents keep their order, which is
// also the order of the returned paths; the other two are only asked whether they contain a file.
struct Manifest {
    QStringList documents;
    QSet<QString> modified;
    QSet<QString> missing;
};

// The problem completes a sentence, so it starts in lower case and has no full stop.
Error failure(int code, const QString& problem)
{
    return { code, QStringLiteral("Cannot prepare the example: %1.").arg(problem) };
}

// A path relative to the examples folder that stays inside it.
bool isInside(const QString& relativePath)
{
    // Cleaning first resolves inner steps: "a/../../b" becomes "../b" and is refused, while
    // "a/../b" becomes "b" and is accepted.
    const QString clean = QDir::cleanPath(relativePath);
    return !clean.isEmpty() && !QDir::isAbsolutePath(clean) && clean != ".."_L1
        && !clean.startsWith("../"_L1);
}

// An absent list counts as empty. Errors collect in the reader, and an entry that could not be
// read adds a path of no use, so the caller must check the reader before using the result.
QStringList readPaths(JsonReader& reader, const QJsonObject& root, const char* key)
{
    QStringList paths;
    const Field list = member(root, {}, key);
    const std::optional<QJsonArray> items = reader.array(list, Presence::optional);
    for (qsizetype i = 0; items && i < items->size(); ++i) {
        const Field entry = item(*items, list.path, i);
        const QString path = reader.string(entry, Presence::required).value_or(QString());
        // The path is judged only while no error has been recorded, so an unreadable entry is not
        // reported a second time as lying outside the folder.
        if (reader.ok() && !isInside(path))
            reader.fail(entry.path, QStringLiteral("expected a path inside the examples folder"));
        paths << QDir::cleanPath(path);
    }
    return paths;
}

Result<Manifest> readManifest(const QString& examplesFolder)
{
    QFile file(QDir(examplesFolder).filePath(u"manifest.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        return failure(kFileNotFoundErr,
            QStringLiteral("cannot read %1: %2").arg(quoted(file.fileName()), file.errorString()));
    QJsonParseError parseError;
    // At most 1 MiB is read, which bounds the memory a wrong file could take.
    const QJsonDocument json = QJsonDocument::fromJson(file.read(kMaxManifestSize), &parseError);
    if (!json.isObject())
        return failure(kCorruptDocumentErr,
            QStringLiteral("%1 is not a JSON object").arg(quoted(file.fileName())));
    JsonReader reader;
    Manifest manifest;
    manifest.documents = readPaths(reader, json.object(), "documents");
    const QStringList modified = readPaths(reader, json.object(), "modified");
    const QStringList missing = readPaths(reader, json.object(), "missing");
    manifest.modified = QSet<QString>(modified.cbegin(), modified.cend());
    manifest.missing = QSet<QString>(missing.cbegin(), missing.cend());
    // The checks on the list as a whole wait until its entries are known to be good.
    if (reader.ok() && manifest.documents.isEmpty())
        reader.fail(u"documents"_s, QStringLiteral("expected at least one document"));
    // The paths were cleaned on reading, so "a.json" and "./a.json" count as the same document.
    // Two copies would be written to the same place.
    if (reader.ok() && manifest.documents.removeDuplicates() > 0)
        reader.fail(u"documents"_s, QStringLiteral("a document is named twice"));
    if (!reader.ok())
        return failure(kCorruptDocumentErr,
            QStringLiteral("%1: %2").arg(quoted(file.fileName()), reader.error()));
    return manifest;
}

Status prepareWorkFolder(const QString& workFolder)
{
    if (const std::optional<QString> problem = renewWorkFolder(workFolder))
        return failure(kParamErr, *problem);
    return {};
}

// The files the documents link to, relative to the examples folder, with the time each
// document recorded for it.
Result<QMap<QString, QDateTime>> linkedFiles(const QList<Document>& documents, const QDir& examples)
{
    // The key is the relative path, so a picture used by several graphics or documents is copied
    // once.
    QMap<QString, QDateTime> files;
    for (const Document& document : documents) {
        for (const Graphic& graphic : document.graphics) {
            if (!graphic.link)
                continue;
            const QString relative = examples.relativeFilePath(graphic.link->path);
            if (!isInside(relative))
                return failure(kParamErr,
                    QStringLiteral("%1 links to %2, outside the examples folder")
                        .arg(quoted(document.name), quoted(graphic.link->path)));
            // One copy can carry only one modification time, so documents that disagree about it
            // cannot both be satisfied. Equal times are fine and simply merge.
            const auto known = files.constFind(relative);
            if (known != files.cend() && *known != graphic.link->modified)
                return failure(kCorruptDocumentErr,
                    QStringLiteral("%1 is recorded with two different modification times")
                        .arg(quoted(relative)));
            files.insert(relative, graphic.link->modified);
        }
    }
    return files;
}

Status copyFile(const QString& from, const QString& to)
{
    // Linked files may lie in subfolders, which the new work folder does not have yet.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return failure(kIOErr, QStringLiteral("cannot make the folder of %1").arg(quoted(to)));
    // QFile::copy refuses to replace an existing file.
    QFile source(from);
    if (!source.copy(to))
        return failure(kIOErr,
            QStringLiteral("cannot copy %1 to %2: %3")
                .arg(quoted(from), quoted(to), source.errorString()));
    return {};
}

} // namespace

// Sets only the modification time, to the millisecond: 1500 ms becomes 1 second and 500000000
// nanoseconds.
Status setFileModificationTime(const QString& path, const QDateTime& time)
{
    const qint64 ms = time.toMSecsSinceEpoch();
    struct timespec times[2];
    // The first entry is the access time, and UTIME_OMIT leaves it as it is.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000L;
    if (ms < 0) { // whole seconds round towards the past
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000L;
    }
    if (utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        return Error { kIOErr,
            QStringLiteral("Cannot set the modification time of %1: %2.")
                .arg(quoted(path), QString::fromLocal8Bit(std::strerror(errno))) };
    return {};
}

Result<QStringList> prepareExample(const QString& examplesFolder, const QString& workFolder)
{
    // Both folders are made absolute first, so that the stored links and returned paths do not
    // depend on the current folder.
    const QDir examples(QFileInfo(examplesFolder).absoluteFilePath());
    const QDir work(QFileInfo(workFolder).absoluteFilePath());
    const Result<Manifest> manifest = readManifest(examples.path());
    if (!manifest)
        return manifest.error();

    // All documents are loaded before anything is written, since the files to copy are known only
    // from their links together.
    QList<Document> documents;
    for (const QString& name : manifest.value().documents) {
        Result<Document> document = readDocument(examples.filePath(name));
        if (!document)
            return document.error();
        documents << std::move(document).value();
    }
    const Result<QMap<QString, QDateTime>> files = linkedFiles(documents, examples);
    if (!files)
        return files.error();
    // A misspelt name in the manifest would otherwise go unnoticed, and its picture would be
    // copied as an ordinary one.
    for (const QString& named : manifest.value().modified + manifest.value().missing) {
        if (!files.value().contains(named))
            return failure(kParamErr,
                QStringLiteral("the manifest names %1, which no document links to")
                    .arg(quoted(named)));
    }

    if (const Status ready = prepareWorkFolder(work.path()); !ready)
        return ready.error();
    for (auto it = files.value().cbegin(); it != files.value().cend(); ++it) {
        // The picture is left out but its link is still rewritten below, so the document refers to
        // a file that is not there. This also wins if a file is listed as modified too.
        if (manifest.value().missing.contains(it.key()))
            continue;
        const QString copy = work.filePath(it.key());
        if (const Status copied = copyFile(examples.filePath(it.key()), copy); !copied)
            return copied.error();
        // A copy gets the time its document recorded, so that it matches; one listed as modified
        // gets that time plus a day.
        const QDateTime time = manifest.value().modified.contains(it.key())
            ? it.value().addSecs(kModifiedLaterBySeconds)
            : it.value();
        // The time has to be set after copying, because writing the copy gives it a time of its
        // own.
        if (const Status timed = setFileModificationTime(copy, time); !timed)
            return timed.error();
    }

    QStringList paths;
    for (int i = 0; i < documents.size(); ++i) {
        Document& document = documents[i];
        // The document moves to the same relative place in the work folder, and this new path is
        // where it is written.
        document.path = work.filePath(manifest.value().documents[i]);
        for (Graphic& graphic : document.graphics) {
            // The old path is still absolute within the examples folder, so its relative part can
            // be carried over: "pictures/a.png" there becomes "pictures/a.png" here.
            if (graphic.link)
                graphic.link->path = work.filePath(examples.relativeFilePath(graphic.link->path));
        }
        if (!QDir().mkpath(QFileInfo(document.path).absolutePath()))
            return failure(
                kIOErr, QStringLiteral("cannot make the folder of %1").arg(quoted(document.path)));
        if (const Status written = writeDocument(document); !written)
            return written.error();
        // Added only once the document is written, in manifest order, so callers can pick
        // documents by position.
        paths << document.path;
    }
    return paths;
}

} // namespace sim::indesign

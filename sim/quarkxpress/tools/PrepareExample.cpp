/*
 * Builds the working copy in one pass over the manifest's projects. For each project the model
 * reader finds the linked pictures, which are copied and stamped, and then the project's raw JSON
 * is written out with those times filled in. The times are keyed by the path relative to the
 * examples folder; both the copying and the JSON step must form that key alike, or a picture keeps
 * its old time. Failures travel as a message in the variant and end the work at once, which can
 * leave a partly filled work folder.
 */
#include "sim/quarkxpress/tools/PrepareExample.h"

#include "sim/common/FileStamp.h"
#include "sim/common/JsonReader.h"
#include "sim/common/Quoted.h"
#include "sim/common/WorkFolder.h"
#include "sim/quarkxpress/model/ProjectJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

namespace sim::quarkxpress {

namespace {

// Limits what is read of the manifest, in bytes. A longer file is cut off there, and JSON cut
// short does not parse.
constexpr qint64 kMaxManifestSize = 1024 * 1024;
constexpr qint64 kModifiedEarlierBySeconds = 24 * 60 * 60;

struct Manifest {
    QStringList projects;
    // Sets, since these two are only asked whether they hold a path, while the projects keep their
    // order for the result.
    QSet<QString> modified;
    QSet<QString> missing;
};

QString failure(const QString& problem)
{
    return QStringLiteral("Cannot prepare the example: %1.").arg(problem);
}

// A clean path relative to the examples folder that stays inside it; empty otherwise.
QString insidePath(const QString& relativePath)
{
    // Cleaning comes first so that inner ".." are resolved: "a/../../b" becomes "../b" and is
    // refused, "a/../b" becomes "b" and is kept. After it, a path that leaves the folder can only
    // start with "..".
    const QString clean = QDir::cleanPath(relativePath);
    if (clean.isEmpty() || QDir::isAbsolutePath(clean) || clean == QLatin1String("..")
        || clean.startsWith(QLatin1String("../")))
        return {};
    return clean;
}

// Reads an optional list of paths. An absent list gives an empty one, and the caller has to ask
// reader.ok() before using the result, because an entry that failed is still added as an empty
// path.
QStringList readPaths(JsonReader& reader, const QJsonObject& root, const char* key)
{
    QStringList paths;
    const Field list = member(root, {}, key);
    const std::optional<QJsonArray> items = reader.array(list, Presence::optional);
    for (qsizetype i = 0; items && i < items->size(); ++i) {
        const Field entry = item(*items, list.path, i);
        const QString path
            = insidePath(reader.string(entry, Presence::required).value_or(QString()));
        // A missing or mistyped entry also arrives here as an empty path; asking ok() first keeps
        // its own error from being followed by this one.
        if (reader.ok() && path.isEmpty())
            reader.fail(entry.path, QStringLiteral("expected a path inside the examples folder"));
        paths << path;
    }
    return paths;
}

std::variant<Manifest, QString> readManifest(const QDir& examples)
{
    QFile file(examples.filePath(QStringLiteral("quarkxpress-manifest.json")));
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("cannot read %1").arg(quoted(file.fileName())));
    const QJsonDocument json = QJsonDocument::fromJson(file.read(kMaxManifestSize));
    if (!json.isObject())
        return failure(QStringLiteral("%1 is not a JSON object").arg(quoted(file.fileName())));
    JsonReader reader;
    Manifest manifest;
    manifest.projects = readPaths(reader, json.object(), "projects");
    const QStringList modified = readPaths(reader, json.object(), "modified");
    const QStringList missing = readPaths(reader, json.object(), "missing");
    manifest.modified = QSet<QString>(modified.cbegin(), modified.cend());
    manifest.missing = QSet<QString>(missing.cbegin(), missing.cend());
    // The lists are optional to readPaths, so the need for a project is checked here, and only if
    // nothing failed earlier.
    if (reader.ok() && manifest.projects.isEmpty())
        reader.fail(QStringLiteral("projects"), QStringLiteral("expected at least one project"));
    if (!reader.ok())
        return failure(QStringLiteral("%1: %2").arg(quoted(file.fileName()), reader.error()));
    return manifest;
}

// The picture files of a project, relative to the examples folder.
std::variant<QStringList, QString> linkedFiles(const Project& project, const QDir& examples)
{
    QStringList files;
    for (const Layout& layout : project.layouts) {
        for (const Box& box : layout.boxes()) {
            // Text boxes and groups have no picture, and a picture without a path has no file to
            // copy.
            if (!box.picture || box.picture->path.isEmpty())
                continue;
            // The path inside the examples folder is also the place in the work folder, so a link
            // leading out of the one would be written outside the other.
            const QString relative = insidePath(examples.relativeFilePath(box.picture->path));
            if (relative.isEmpty())
                return failure(QStringLiteral("%1 links to %2, outside the examples folder")
                                   .arg(quoted(project.name), quoted(box.picture->path)));
            // A picture used in several boxes is listed once.
            if (!files.contains(relative))
                files << relative;
        }
    }
    return files;
}

// The project's JSON with the modification time each copied picture is to have.
QJsonObject withRecordedTimes(QJsonObject root, const QDir& projectFolder, const QDir& examples,
    const QHash<QString, QString>& times)
{
    // Qt's JSON values are copies, so a change has to be put back at each level: picture, box,
    // boxes, layout, layouts, root.
    QJsonArray layouts = root.value(QLatin1String("layouts")).toArray();
    for (auto layout = layouts.begin(); layout != layouts.end(); ++layout) {
        QJsonObject layoutObject = layout->toObject();
        QJsonArray boxes = layoutObject.value(QLatin1String("boxes")).toArray();
        for (auto box = boxes.begin(); box != boxes.end(); ++box) {
            QJsonObject boxObject = box->toObject();
            QJsonObject picture = boxObject.value(QLatin1String("picture")).toObject();
            const QString path = picture.value(QLatin1String("path")).toString();
            if (path.isEmpty())
                continue;
            // Links are relative to the project's own folder. For a project in "sub",
            // "../pictures/a.jpg" becomes "pictures/a.jpg", the key used in times.
            const QString relative
                = examples.relativeFilePath(QDir::cleanPath(projectFolder.absoluteFilePath(path)));
            // Pictures named as missing have no time here and keep the one in the example.
            if (const auto time = times.constFind(relative); time != times.cend()) {
                picture.insert(QLatin1String("modified"), *time);
                boxObject.insert(QLatin1String("picture"), picture);
                *box = boxObject;
            }
        }
        layoutObject.insert(QLatin1String("boxes"), boxes);
        *layout = layoutObject;
    }
    root.insert(QLatin1String("layouts"), layouts);
    return root;
}

} // namespace

std::variant<QStringList, QString> prepareQuarkXPressExample(
    const QString& examplesFolder, const QString& workFolder)
{
    const QDir examples(QFileInfo(examplesFolder).absoluteFilePath());
    const QDir work(QFileInfo(workFolder).absoluteFilePath());
    auto manifest = readManifest(examples);
    if (const auto* error = std::get_if<QString>(&manifest))
        return *error;
    const Manifest& wanted = std::get<Manifest>(manifest);

    // Done after the manifest is read, so that a faulty manifest leaves an earlier work folder as
    // it was.
    if (const std::optional<QString> problem = renewWorkFolder(work.path()))
        return failure(*problem);

    QStringList prepared;
    // Shared by all projects, so a picture linked from two is copied once and has the same time in
    // both.
    QHash<QString, QString> times; // relative path -> recorded modification time
    for (const QString& name : wanted.projects) {
        auto read = readProject(examples.filePath(name));
        if (const auto* error = std::get_if<ReadError>(&read))
            return failure(error->message);
        auto files = linkedFiles(std::get<Project>(read), examples);
        if (const auto* error = std::get_if<QString>(&files))
            return *error;
        for (const QString& relative : std::get<QStringList>(files)) {
            // QFile::copy does not overwrite, so copying a picture a second time would fail.
            if (wanted.missing.contains(relative) || times.contains(relative))
                continue;
            const QString copy = work.filePath(relative);
            if (!QDir().mkpath(QFileInfo(copy).absolutePath())
                || !QFile::copy(examples.filePath(relative), copy))
                return failure(QStringLiteral("cannot copy %1").arg(quoted(relative)));
            // Taken from the copy, not the source, since the copy is the file the project will be
            // compared with.
            QDateTime stamp = fileStamp(copy)->modified;
            // The file stays as it is and the record moves back 86,400 seconds, so the file looks
            // a day newer than recorded.
            if (wanted.modified.contains(relative))
                stamp = stamp.addSecs(-kModifiedEarlierBySeconds);
            times.insert(relative, stamp.toString(Qt::ISODateWithMs));
        }
        QFile source(examples.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            return failure(QStringLiteral("cannot read %1").arg(quoted(name)));
        // The raw JSON is read again instead of writing out the Project, so members other than the
        // times pass through unchanged.
        const QJsonObject root = QJsonDocument::fromJson(source.readAll()).object();
        const QString target = work.filePath(name);
        QSaveFile out(target);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !out.open(QIODevice::WriteOnly))
            return failure(QStringLiteral("cannot write %1").arg(quoted(target)));
        out.write(QJsonDocument(
            withRecordedTimes(root, QFileInfo(examples.filePath(name)).dir(), examples, times))
                      .toJson());
        // QSaveFile puts the file in place only here, and commit also fails if an earlier write
        // did.
        if (!out.commit())
            return failure(QStringLiteral("cannot write %1").arg(quoted(target)));
        prepared << target;
    }
    return prepared;
}

} // namespace sim::quarkxpress

/*
 * Saving edits the JSON already on disk rather than writing the model out afresh. The file at the
 * project's path is read and parsed again, saveProject pairs its layouts with the model's by name,
 * writeLayout pairs the boxes by id, and writePicture overwrites the picture fields. A layout or
 * box that the model holds but the file lacks is therefore not written.
 */
#include "sim/quarkxpress/model/ProjectSave.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace sim::quarkxpress {

namespace {

// Takes the bytes from the highest down, one character each: 0x4A504547 gives "JPEG".
QString typeText(OSType type)
{
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text.append(QChar(char16_t((type >> shift) & 0xFF)));
    return text;
}

QString colorSpaceName(quint32 code)
{
    // Tries each name until its code matches. A code with no name gives an empty string, which
    // writePicture tests for.
    for (const QString& name : colorSpaceNames()) {
        if (colorSpaceCode(name) == code)
            return name;
    }
    return {};
}

void writePicture(const Picture& picture, QJsonObject& object)
{
    // Leaves before the first insert, so a pasted picture's fields stay as the file has them.
    if (picture.source == PictureSource::pasted)
        return;
    object.insert(QStringLiteral("path"), picture.path);
    // In UTC the text ends in Z and names the same moment in whatever time zone it is read.
    object.insert(QStringLiteral("modified"), picture.modified.toUTC().toString(Qt::ISODateWithMs));
    object.insert(QStringLiteral("type"), typeText(picture.fileType));
    const QString space = colorSpaceName(picture.colorSpace);
    // Without the removal, a colour space from an earlier import would stay beside the new
    // picture's fields.
    if (space.isEmpty())
        object.remove(QStringLiteral("colorSpace"));
    else
        object.insert(QStringLiteral("colorSpace"), space);
    object.insert(QStringLiteral("resolution"), picture.resolution);
    object.insert(QStringLiteral("size"),
        QJsonObject { { QStringLiteral("width"), picture.size.width() },
            { QStringLiteral("height"), picture.size.height() } });
}

void writeLayout(const Layout& layout, QJsonObject& object)
{
    QJsonArray boxes = object.value(QStringLiteral("boxes")).toArray();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        // Qt's JSON values are copies, so each edit has to be put back on every level: the picture
        // into its box, the box into the array, the array into the layout.
        QJsonObject box = boxes.at(i).toObject();
        const Box* held = layout.findBox(BoxId(box.value(QStringLiteral("id")).toDouble()));
        if (!held || !held->picture || !box.contains(QStringLiteral("picture")))
            continue;
        QJsonObject picture = box.value(QStringLiteral("picture")).toObject();
        writePicture(*held->picture, picture);
        box.insert(QStringLiteral("picture"), picture);
        boxes.replace(i, box);
    }
    object.insert(QStringLiteral("boxes"), boxes);
}

} // namespace

std::optional<QString> saveProject(const Project& project)
{
    QFile file(project.path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QJsonParseError parsed {};
    QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parsed);
    file.close();
    if (!document.isObject())
        return parsed.errorString();
    QJsonObject root = document.object();
    QJsonArray layouts = root.value(QStringLiteral("layouts")).toArray();
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        QJsonObject layout = layouts.at(i).toObject();
        const QString name = layout.value(QStringLiteral("name")).toString();
        for (const Layout& held : project.layouts) {
            if (held.name == name)
                writeLayout(held, layout);
        }
        layouts.replace(i, layout);
    }
    root.insert(QStringLiteral("layouts"), layouts);

    // Writes go to a temporary file that replaces the project only in commit(), so a return before
    // that leaves the old file whole. A failed write also makes commit() fail, which is why the
    // result of write() is not looked at.
    QSaveFile out(project.path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    out.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

} // namespace sim::quarkxpress

/*
 * Prepares a fresh folder that holds only the mark, or answers why it cannot. Every refusal that
 * protects existing content comes before the first removal, and the mark is written last, once the
 * folder exists again.
 */
#include "sim/common/WorkFolder.h"

#include "sim/common/Quoted.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sim {

namespace {

const QString kMark = QStringLiteral(".orvella-example-copy");

// The mark is a file of its own name, not a link to one.
bool isMarked(const QDir& folder)
{
    const QFileInfo mark(folder.filePath(kMark));
    return mark.isFile() && !mark.isSymLink();
}

} // namespace

std::optional<QString> renewWorkFolder(const QString& path)
{
    const QFileInfo info(path);
    const QDir folder(info.absoluteFilePath());
    // exists() follows links, so a link that leads nowhere is caught only by isSymLink().
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QStringLiteral("%1 is not a folder").arg(quoted(path));
    // Hidden entries count, or a folder with only dot files would pass as empty.
    const bool empty = !info.exists()
        || folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (!empty && !isMarked(folder))
        return QStringLiteral("%1 is not empty, and not a folder this tool made").arg(quoted(path));
    // This removes the folder itself too; mkpath() below makes it again.
    if (!empty && !QDir(folder).removeRecursively())
        return QStringLiteral("cannot empty the folder %1").arg(quoted(path));
    QFile mark(folder.filePath(kMark));
    if (!QDir().mkpath(folder.path()) || !mark.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("cannot make the folder %1").arg(quoted(path));
    mark.write("A working copy of the examples: the tool that made it renews it.\n");
    return std::nullopt;
}

} // namespace sim

/*
 * Checks names and takes paths apart as text alone, without asking the file system. The path
 * functions first cut trailing slashes through one helper, so "/a/b/" and "/a/b" give the same
 * results.
 */
#include "platform/filemanager/FileNames.h"

namespace filemanager {

namespace {

constexpr qsizetype kMaxNameBytes = 255;

QString withoutTrailingSlashes(const QString& path)
{
    qsizetype end = path.size();
    // Stops at one character, so "/" and "//" both end as "/" rather than as an empty path.
    while (end > 1 && path[end - 1] == '/')
        --end;
    return path.left(end);
}

} // namespace

FileNameProblem checkFileName(const QString& name)
{
    if (name.isEmpty())
        return FileNameProblem::empty;
    if (name.contains('/'))
        return FileNameProblem::holdsSlash;
    if (name.contains(QChar(0)))
        return FileNameProblem::holdsNul;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return FileNameProblem::dotOrDotDot;
    // The limit counts bytes, not characters: 128 letters "é" take 256 bytes and are refused.
    if (name.toUtf8().size() > kMaxNameBytes)
        return FileNameProblem::tooLong;
    return FileNameProblem::none;
}

QString lastPathComponent(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text; "/" gives an empty
    // name.
    return trimmed.mid(trimmed.lastIndexOf('/') + 1);
}

QString folderOfPath(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf('/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

QString pathInFolder(const QString& folder, const QString& name)
{
    const QString base = withoutTrailingSlashes(folder);
    return base.endsWith('/') ? base + name : base + '/' + name;
}

} // namespace filemanager

/*
 * Builds the search panel's sentences from the counts, names and paths passed in; no state is
 * kept, so the functions can be called in any order. Several texts choose between a singular and a
 * plural wording by their count. The relink and result texts that take a path cut it down to a
 * file or folder name.
 */
#include "browser/tools/search/SearchTexts.h"

#include <QFileInfo>

QString CheckingFileText(qint64 itemsMet, qint64 matchesSoFar)
{
    return QStringLiteral("Checking file %1; found: %2").arg(itemsMet).arg(matchesSoFar);
}

QString SearchingRootText(const QString& displayName)
{
    return QStringLiteral("Searching \"%1\"...").arg(displayName);
}

QString SearchCountText(SearchMode mode, qint64 totalMatches, qint64 soughtCount)
{
    // A typed name has no list of sought images to measure against, so soughtCount is ignored
    // here.
    if (mode == SearchMode::typedName)
        return QStringLiteral("Matches: %1").arg(totalMatches);
    return QStringLiteral("Found %1 of %2 missing images").arg(totalMatches).arg(soughtCount);
}

QString UnsearchedFoldersText(qint64 count, const QString& first)
{
    // "%1" is the name in the singular but the count in the plural, where the name goes in last so
    // that a "%2" inside it is not replaced.
    return count == 1 ? QStringLiteral("1 folder could not be searched: \"%1\"").arg(first)
                      : QStringLiteral("%1 folders could not be searched, \"%2\" among them")
                            .arg(count)
                            .arg(first);
}

QString NamesNotUTF8Text(qint64 count)
{
    return count == 1
        ? QStringLiteral("1 file was left out: its name is not UTF-8, which no layout can link to")
        : QStringLiteral(
            "%1 files were left out: their names are not UTF-8, which no layout can link to")
              .arg(count);
}

QString RelinkingOneText(const QString& fileName)
{
    return QStringLiteral("Relinking %1").arg(fileName);
}

QString RelinkingBatchText(const QString& fileName, qint64 number, qint64 total)
{
    // One call fills all three places in a single pass; chained calls would put the number into a
    // file name such as "a%2.tif".
    return QStringLiteral("Relinking \"%1\"\r(%2 of %3)")
        .arg(fileName, QString::number(number), QString::number(total));
}

QString BatchRelinkCountText(qint64 relinked, qint64 failed)
{
    // Only exactly 1 is singular: 0 relinked and 2 failed gives "0 images were relinked; 2
    // failed."
    if (relinked == 1)
        return failed > 0 ? QStringLiteral("1 image was relinked; %1 failed.").arg(failed)
                          : QStringLiteral("1 image was relinked.");
    return failed > 0
        ? QStringLiteral("%1 images were relinked; %2 failed.").arg(relinked).arg(failed)
        : QStringLiteral("%1 images were relinked.").arg(relinked);
}

QString FoundFileGoneText(const QString& path)
{
    return QStringLiteral("Can't relink to \"%1\": it is no longer there or is not a file.")
        .arg(QFileInfo(path).fileName());
}

QString PictureGoneText(const QString& originalPath)
{
    return QStringLiteral("Can't relink \"%1\": the picture is no longer in the document.")
        .arg(QFileInfo(originalPath).fileName());
}

QString ResultFileNameLine(const QString& path)
{
    return path.isEmpty() ? kErrorFileName : QFileInfo(path).fileName();
}

QString ResultFolderLine(const QString& path, const QString& kind)
{
    // The inner path() drops the file and fileName() keeps the last folder: "/Jobs/Pics/a.tif"
    // gives "Pics". A file directly in "/" gives an empty name.
    return QStringLiteral("In \"%1\" | %2").arg(QFileInfo(QFileInfo(path).path()).fileName(), kind);
}

QString UnmountedVolumesText(qint64 count, const QString& first)
{
    return count == 1
        ? QStringLiteral("The volume \"%1\" is no longer mounted and was not searched").arg(first)
        : QStringLiteral(
            "%1 volumes are no longer mounted and were not searched, \"%2\" among them")
              .arg(count)
              .arg(first);
}

/*
 * Turns raw record values into page keys and display texts. A page key carries a number, a text
 * and two flags that tell a pasteboard and a master spread from a document page. The text
 * functions fall back to a fixed word or a dash where a value is missing or out of range.
 */
#include "browser/core/PictureRecordTexts.h"

#include "browser/core/LocalizedNumber.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace {

// Puts master spreads before the 1-based page positions, in their own order: position 1 becomes
// -999 and position 2 becomes -998.
constexpr qint64 kMasterSpreadKeyOffset = 1000;

// The component at the index, "-" without a disk file, outside the path or when empty.
QString hfsComponent(const QString& hfsPath, bool hasDiskFile, qsizetype index)
{
    const QStringList components = hfsPath.split(QLatin1Char(':'));
    // value() gives an empty string for an index past the end, so at() below is reached only with
    // a valid one.
    if (!hasDiskFile || index < 0 || components.value(index).isEmpty())
        return QStringLiteral("-");
    return components.at(index);
}

} // namespace

PageKey DocumentPageKey(qint64 pagePosition, const QString& sectionPrefix, const QString& pageName)
{
    return { pagePosition, sectionPrefix + pageName, false, false };
}

PageKey PasteboardPageKey(qint64 spreadFirstPageNumber)
{
    return { spreadFirstPageNumber, QStringLiteral("PB (%1)").arg(spreadFirstPageNumber), true,
        false };
}

PageKey MasterSpreadPageKey(qint64 masterPosition, const QString& masterName)
{
    return { masterPosition - kMasterSpreadKeyOffset, masterName, false, true };
}

QString PictureNameFromPosixPath(const QString& posixPath)
{
    // Section -1 is the text after the last slash, so a path that ends in a slash gives the
    // placeholder, as an empty one does.
    const QString name = posixPath.section(QLatin1Char('/'), -1);
    return name.isEmpty() ? QStringLiteral("[Not a picture file]") : name;
}

QString VolumeFromHFSPath(const QString& hfsPath, bool hasDiskFile)
{
    return hfsComponent(hfsPath, hasDiskFile, 0);
}

QString FolderFromHFSPath(const QString& hfsPath, bool hasDiskFile)
{
    // The component before the last: Disk:Art:a.tif has two colons, so index 1 gives Art. Without
    // a colon the index is -1 and the answer a dash.
    return hfsComponent(hfsPath, hasDiskFile, hfsPath.count(QLatin1Char(':')) - 1);
}

QString FinderLabelText(qint64 finderLabel)
{
    static const std::array<const char*, 7> names
        = { "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange" };
    // Labels count from 1: 1 gives Gray, 7 gives Orange, 0 and 8 give None.
    if (finderLabel < 1 || finderLabel > qint64(names.size()))
        return QStringLiteral("None");
    return QLatin1String(names[std::size_t(finderLabel - 1)]);
}

QString ResolutionText(float resolution)
{
    // NaN fails the comparison too.
    return resolution > 0 && std::isfinite(resolution)
        ? LocalizedDecimalText(resolution, 0) + QStringLiteral(" dpi")
        : QStringLiteral("-");
}

QString AngleText(float angle)
{
    return LocalizedDecimalText(angle, 1) + QStringLiteral("°");
}

QString ScalingText(float scaleX, float scaleY)
{
    const auto percent = [](float value) { return LocalizedDecimalText(value, 1) + u'%'; };
    return scaleX == scaleY ? percent(scaleX)
                            : percent(scaleX) + QStringLiteral("\u2009×\u2009") + percent(scaleY);
}

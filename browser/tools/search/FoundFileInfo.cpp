/*
 * Gathers what is shown about a found file: dates, colour space, the joined information text, and
 * its path split into components with URLs. The functions share no state, and missing values come
 * back as an empty optional or a placeholder text.
 */
#include "browser/tools/search/FoundFileInfo.h"

#include "browser/tools/search/SearchTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The member pointer selects which time is read, so both date functions share the same checks.
std::optional<QDateTime> validDate(const QString& path, QDateTime (QFileInfo::*time)() const)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime date = (info.*time)();
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

std::optional<QDateTime> FileCreationDate(const QString& path)
{
    return validDate(path, &QFileInfo::birthTime);
}

std::optional<QDateTime> FileModifiedDate(const QString& path)
{
    return validDate(path, &QFileInfo::lastModified);
}

QString FormattedDateForList(const std::optional<QDateTime>& date, const QLocale& locale)
{
    if (!date)
        return kUnknownDateText;
    const QString text = locale.toString(*date, QLocale::ShortFormat);
    return text.isEmpty() ? kUnknownModifiedDateText : text;
}

QString ColorSpaceString(const QString& path, const MDItemRef& item)
{
    if (path.isEmpty())
        return QStringLiteral("-");
    const QString space = MDItemCopyAttribute(item, kMDItemColorSpace).toString();
    return space.isEmpty() ? kUnknownColorSpaceText : space;
}

QString FoundFileInfoText(const QString& kind, const QString& size, const QString& created,
    const QString& modified, const QString& colorSpace)
{
    // One arg call with all five texts fills the markers in a single pass, so a "%2" inside kind
    // is not replaced.
    return QStringLiteral("%1\r%2\r%3\r%4\r%5").arg(kind, size, created, modified, colorSpace);
}

std::vector<PathComponent> PathComponentsOf(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return {};
    // Cleaning comes before the split: "/a/../b//c.jpg" becomes "/b/c.jpg" and gives "/", "b" and
    // "c.jpg".
    const QString clean = QDir::cleanPath(path);
    std::vector<PathComponent> components { { QStringLiteral("/"), QUrl::fromLocalFile("/") } };
    QString prefix;
    for (const QString& name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        prefix += QLatin1Char('/') + name;
        components.push_back({ name, QUrl::fromLocalFile(prefix) });
    }
    return components;
}

QString PathOfFileURL(const QByteArray& encodedURL)
{
    const QUrl url = QUrl::fromEncoded(encodedURL, QUrl::StrictMode);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : QString();
}

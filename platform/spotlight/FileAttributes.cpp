#include "platform/spotlight/FileAttributes.h"

#include <QFile>

#include <iterator>
#include <sys/xattr.h>

namespace spotlight {

namespace {

// Comments and addresses are short; a larger value is not read.
constexpr ssize_t kMaxAttributeSize = 64 * 1024;

QString attribute(const QByteArray& path, const char* name)
{
    const ssize_t size = getxattr(path.constData(), name, nullptr, 0);
    if (size <= 0 || size > kMaxAttributeSize)
        return {};
    QByteArray value(size, '\0');
    const ssize_t read = getxattr(path.constData(), name, value.data(), size_t(value.size()));
    if (read <= 0)
        return {};
    value.truncate(read);
    return QString::fromUtf8(value).trimmed();
}

} // namespace

qint64 LabelFromTags(const QString& tags)
{
    static const QLatin1String colours[] = { QLatin1String("Gray"), QLatin1String("Green"),
        QLatin1String("Purple"), QLatin1String("Blue"), QLatin1String("Yellow"),
        QLatin1String("Red"), QLatin1String("Orange") };
    for (const QString& tag : tags.split(QLatin1Char(','))) {
        for (qint64 i = 0; i < qint64(std::size(colours)); ++i) {
            if (tag.trimmed().compare(colours[i], Qt::CaseInsensitive) == 0)
                return i + 1;
        }
    }
    return 0;
}

FileAttributes ReadFileAttributes(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    FileAttributes result;
    result.finderComment = attribute(file, "user.xdg.comment");
    for (const char* name : { "user.xdg.origin.url", "user.xdg.referrer.url" }) {
        const QString url = attribute(file, name);
        if (!url.isEmpty())
            result.whereFroms << url;
    }
    result.label = LabelFromTags(attribute(file, "user.xdg.tags"));
    return result;
}

} // namespace spotlight

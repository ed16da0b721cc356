#include "platform/spotlight/FileAttributes.h"

#include <QFile>

#include <array>
#include <iterator>
#include <sys/xattr.h>

namespace spotlight {

namespace {

// Comments and addresses are short; a larger value is not read.
constexpr ssize_t kMaxAttributeSize = 64 * 1024;

// The names of the file's attributes, each ended by a zero. When the list cannot be read, each
// attribute is asked for by name.
class AttributeNames {
public:
    explicit AttributeNames(const QByteArray& path)
        : size_(listxattr(path.constData(), names_.data(), names_.size()))
    {
    }

    bool mayHave(const char* name) const
    {
        if (size_ < 0)
            return true;
        for (ssize_t at = 0; at < size_;) {
            const QByteArrayView listed(names_.data() + at);
            if (listed == name)
                return true;
            at += listed.size() + 1;
        }
        return false;
    }

private:
    std::array<char, 1024> names_;
    ssize_t size_;
};

QString attribute(const QByteArray& path, const AttributeNames& names, const char* name)
{
    // Most files have none of these: one list of the names saves asking for each.
    if (!names.mayHave(name))
        return {};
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
    const AttributeNames names(file);
    FileAttributes result;
    result.finderComment = attribute(file, names, "user.xdg.comment");
    for (const char* name : { "user.xdg.origin.url", "user.xdg.referrer.url" }) {
        const QString url = attribute(file, names, name);
        if (!url.isEmpty())
            result.whereFroms << url;
    }
    result.label = LabelFromTags(attribute(file, names, "user.xdg.tags"));
    return result;
}

} // namespace spotlight

#pragma once

// What the desktop keeps about a file in its extended attributes (see MDItem.h for the
// attribute names).

#include <QString>
#include <QStringList>

namespace spotlight {

struct FileAttributes {
    QString finderComment;
    QStringList whereFroms; // origin, then referrer
    qint64 label = 0; // 1 "Gray" ... 7 "Orange"; 0 none
};

FileAttributes ReadFileAttributes(const QString& path);

// The label number of the first tag in a comma-separated tag list that names a label colour.
qint64 LabelFromTags(const QString& tags);

} // namespace spotlight

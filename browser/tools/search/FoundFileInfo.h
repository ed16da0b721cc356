#pragma once

// What the panel tells of a found file: its dates and colour space for the information text,
// and the components of its path for the path control, each with its file URL.

#include "platform/spotlight/MDItem.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

// The file's creation or modification time; none when the path is empty, the file cannot be
// read or its file system records no such time.
std::optional<QDateTime> FileCreationDate(const QString& path);
std::optional<QDateTime> FileModifiedDate(const QString& path);

// Short date and short time of the locale; "Unknown" for no date, "Unknown modified date"
// when the locale's formats give nothing.
QString FormattedDateForList(const std::optional<QDateTime>& date, const QLocale& locale = {});

// The colour space ("RGB", "CMYK" …) of the file's Spotlight item (read off the main thread,
// MetadataItemReads.h); "-" for no path, "Unknown" when the file has no metadata item or the
// item no colour space.
QString ColorSpaceString(const QString& path, const MDItemRef& item);

// "%@\r%@\r%@\r%@\r%@": kind, size, creation date, modification date, colour space.
QString FoundFileInfoText(const QString& kind, const QString& size, const QString& created,
    const QString& modified, const QString& colorSpace);

// One component of a path as the path control shows it: "/" first, the file last.
struct PathComponent {
    QString title;
    QUrl url; // the file URL of the path up to and with this component

    bool operator==(const PathComponent&) const = default;
};
// None for a path that is not absolute.
std::vector<PathComponent> PathComponentsOf(const QString& path);

// The POSIX path of a file URL in its encoded form, percent-decoded once, as a whole URL;
// empty for a URL that is malformed or names no local file.
QString PathOfFileURL(const QByteArray& encodedURL);

#pragma once

// What the missing-picture search seeks and what it finds, as plain values. A sought entry
// and a result name their picture by its picture id, which keys it in the lists whatever the
// display list shows; a typed-name search has no picture.

#include <QString>

#include <optional>

// Search mode codes ("searchModeType").
enum class SearchMode : qint64 { missingPictures = 0, typedName = 1 };

// One thing sought (a MissingImageEntry).
struct MissingImageEntry {
    QString fileName; // the name sought
    QString filePath; // the picture's last known POSIX path; "" for a typed name
    std::optional<qint64> pictureID; // none for a typed name

    bool operator==(const MissingImageEntry&) const = default;
};

// "relinkStatus" codes.
enum class RelinkStatus : qint64 { notRelinked = 0, relinked = 1, failed = 2 };

// One match (a SearchResultEntry).
struct SearchResultEntry {
    QString filePath; // the file found
    QString originalFilePath; // the missing picture's last known path; "" for a typed name
    std::optional<qint64> pictureID; // the missing picture it stands for; none for a typed name
    RelinkStatus relinkStatus = RelinkStatus::notRelinked;

    bool operator==(const SearchResultEntry&) const = default;
};

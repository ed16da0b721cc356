#pragma once

// One version of a file on disk, as the memory of failed renders keeps it.

#include <QString>

namespace quicklook {

inline constexpr int kMaxRememberedFailures = 4096;

// What tells one version of a file from the next.
struct FileVersion {
    QString path;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

} // namespace quicklook

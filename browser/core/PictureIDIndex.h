#pragma once

// Where each picture id sits in one picture list, so that finding a record by its id does not
// walk the list. The lists are written in place from many places (scans, sorts, renumbering),
// so the index is a cache that checks itself: an answer is used only when the record at that
// index still holds the id; otherwise the list is searched, and the index made again when it
// no longer fits the list. Answers are those of a search from the front of the list for lists
// whose ids are distinct, which the host's ids are. For the main thread, like the lists.

#include "browser/core/picinfo.h"

#include <QHash>

#include <span>

class PictureIDIndex {
public:
    // The index of the first record with the id, or -1 when none has it.
    qint64 indexOf(std::span<const picinfo> records, qint64 pictureID);

private:
    void rebuild(std::span<const picinfo> records);
    qint64 answered(qint64 pictureID, qint64 index);

    const picinfo* builtFor_ = nullptr;
    std::size_t builtCount_ = 0;
    bool built_ = false;
    qint64 lastFoundID_ = 0; // the last id found, at lastFound_
    qint64 lastFound_ = -1;
    QHash<qint64, qint64> indexes_;
};

#pragma once

// Where each graphic of the front document lies, as the document load reports it.

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

struct PageInfoRec {
    qint64 pagePosition = 0; // 1-based
    qint64 graphicID = 0;
    QString pageName;
    QString sectionPrefix;
};

struct SpreadInfoRec {
    qint64 spreadPosition = 0; // 1-based
    qint64 graphicID = 0;
    qint64 firstPageNumber = 0;
};

struct MasterSpreadInfoRec {
    qint64 masterPosition = 0; // 1-based
    qint64 graphicID = 0;
    QString masterName;
};

// A page table stops taking entries after the 19999th; the excess graphics get no page.
// It knows the first entry of each graphic, so a lookup of one graphic does not walk it.
template <typename Entry> class PageTable {
public:
    static constexpr std::size_t kMaximumEntries = 19999;

    // False, and nothing stored, once the table is full.
    bool append(Entry entry)
    {
        if (entries_.size() >= kMaximumEntries)
            return false;
        if (!firstEntries_.contains(entry.graphicID))
            firstEntries_.insert(entry.graphicID, qsizetype(entries_.size()));
        entries_.push_back(std::move(entry));
        return true;
    }
    void clear()
    {
        entries_.clear();
        firstEntries_.clear();
    }
    qint64 size() const { return qint64(entries_.size()); }
    const Entry& operator[](qint64 index) const { return entries_[std::size_t(index)]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // The first entry for the graphic, or null.
    const Entry* firstFor(qint64 graphicID) const
    {
        const qsizetype index = firstEntries_.value(graphicID, -1);
        return index < 0 ? nullptr : &entries_[std::size_t(index)];
    }
    // A graphic that the host gives a new id keeps its place.
    void replaceGraphicID(qint64 oldID, qint64 newID)
    {
        const qsizetype first = firstEntries_.value(oldID, -1);
        if (first < 0 || oldID == newID)
            return;
        for (std::size_t i = std::size_t(first); i < entries_.size(); ++i) {
            if (entries_[i].graphicID == oldID)
                entries_[i].graphicID = newID;
        }
        firstEntries_.remove(oldID);
        const qsizetype newFirst = firstEntries_.value(newID, first);
        firstEntries_.insert(newID, std::min(first, newFirst));
    }

private:
    std::vector<Entry> entries_;
    QHash<qint64, qsizetype> firstEntries_; // by graphic id, the position of its first entry
};

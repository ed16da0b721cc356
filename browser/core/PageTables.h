#pragma once

// Where each graphic of the front document lies, as the document load reports it.

#include <QString>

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
template <typename Entry> class PageTable {
public:
    static constexpr std::size_t kMaximumEntries = 19999;

    // False, and nothing stored, once the table is full.
    bool append(Entry entry)
    {
        if (entries_.size() >= kMaximumEntries)
            return false;
        entries_.push_back(std::move(entry));
        return true;
    }
    void clear() { entries_.clear(); }
    qint64 size() const { return qint64(entries_.size()); }
    const Entry& operator[](qint64 index) const { return entries_[std::size_t(index)]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // A graphic that the host gives a new id keeps its place.
    void replaceGraphicID(qint64 oldID, qint64 newID)
    {
        for (Entry& entry : entries_) {
            if (entry.graphicID == oldID)
                entry.graphicID = newID;
        }
    }

private:
    std::vector<Entry> entries_;
};

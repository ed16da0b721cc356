#pragma once

// What the main dialog and its views ask of the version's picture records, whatever their
// layout: the count, the lists, the scan, the display list and its sort, the selected bytes
// (kept in both lists) and each display row's texts and facts. A version gives one
// (CarbonVersion::dialogRecords), made from its record by DialogRecordsOf.

#include "carbon/common/DisplayListSort.h"
#include "carbon/common/DisplayPictureList.h"
#include "platform/carbon/FSSpec.h"
#include "platform/filemanager/FSCatalog.h"

namespace carbon {

// What the action switches and the list's drawing read of a display row.
struct DisplayRowFacts {
    std::int32_t linkStatus = 0;
    bool hasFile = false; // its disk-file cell is not 0
    bool fileReached = false; // its disk-file cell is 1: a normal file on the disk
    bool applicationValid = false;
    bool applicationFound = false;
    bool onMaster = false;
    bool printSuppressed = false;
    boxid32 box = 0;
    FSRef file; // the picture's file
    FSSpec application; // its default application, as the scan found it
};

class DialogRecords {
public:
    virtual ~DialogRecords() = default;

    virtual std::int32_t countPictures() = 0;
    virtual OSErr allocate(std::int32_t count) = 0;
    virtual void dispose() = 0;
    virtual void buildFullList() = 0;
    virtual void buildDisplayList(bool showMasters, bool showDuplicates) = 0;
    virtual void sortDisplayList(std::int16_t option, std::int64_t order) = 0;
    virtual void recheckStatus() = 0;

    virtual std::int32_t fullCount() const = 0;
    virtual std::int32_t displayCount() const = 0;
    virtual bool selected(std::int32_t row) const = 0;
    // The display row's selected byte, and its full-list twin's.
    virtual void setSelected(std::int32_t row, bool selected) = 0;
    virtual LocalString attributeText(std::int32_t row, std::int16_t attribute) const = 0;
    virtual DisplayRowFacts facts(std::int32_t row) const = 0;
};

// The version's own parts: Traits names the Record and gives its count, scan, key, text and
// status re-check, and what the facts read of a record; a version whose display list differs
// from the shared one gives its buildDisplayList too.
template <class Traits> class DialogRecordsOf final : public DialogRecords {
public:
    using Record = typename Traits::Record;

    std::int32_t countPictures() override { return Traits::countPictures(); }
    OSErr allocate(std::int32_t count) override
    {
        return InitializePictureListsInMemory<Record>(count);
    }
    void dispose() override { DisposePictureListsInMemory<Record>(); }
    void buildFullList() override { Traits::buildFullList(); }
    void buildDisplayList(bool showMasters, bool showDuplicates) override
    {
        if constexpr (requires { Traits::buildDisplayList(showMasters, showDuplicates); })
            Traits::buildDisplayList(showMasters, showDuplicates);
        else
            BuildDisplayPictureList(lists(), showMasters, showDuplicates);
    }
    void sortDisplayList(std::int16_t option, std::int64_t order) override
    {
        SortPictureList(lists().display, order,
            [option](const Record& record) { return Traits::sortKey(record, option); });
    }
    void recheckStatus() override { Traits::recheckStatus(); }

    std::int32_t fullCount() const override { return lists().full.count(); }
    std::int32_t displayCount() const override { return lists().display.count(); }
    bool selected(std::int32_t row) const override
    {
        return lists().display[row].header.selected != 0;
    }
    void setSelected(std::int32_t row, bool selected) override
    {
        Record& record = lists().display[row];
        record.header.selected = selected ? 1 : 0;
        if (const std::int32_t twin = lists().full.rowOfBox(record.header.boxID); twin >= 0)
            lists().full[twin].header.selected = record.header.selected;
    }
    LocalString attributeText(std::int32_t row, std::int16_t attribute) const override
    {
        LocalString text;
        Traits::attributeText(attribute, lists().display[row], text);
        return text;
    }
    DisplayRowFacts facts(std::int32_t row) const override
    {
        return Traits::facts(lists().display[row]);
    }

private:
    static PictureLists<Record>& lists() { return PicLists<Record>(); }
};

} // namespace carbon

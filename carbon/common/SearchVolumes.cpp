/*
 * Fills the settings' volume table from the mounted volumes and turns it back into entries for the
 * search. The record's layout decides the form: with a field for volume roots, GetMountedVolumes
 * stores roots; without one it stores names, and the root is looked up by reference number when
 * SearchVolumeEntries runs. Both forms share the reference numbers and the count, which is written
 * last.
 */
#include "carbon/common/SearchVolumes.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/MainDialogState.h"
#include "carbon/common/Preferences.h"
#include "platform/filemanager/FileManagerState.h"
#include "platform/filemanager/LocalVolumes.h"

namespace carbon {

// Reference numbers run downward from kFirstRefNum: index 1 gets that number, index 3 that number
// less 2. On nsvErr neither output is written.
OSErr GetIndVolume(std::int16_t index, QString* name, SInt16* vRefNum)
{
    const auto table = filemanager::volumeTable();
    const std::vector<filemanager::Volume>& volumes = table->volumes();
    if (index < 1 || std::size_t(index) > volumes.size())
        return nsvErr;
    *name = volumes[std::size_t(index - 1)].name;
    *vRefNum = SInt16(filemanager::VolumeTable::kFirstRefNum - (index - 1));
    return noErr;
}

bool SearchesVolumesByIndex()
{
    return !Version().preferenceLayout().field(PrefItem::volumeSpecs);
}

namespace {

void getIndexedVolumes()
{
    std::int32_t count = 0;
    QString name;
    SInt16 vRefNum = 0;
    // count is the slot, from 0, while the volume index starts at 1.
    while (count < kMaxIndexedVolumes
        && GetIndVolume(std::int16_t(count + 1), &name, &vRefNum) == noErr) {
        DialogSettings().setText(PrefItem::volumeNames, name, std::size_t(count));
        SetSetting(PrefItem::volumeRefNums, vRefNum, std::size_t(count));
        ++count;
    }
    SetSetting(PrefItem::volumeCount, count);
}

// A volume no longer in the table gives a default FSSpec.
FSSpec rootOfVolume(SInt16 vRefNum)
{
    FSSpec root;
    const auto table = filemanager::volumeTable();
    if (const filemanager::Volume* volume = table->volume(vRefNum))
        FSSpecForPath(volume->mountPoint, &root);
    return root;
}

} // namespace

void GetMountedVolumes()
{
    if (SearchesVolumesByIndex()) {
        getIndexedVolumes();
        return;
    }
    const auto table = filemanager::volumeTable();
    std::int32_t count = 0;
    for (const filemanager::Volume& volume : filemanager::localVolumesOf(*table)) {
        if (volume.fileSystemType == u"autofs")
            continue;
        if (count == kMaxSearchVolumes)
            break;
        FSSpec root;
        const std::optional<SInt16> vRefNum = table->refNumForPath(volume.mountPoint);
        if (!vRefNum || FSSpecForPath(volume.mountPoint, &root) != noErr)
            continue;
        // count moves on only once the root is stored, so a volume that fails leaves its slot to
        // the next one and the table has no gaps.
        if (!DialogSettings().setFileSpec(PrefItem::volumeSpecs, root, std::size_t(count)))
            continue;
        SetSetting(PrefItem::volumeRefNums, *vRefNum, std::size_t(count));
        ++count;
    }
    SetSetting(PrefItem::volumeCount, count);
}

std::vector<VolumeEntry> SearchVolumeEntries()
{
    std::vector<VolumeEntry> entries;
    const bool indexed = SearchesVolumesByIndex();
    // The stored count is capped at the table's size, and a count of 0 or less gives no entries.
    const std::int64_t count = std::min<std::int64_t>(
        Setting(PrefItem::volumeCount), indexed ? kMaxIndexedVolumes : kMaxSearchVolumes);
    for (std::int64_t k = 0; k < count; ++k) {
        VolumeEntry entry;
        entry.vRefNum = SInt16(Setting(PrefItem::volumeRefNums, std::size_t(k)));
        entry.root = indexed ? rootOfVolume(entry.vRefNum)
                             : DialogSettings().fileSpec(PrefItem::volumeSpecs, std::size_t(k));
        entry.name = indexed ? DialogSettings().text(PrefItem::volumeNames, std::size_t(k))
                             : entry.root.itemName();
        entries.push_back(entry);
    }
    return entries;
}

namespace {

bool inImage(PrefItem item)
{
    const PrefLayout& layout = Version().preferenceLayout();
    const PrefField* field = layout.field(item);
    // A field must lie wholly inside the image: with an image ending at 200, a field that ends at
    // 204 is read from the record instead.
    return field && field->offset >= layout.imageStart && field->end() <= layout.imageEnd;
}

} // namespace

std::int64_t SearchSetting(PrefItem item, std::size_t element)
{
    return inImage(item) ? Setting(item, element) : UserPrefs().integer(item, element);
}

void SetSearchSetting(PrefItem item, std::int64_t value)
{
    if (inImage(item))
        SetSetting(item, value);
    else
        UserPrefs().setInteger(item, value);
}

bool IsSearchRootFolderChosen()
{
    return Setting(PrefItem::searchRootChosen) != 0;
}

QString GetRootFolderPath()
{
    return PathOfFSSpec(DialogSettings().fileSpec(PrefItem::searchRootFolder)).value_or(QString());
}

} // namespace carbon

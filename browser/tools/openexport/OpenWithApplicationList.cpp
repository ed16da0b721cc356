/*
 * Converts the open-with application list between its stored form and a vector, and edits that
 * vector in place. Nothing here saves, so an edited list has to be converted back to be stored.
 * Marking an entry starts by clearing the whole selection; adding an application builds on that,
 * and seeding builds on adding. Validation and seeding get their knowledge of installed
 * applications through functions passed in.
 */
#include "browser/tools/openexport/OpenWithApplicationList.h"

#include "browser/prefs/Globals.h"
#include "platform/filemanager/Folders.h"
#include "platform/launchservices/Applications.h"

#include <QVariantMap>

#include <algorithm>

namespace {

const QString kPathKey = QStringLiteral("path");
const QString kIsSelectedKey = QStringLiteral("isSelected");

} // namespace

OpenWithAppList OpenWithAppListFromStored(const QVariantList& stored)
{
    OpenWithAppList list;
    list.reserve(std::size_t(stored.size()));
    for (const QVariant& entry : stored) {
        const QVariantMap map = entry.toMap();
        // A missing key or an entry that is not a map gives an empty path or false, and the entry
        // is still kept. IsUsableOpenWithApplication rejects empty paths, so validating with it
        // drops such entries.
        list.push_back({ map.value(kPathKey).toString(), map.value(kIsSelectedKey).toBool() });
    }
    return list;
}

QVariantList StoredOpenWithAppList(const OpenWithAppList& list)
{
    QVariantList stored;
    stored.reserve(qsizetype(list.size()));
    for (const OpenWithEntry& entry : list)
        stored.append(
            QVariantMap { { kPathKey, entry.path }, { kIsSelectedKey, entry.isSelected } });
    return stored;
}

bool IsUsableOpenWithApplication(const QString& path)
{
    return !path.isEmpty() && launchservices::Application::atPath(path) && !IsPathInTrash(path);
}

bool ValidateOpenWithAppList(OpenWithAppList& list, const IsUsableApplication& isUsable)
{
    const auto unusable = std::remove_if(list.begin(), list.end(),
        [&isUsable](const OpenWithEntry& entry) { return !isUsable(entry.path); });
    // Compared before the erase, which invalidates this iterator.
    const bool removed = unusable != list.end();
    list.erase(unusable, list.end());
    return removed;
}

void AddPostApplicationToList(OpenWithAppList& list, const QString& path)
{
    ClearOpenWithSelection(list);
    const auto listed = std::find_if(list.begin(), list.end(),
        [&path](const OpenWithEntry& entry) { return entry.path == path; });
    if (listed != list.end()) {
        listed->isSelected = true;
        return;
    }
    // Keeps the newest entries and leaves one place free. With a maximum of 100, a full list loses
    // its first entry, and an overlong stored list of 150 loses 51 before the append makes it 100.
    if (qsizetype(list.size()) >= kMaxOpenWithApps)
        list.erase(list.begin(), list.end() - (kMaxOpenWithApps - 1));
    list.push_back({ path, true });
}

void ClearOpenWithSelection(OpenWithAppList& list)
{
    for (OpenWithEntry& entry : list)
        entry.isSelected = false;
}

void SelectOpenWithRow(OpenWithAppList& list, qsizetype row)
{
    ClearOpenWithSelection(list);
    if (row >= 0 && row < qsizetype(list.size()))
        list[std::size_t(row)].isSelected = true;
}

std::optional<qsizetype> SelectedOpenWithRow(const OpenWithAppList& list)
{
    const auto selected = std::find_if(
        list.begin(), list.end(), [](const OpenWithEntry& entry) { return entry.isSelected; });
    if (selected == list.end())
        return std::nullopt;
    return qsizetype(selected - list.begin());
}

std::optional<qsizetype> LastSelectedOpenWithRow(const OpenWithAppList& list)
{
    const auto selected = std::find_if(
        list.rbegin(), list.rend(), [](const OpenWithEntry& entry) { return entry.isSelected; });
    if (selected == list.rend())
        return std::nullopt;
    // A reverse iterator counts from the back: with five entries and the selected one at row 3,
    // rend() - selected is 4, and one less gives 3.
    return qsizetype(list.rend() - selected) - 1;
}

void RemoveOpenWithEntries(OpenWithAppList& list, const QStringList& paths)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                   [&paths](const OpenWithEntry& entry) { return paths.contains(entry.path); }),
        list.end());
}

void SeedOpenWithAppList(OpenWithAppList& list, std::span<const char* const> seeds,
    const ApplicationsWithIdentifier& installed)
{
    for (const char* identifier : seeds) {
        const QStringList found = installed(QString::fromLatin1(identifier));
        // An application already listed keeps its place and just becomes the selected one.
        if (!found.isEmpty())
            AddPostApplicationToList(list, found.first());
    }
}

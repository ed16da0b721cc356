#pragma once

// The open-with tool's list of applications, as the preferences keep it ("OpenWithApps"): at
// most 100 entries, oldest first, each an application's path and whether it is the one list
// mode opens with. After every operation here at most one entry is selected. An entry is
// found by its exact path.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

struct OpenWithEntry {
    QString path;
    bool isSelected = false;

    bool operator==(const OpenWithEntry&) const = default;
};
using OpenWithAppList = std::vector<OpenWithEntry>;

// The stored form: {"path": text, "isSelected": bool} dictionaries.
OpenWithAppList OpenWithAppListFromStored(const QVariantList& stored);
QVariantList StoredOpenWithAppList(const OpenWithAppList& list);

// Whether a path still names an application that is not in the Trash.
using IsUsableApplication = std::function<bool(const QString& path)>;
// A desktop entry or bundle that Application::atPath takes, outside every Trash.
bool IsUsableOpenWithApplication(const QString& path);

// Without the entries whose path is no usable application; true when any was removed.
bool ValidateOpenWithAppList(OpenWithAppList& list, const IsUsableApplication& isUsable);

// The path's entry becomes the only selected one; a path not yet listed is appended, after
// the oldest entries made room for it.
void AddPostApplicationToList(OpenWithAppList& list, const QString& path);

void ClearOpenWithSelection(OpenWithAppList& list);
// Only the entry of that row is selected; none for a row outside the list.
void SelectOpenWithRow(OpenWithAppList& list, qsizetype row);
// The row of the first selected entry; nothing when none is.
std::optional<qsizetype> SelectedOpenWithRow(const OpenWithAppList& list);
// The row list mode selects in the table: the last selected entry.
std::optional<qsizetype> LastSelectedOpenWithRow(const OpenWithAppList& list);

// Removes the entries with these paths.
void RemoveOpenWithEntries(OpenWithAppList& list, const QStringList& paths);

// The installed applications with a bundle identifier, preferred first.
using ApplicationsWithIdentifier = std::function<QStringList(const QString& bundleIdentifier)>;
// Adds the preferred installed application of every seeding identifier, in their order (the
// last one found ends up selected); nothing for an identifier none is installed for.
void SeedOpenWithAppList(OpenWithAppList& list, std::span<const char* const> seeds,
    const ApplicationsWithIdentifier& installed);

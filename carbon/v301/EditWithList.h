#pragma once

// The main dialog's edit-with pop-up: the remembered applications (at most 30, oldest first,
// in the settings image) and the menu's rows. Plain values: no host.

#include "carbon/common/OpenWithList.h"
#include "platform/filemanager/FSCatalog.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace carbon::v301 {

inline constexpr std::size_t kMaxEditWithApplications = 30;

// The application replaces the entry of the same file name, else is appended; the oldest
// is dropped from a full list.
void AddPostApplicationToList(OpenWithEntries& entries, const FSSpec& application);

struct EditWithMenuRow {
    QString text; // empty for the separator
    bool enabled = false;

    bool operator==(const EditWithMenuRow&) const = default;
};

struct EditWithSelection {
    int count = 0; // selected pictures
    std::optional<QString> application; // the one picture's application, when known
};

// Row 0: the one picture's application and " (default)", else `unknown` (several pictures or
// an application not known), else "<No selection>"; row 1 `choose`; then, when any are
// remembered (the gone ones already pruned), a separator and one row per application.
std::vector<EditWithMenuRow> EditWithMenuRows(const EditWithSelection& selection,
    const QString& unknown, const QString& choose, const QStringList& remembered);

struct EditWithPicture {
    FSRef document;
    bool diskFile = true;
    bool missing = false;
    std::optional<FSSpec> application; // its own, when known
};

struct EditWithLaunch {
    FSRef document;
    FSSpec application;

    bool operator==(const EditWithLaunch&) const = default;
};

struct EditWithPlan {
    std::vector<EditWithLaunch> launches;
    std::optional<FSSpec> remember; // goes into the list after the launches

    bool operator==(const EditWithPlan&) const = default;
};

// What choosing a row opens: every selected picture with a disk file that is not missing,
// with its own application (row 0, skipping those without one, the last one remembered), the
// one chosen (row 1, remembered; nothing when none was chosen) or the remembered one of row
// 3 on. Nothing for the separator or a row past the list.
EditWithPlan EditWithLaunches(std::span<const EditWithPicture> selected, std::int32_t row,
    const OpenWithEntries& remembered, const std::optional<FSSpec>& chosen);

} // namespace carbon::v301

#pragma once

// The main dialog's edit-with pop-up: the remembered applications (at most 30, oldest first,
// in the settings image) and the menu's rows. Plain values: no host.

#include "carbon/common/OpenWithList.h"

#include <QString>
#include <QStringList>

#include <optional>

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

} // namespace carbon::v301

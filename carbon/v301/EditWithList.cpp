#include "carbon/v301/EditWithList.h"

namespace carbon::v301 {

void AddPostApplicationToList(OpenWithEntries& entries, const FSSpec& application)
{
    AddApplication(entries, application, kMaxEditWithApplications);
}

std::vector<EditWithMenuRow> EditWithMenuRows(const EditWithSelection& selection,
    const QString& unknown, const QString& choose, const QStringList& remembered)
{
    const bool any = selection.count > 0;
    std::vector<EditWithMenuRow> rows;
    if (selection.count == 1 && selection.application)
        rows.push_back({ *selection.application + QStringLiteral(" (default)"), true });
    else
        rows.push_back({ any ? unknown : QStringLiteral("<No selection>"), false });
    rows.push_back({ choose, any });
    if (!remembered.isEmpty())
        rows.push_back({ QString(), false });
    for (const QString& name : remembered)
        rows.push_back({ name, any });
    return rows;
}

} // namespace carbon::v301

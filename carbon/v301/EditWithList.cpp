/*
 * Builds the rows of a pop-up menu and turns a chosen row back into a plan of launches. The two
 * functions share one layout, so a change to the rows in EditWithMenuRows has to be matched in
 * EditWithLaunches. The caller carries the plan out and stores the application it names.
 */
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

EditWithPlan EditWithLaunches(std::span<const EditWithPicture> selected, std::int32_t row,
    const OpenWithEntries& remembered, const std::optional<FSSpec>& chosen)
{
    // The separator takes row 2, so remembered names start at row 3. With two of them, row 4 is
    // index 1 and row 5 leaves the application empty.
    constexpr std::int32_t kFirstRemembered = 3;
    std::optional<FSSpec> application;
    if (row == 1)
        application = chosen;
    else if (row >= kFirstRemembered && std::size_t(row - kFirstRemembered) < remembered.size())
        application = remembered[std::size_t(row - kFirstRemembered)].application;
    // Row 0 goes on without a common application because each picture brings its own.
    if (row != 0 && !application)
        return {};
    EditWithPlan plan;
    for (const EditWithPicture& picture : selected) {
        if (!picture.diskFile || picture.missing)
            continue;
        const std::optional<FSSpec>& opener = row == 0 ? picture.application : application;
        if (!opener)
            continue;
        plan.launches.push_back({ picture.document, *opener });
        if (row == 0)
            plan.remember = opener;
    }
    if (row == 1)
        plan.remember = application;
    return plan;
}

} // namespace carbon::v301

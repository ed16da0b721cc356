/*
 * Answers the main dialog's questions by arithmetic and tests on the values passed in, without
 * asking the host. Nothing is kept between calls: the timer's count belongs to the caller, who has
 * to pass the same variable at each tick. The grid lookups build on each other, x giving a column
 * and the column with its row giving a picture's index.
 */
#include "carbon/v301/MainDialogRules.h"

#include <algorithm>

namespace carbon::v301 {

namespace {

constexpr std::int32_t kGridLeft = 16;
constexpr std::int32_t kGridPitch = 160;
constexpr std::int32_t kGridCellWidth = 128;
constexpr std::int32_t kGridColumns = 4;
constexpr std::int32_t kTallest = 4000;
constexpr std::int32_t kShortest = 648;
constexpr std::int32_t kLeastHeight = 649;
constexpr std::int32_t kTicksBetweenRechecks = 5;

} // namespace

ButtonStates UpdateButtonStatus(std::span<const SelectedPicture> selected)
{
    ButtonStates states;
    if (selected.empty())
        return states;
    const auto any
        = [&selected](auto test) { return std::any_of(selected.begin(), selected.end(), test); };
    // One qualifying picture is enough to enable a row here, so the selection may still hold
    // others the row does not suit. Rows that need a single picture stay false.
    if (selected.size() > 1) {
        states.unlinkAndLinkToFolder = any([](const SelectedPicture& p) { return p.diskFile; });
        states.updateSelected = any([](const SelectedPicture& p) { return !p.statusOK; });
        states.move = any([](const SelectedPicture& p) { return p.diskFile && !p.missing; });
        states.openWithApplication
            = any([](const SelectedPicture& p) { return p.applicationKnown; });
        return states;
    }
    const SelectedPicture& one = selected.front();
    states.showInDocument = states.replace = states.selectRows = true;
    if (!one.diskFile)
        return states;
    states.revealFile = states.move = !one.missing;
    states.unlinkAndLinkToFolder = states.pathPopUp = true;
    states.updateSelected = !one.statusOK;
    states.openWithApplication = one.applicationKnown && !one.missing;
    return states;
}

std::optional<std::int32_t> GridColumnAt(std::int32_t x)
{
    // Division truncates toward zero, so without this test x = 10 would give -6 / 160 = 0 and hit
    // column 0.
    if (x < kGridLeft)
        return std::nullopt;
    const std::int32_t column = (x - kGridLeft) / kGridPitch;
    if (column >= kGridColumns || (x - kGridLeft) % kGridPitch > kGridCellWidth)
        return std::nullopt;
    return column;
}

std::optional<std::int32_t> GridPictureAt(std::int32_t row, std::int32_t x, std::int32_t count)
{
    const std::optional<std::int32_t> column = GridColumnAt(x);
    if (!column || row < 0)
        return std::nullopt;
    // Row 2, column 1 is picture 9, which needs a count of at least 10. The 64-bit product keeps a
    // large row from overflowing before the comparison.
    const std::int64_t picture = std::int64_t(row) * kGridColumns + *column;
    return picture < count ? std::optional(std::int32_t(picture)) : std::nullopt;
}

std::optional<std::int32_t> ResizedDialogHeight(std::int32_t height, std::int32_t dv)
{
    const std::int64_t resized = std::int64_t(height) + dv;
    if ((dv > 0 && resized < kTallest) || (dv < 0 && resized > kShortest))
        return std::int32_t(resized);
    return std::nullopt;
}

std::int32_t AdditionalWindowHeight(std::int32_t height)
{
    return height - kLeastHeight;
}

bool TimerTickRechecks(std::int32_t& counter)
{
    // Tested before counting: from 0, six ticks raise the counter to 6 and the seventh returns
    // true.
    if (counter > kTicksBetweenRechecks) {
        counter = 0;
        return true;
    }
    ++counter;
    return false;
}

} // namespace carbon::v301

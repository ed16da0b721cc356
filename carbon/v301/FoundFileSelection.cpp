/*
 * Copies the selected match's path out, so the result outlives the next Find.
 */
#include "carbon/v301/FoundFileSelection.h"

#include "carbon/v301/FindList.h"

namespace carbon::v301 {

std::optional<QString> SelectedFoundFile()
{
    const findinfo* match = SelectedFoundMatch();
    return match ? std::optional(match->path) : std::nullopt;
}

} // namespace carbon::v301

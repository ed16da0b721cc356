#include "carbon/v301/FoundFileSelection.h"

namespace carbon::v301 {

std::optional<QString> SelectedFoundFile()
{
    return std::nullopt; // the find list has no rows yet
}

} // namespace carbon::v301

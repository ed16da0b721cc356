/*
 * Asks the host to open the main dialog, first posting the menu command if the version wants that.
 */
#include "carbon/common/MainDialogOpening.h"

#include "carbon/common/CarbonGlobals.h"

namespace carbon {

void OpenMainDialog()
{
    if (Version().postCommandBeforeOpen)
        Host<xtkit::XTOp::menuPostCommand>(std::int32_t(1));
    Host<xtkit::XTOp::xdOpenDialog>(gXtwapcbcode, std::int32_t(0), std::int32_t(0));
}

} // namespace carbon

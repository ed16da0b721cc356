/*
 * Saves the host's current dialog, sets the given one and restores the saved one on destruction.
 */
#include "carbon/common/CurrentDialog.h"

#include "carbon/common/CarbonGlobals.h"

namespace carbon {

CurrentDialog::CurrentDialog(std::int32_t dialog)
{
    // 0 means nothing to restore.
    if (Host<xtkit::XTOp::xdCurrentDialog>(&previous_) != XT_NOERR)
        previous_ = 0;
    Host<xtkit::XTOp::xdSetCurrentDialog>(dialog);
}

CurrentDialog::~CurrentDialog()
{
    if (previous_ != 0)
        Host<xtkit::XTOp::xdSetCurrentDialog>(previous_);
}

} // namespace carbon

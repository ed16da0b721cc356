#include "carbon/v301/InfoPanel.h"

#include "carbon/v301/InfoPanelState.h"
#include "carbon/v5/InfoPanel.h"

namespace carbon::v301 {

namespace {

v5::InfoPanelForm makeForm()
{
    v5::InfoPanelForm form = v5::Version5InfoPanelForm();
    form.pathRows = &PathPopUpRowsFileFirst;
    form.pathOfRow = &PathOfFileFirstRow;
    return form;
}

} // namespace

XTError LeftPlacardWap(void* cbparam)
{
    static const v5::InfoPanelForm form = makeForm();
    return v5::LeftPlacardWapWith(cbparam, form);
}

} // namespace carbon::v301

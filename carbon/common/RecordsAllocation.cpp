/*
 * Sizes the picture lists from the records' own count of pictures; on failure it beeps, shows the
 * alert and then disposes of the lists.
 */
#include "carbon/common/RecordsAllocation.h"

#include "carbon/common/Alerts.h"
#include "platform/appkit/AlertService.h"

#include <QString>

namespace carbon {

bool AllocateDialogRecords(DialogRecords& records)
{
    if (records.allocate(records.countPictures()) == noErr)
        return true;
    appkit::alertService().beep();
    DisplayHelpAlert(
        LocalString::fromQString(QStringLiteral("Not enough memory to continue.")), LocalString());
    records.dispose();
    return false;
}

} // namespace carbon

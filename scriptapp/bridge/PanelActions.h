#pragma once

// What the information panel changes in InDesign: the selected pictures' print status.

#include "platform/carbon/MacTypes.h"

namespace scriptapp {

// Item 0 prints every selected picture, any other item suppresses their printing: one
// trigger per picture, then the rows read again from InDesign and sorted once.
void HandlePrintStatusPopUpSelection(SInt32 item);

} // namespace scriptapp

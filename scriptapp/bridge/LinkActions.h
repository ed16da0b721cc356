#pragma once

// The link pop-downs' actions on the pictures of window "Main", each through the script
// side's triggers; the changed rows are left marked for the caller's rebuild.

#include "platform/carbon/MacTypes.h"

#include <QString>

namespace scriptapp {

// The update pop-down's item 2 (523, 2): every modified picture of the full list reimported,
// the progress bar shown meanwhile (the cancel keys end the walk), the count reported.
void HandleUpdateAllModified();
// The report's text for that many modified pictures.
QString ModifiedPicturesFoundText(SInt32 count);

// The link pop-down's item 2 (524, 2): every selected picture embedded, whatever its status.
void HandleEmbedSelectedPictures();

// The rows the action marked read again and the table re-sorted, the selection kept.
void RunLinkAction(void (*action)());

} // namespace scriptapp

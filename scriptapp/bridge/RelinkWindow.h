#pragma once

// Window "Relink", opened from the search's Relink button: the selected picture relinked to
// the selected match. The script side fills it through HandleRelinkLoadControls, hands its
// check boxes over with SetRelinkGlobals when the user accepts, then calls HandleRelinkPicture.
// None acts without a selected picture and a selected match.

#include "platform/carbon/MacTypes.h"

#include <QString>

namespace scriptapp {

inline const QString kRelinkWindow = QStringLiteral("Relink");
inline const QString kRelinkOldName = QStringLiteral("RELINK_ITEM_OLDNAME");
inline const QString kRelinkNewName = QStringLiteral("RELINK_ITEM_NEWNAME");
inline const QString kRelinkReplaceAll = QStringLiteral("RELINK_ITEM_REPLACEALLOCCURRENCES");
inline const QString kRelinkRetain = QStringLiteral("RELINK_ITEM_RETAINPREVIOUSATTRIBUTES");
inline const QString kRelinkWarning = QStringLiteral("RELINK_ITEM_WARNING");

// The two names, the check boxes from the relink options (the all-occurrences one disabled for
// a picture that links no file), the warning shown unless the match is a picture.
void HandleRelinkLoadControls();

// 1 = checked. The all-occurrences option changes only for a picture that links a file.
void SetRelinkGlobals(SInt32 retain, SInt32 replaceAll);

// Relinks the first selected picture to the match, inside the selection bracket: reimported
// afterwards unless it was missing or embedded, every other occurrence of its file relinked
// too when asked, the offer for the folder's other missing pictures, the table re-sorted. A
// relink InDesign did not make (the row read again names another file, or is missing) is said.
void HandleRelinkPicture();

} // namespace scriptapp

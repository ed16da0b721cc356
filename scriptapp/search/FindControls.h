/*
 * Holds the names by which the engine addresses the search controls; each has to equal the
 * control's name in the window letter for letter, including the prefix, which differs between the
 * controls.
 */
#pragma once

// Names of the search controls of window "Main".

#include <QString>

namespace scriptapp {

inline const QString kFindMatchesList = QStringLiteral("imainwap_findmatcheslist");
inline const QString kFindButton = QStringLiteral("imainwap_findbutton");
inline const QString kFindVolumesPopUp = QStringLiteral("imainwap_findvolumespopup");
inline const QString kFindChasingArrows = QStringLiteral("imainwap_findchasingarrows");
inline const QString kFindRelinkButton = QStringLiteral("MAINWAP_ITEM_findrelinkbutton");
inline const QString kFindRevealButton = QStringLiteral("MAINWAP_ITEM_findrevealbutton");
inline const QString kFindOpenButton = QStringLiteral("MAINWAP_ITEM_findopenbutton");

} // namespace scriptapp

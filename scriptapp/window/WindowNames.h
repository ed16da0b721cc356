#pragma once

// Names of the script side's windows and of the controls the engine's own scripts address.

#include <QString>

namespace scriptapp {

inline const QString kMainWindow = QStringLiteral("Main");
inline const QString kPictureList = QStringLiteral("imainwap_list");
inline const QString kPictureCountField = QStringLiteral("imainwap_picturecountandselectedstatic");
inline const QString kProgressBar = QStringLiteral("iprogressbar");
inline const QString kPlacard = QStringLiteral("LEFTPLACARD");
inline const QString kPathPopUp = QStringLiteral("LEFTPLACARD_PATHPOPUP");
inline const QString kAllowRenamingButton = QStringLiteral("LEFTPLACARD_ALLOWRENAMINGBUTTON");

} // namespace scriptapp

#pragma once

// What the search shows while it runs: its matches' rows and the chasing arrows.

#include "platform/carbon/MacTypes.h"
#include "scriptapp/search/FindTable.h"

#include <QString>

namespace scriptapp {

// The kind column: the Finder's kind; without one the type's four characters, "Unknown" when
// they are four of one character.
QString FindListKindText(const QString& finderKind, OSType fileType);

// Adds the match's row (volume, display name, kind) to the result list as the next row.
void SetOneFindListRow(const findinfo& match);

QString StartChasingArrowsScript(const QString& indicator, const QString& window);
QString StopChasingArrowsScript(const QString& indicator, const QString& window);
// Shows and starts the indicator; stops and hides it.
void AnimateChasingArrows();
void DeleteChasingArrows();
// A walk's step: the indicator told to start again.
void AdvanceChasingArrows();

} // namespace scriptapp

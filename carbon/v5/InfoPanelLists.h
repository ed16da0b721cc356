#pragma once

// The information panels' pop-up lists: rows put into an XD pop-up, and the EPS fonts or
// colours the host knows of a box.

#include "platform/xtkit/xtcarbon.h"

#include <QStringList>

#include <cstdint>

namespace carbon::v5 {

// The pop-up holds the rows (disabled unless enabled), none chosen.
void FillPanelPopUp(std::int16_t popup, const QStringList& rows, bool enabled = true);

enum class EPSList { fonts = 1, colours = 2 };
// The host's EPS information of the box: its font or colour names; none when it has none.
QStringList HostEPSNames(boxid32 box, EPSList list);

} // namespace carbon::v5

#pragma once

// The pictures as the program's lists hold them, for tests of the InDesign layers.

#include "browser/core/picinfo.h"

#include <vector>

struct BrowserActions;

namespace e2e {

// The full list's record of the picture; a record with id -1 when the list holds none.
picinfo listedRecord(qint64 id);

// The display records with these ids become the selection, and the list is told.
void selectListed(const std::vector<qint64>& ids, const BrowserActions& actions);

} // namespace e2e

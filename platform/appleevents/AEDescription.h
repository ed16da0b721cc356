#pragma once

// A descriptor as readable text, object specifiers in script order:
// "property 'plnk' of every 'aGrf' of 'docu' 1 whose 'ID  ' is in {7}".

#include "platform/appleevents/AEDesc.h"

#include <string>

namespace ae {

std::string describe(const AEDesc& desc);

} // namespace ae

#pragma once

// Small conversions between the model's values and descriptors, shared by the handlers.

#include "platform/appleevents/AEDesc.h"
#include "sim/indesign/model/Result.h"

#include <QString>

#include <optional>

namespace sim::indesign {

// A 32-bit integer when the value fits, else a 64-bit one.
AEDesc integerDesc(qint64 value);

// One value alone, any other number of values as a list.
AEDesc collapse(AEDescList values);

// Equality as a test compares: numbers by value whatever their type, the rest as they are.
bool sameValue(const AEDesc& a, const AEDesc& b);

// A list holding the value, or a text holding the text.
bool containsValue(const AEDesc& container, const AEDesc& value);

// The POSIX path a file parameter names: a file URL or alias, or text holding a POSIX path
// ("/…") or an HFS path ("Volume:folder:file"). Nothing for anything else.
std::optional<QString> filePathOf(const AEDesc& desc);

// "'plnk'", for messages.
QString codeText(FourCharCode code);

} // namespace sim::indesign

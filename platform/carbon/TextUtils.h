#pragma once

// Text Utilities: the system's comparison of Pascal strings (Mac OS Roman) in the sort order
// of the user's locale, which weighs case and accents only between texts whose letters are
// otherwise equal; and numbers written as the system writes them.

#include "platform/carbon/Handles.h"
#include "platform/carbon/MacTypes.h"
#include "platform/carbon/PascalString.h"

#include <QCollatorSortKey>

// -1 when a sorts before b, 1 after, 0 when they are the same text. The sorting-rules handle
// is not read: the current locale's rules apply.
SInt16 CompareString(ConstStr255Param a, ConstStr255Param b, Handle itl2Handle);

// A text made ready to be compared many times in CompareString's order (a sort's keys).
class CompareStringKey {
public:
    explicit CompareStringKey(ConstStr255Param text);
    // As CompareString: below 0, 0 or above 0.
    int compare(const CompareStringKey& other) const { return key_.compare(other.key_); }

private:
    QCollatorSortKey key_;
};

// The number in decimal, a minus sign before a negative one.
void NumToString(SInt32 number, StringPtr text);

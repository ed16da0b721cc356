#include "platform/carbon/TextUtils.h"

#include <QCollator>
#include <QLocale>

#include <memory>

namespace {

// Making a collator is slow next to a comparison: one per thread, made again when the locale
// changes.
const QCollator& collator()
{
    thread_local std::unique_ptr<QCollator> held;
    const QLocale locale;
    if (!held || held->locale() != locale)
        held = std::make_unique<QCollator>(locale);
    return *held;
}

} // namespace

SInt16 CompareString(ConstStr255Param a, ConstStr255Param b, Handle)
{
    const int order = collator().compare(PascalToQString(a), PascalToQString(b));
    return SInt16(order < 0 ? -1 : order > 0 ? 1 : 0);
}

CompareStringKey::CompareStringKey(ConstStr255Param text)
    : key_(collator().sortKey(PascalToQString(text)))
{
}

void NumToString(SInt32 number, StringPtr text)
{
    SetPascalBytes(text, std::to_string(number));
}

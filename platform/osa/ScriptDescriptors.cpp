/*
 * Turns script values into Apple event descriptors and back, each direction choosing its branch by
 * the type held and calling itself for the items of a list. Going out can fail, with an error code
 * and a message; coming in cannot, and gives missing value instead. Views cross through
 * ViewSpecifier and FindView.
 */
#include "platform/osa/ScriptDescriptors.h"

#include "platform/osa/ViewSpecifiers.h"
#include "platform/osa/WindowModel.h"

#include <limits>

namespace osa::script {

OSErr ToDescriptor(const Value& value, AEDesc& desc, QString& message)
{
    if (value.isMissing()) {
        desc = AEDesc();
    } else if (const auto* integer = value.get<std::int64_t>()) {
        // Integers of 32 bits stay integers and larger ones go out as reals: 2147483647 is sent as
        // int32, 2147483648 as 2147483648.0.
        const bool fits = *integer >= std::numeric_limits<std::int32_t>::min()
            && *integer <= std::numeric_limits<std::int32_t>::max();
        desc = fits ? AEDesc::int32(std::int32_t(*integer)) : AEDesc::real(double(*integer));
    } else if (const auto* real = value.get<double>()) {
        desc = AEDesc::real(*real);
    } else if (const auto* boolean = value.get<bool>()) {
        desc = AEDesc::boolean(*boolean);
    } else if (const auto* text = value.get<QString>()) {
        desc = AEDesc::text(*text);
    } else if (const auto* list = value.get<ValueList>()) {
        desc = AEDesc::list();
        for (const Value& item : *list) {
            AEDesc converted;
            // The first item that fails ends the conversion with desc holding only the items
            // before it, so desc counts only with noErr.
            if (const OSErr error = ToDescriptor(item, converted, message))
                return error;
            desc.append(std::move(converted));
        }
    } else if (const auto* indexes = value.get<IndexSet>()) {
        desc = AEDesc::list();
        for (const auto& [location, length] : indexes->ranges) {
            // A range is a start and a length: location 3 with length 2 gives 3 and 4.
            for (int index = location; index < location + length; ++index)
                desc.append(AEDesc::int32(index));
        }
    } else if (const auto* target = value.get<Target>();
               target && target->kind == Target::Kind::View) {
        desc = ViewSpecifier(*target->view);
    } else {
        message = QStringLiteral("Can\u2019t make %1 into a parameter.").arg(Describe(value));
        return errAECoercionFail;
    }
    return noErr;
}

Value FromDescriptor(const AEDesc& desc, const WindowModel& windows)
{
    switch (desc.type()) {
    case typeBoolean:
        return Value { *desc.toBoolean() };
    case typeSInt32:
    case typeSInt64:
        // Both widths widen to the one integer type a script value has.
        return Value { *desc.toInt64() };
    case typeIEEE64BitFloatingPoint:
        return Value { *desc.toReal() };
    case typeAEList: {
        ValueList items;
        for (const AEDesc& item : desc.items())
            items.push_back(FromDescriptor(item, windows));
        return Value { std::move(items) };
    }
    case typeObjectSpecifier:
        if (View* view = FindView(desc, windows))
            return Value { Target { Target::Kind::View, view } };
        return Value();
    default:
        // Tried last, for whatever else can be read as text.
        if (const auto text = desc.toText())
            return Value { *text };
        return Value();
    }
}

} // namespace osa::script

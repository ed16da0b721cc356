/*
 * Routes a script's method call to its receiver. A class name leads to the built-in index set
 * constructor or to a registered class method, a reference to a table view leads to the table's
 * own methods, and all else ends as not understood. Arguments are checked before the table or a
 * registered method is touched, so a refused call changes nothing. Failures come back as an OSErr
 * with a message for the script's author.
 */
#include "platform/osa/ScriptMethods.h"

#include "platform/osa/ClassRegistry.h"
#include "platform/osa/ScriptDescriptors.h"
#include "platform/osa/Views.h"

namespace osa::script {
namespace {

OSErr notUnderstood(const QString& selector, QString& message)
{
    message = QStringLiteral("The method \u201C%1\u201D is not understood.").arg(selector);
    return errAEEventNotHandled;
}

OSErr badParameter(const QString& selector, QString& message)
{
    message = QStringLiteral("The parameters of \u201C%1\u201D do not fit it.").arg(selector);
    return errAECoercionFail;
}

// An NSRange written as {location, length}.
std::optional<std::pair<int, int>> rangeOf(const Value& value)
{
    const auto* list = value.get<ValueList>();
    if (!list || list->size() != 2)
        return std::nullopt;
    const auto location = asInteger((*list)[0]);
    const auto length = asInteger((*list)[1]);
    // The sum is held to INT32_MAX so that later int arithmetic on location + length can't
    // overflow.
    if (!location || !length || *location < 0 || *length < 0 || *location + *length > INT32_MAX)
        return std::nullopt;
    return std::pair { int(*location), int(*length) };
}

OSErr callClassMethod(const WindowModel& windows, const QString& className, const QString& selector,
    const ValueList& parameters, Value& result, QString& message)
{
    // Tested before the registry, so a registered method of the same class and selector is not
    // reached.
    if (className == QLatin1StringView("NSIndexSet")
        && selector == QLatin1StringView("indexSetWithIndexesInRange:")) {
        const auto range = parameters.size() == 1 ? rangeOf(parameters.front()) : std::nullopt;
        if (!range)
            return badParameter(selector, message);
        IndexSet indexes;
        // A zero length gives a set with no ranges rather than an empty range: {3, 0} selects
        // nothing.
        if (range->second > 0)
            indexes.ranges.push_back(*range);
        result = Value { std::move(indexes) };
        return noErr;
    }
    const ClassMethod* method = FindClassMethod(className, selector);
    if (!method)
        return notUnderstood(selector, message);
    AEDescList descriptors;
    descriptors.reserve(parameters.size());
    for (const Value& parameter : parameters) {
        AEDesc desc;
        // The first parameter that can't be converted ends the call before the method runs; the
        // message is the converter's.
        if (const OSErr error = ToDescriptor(parameter, desc, message))
            return error;
        descriptors.push_back(std::move(desc));
    }
    result = FromDescriptor((*method)(descriptors), windows);
    return noErr;
}

OSErr callTableMethod(
    TableView& table, const QString& selector, const ValueList& parameters, QString& message)
{
    if (selector == QLatin1StringView("scrollRowToVisible:")) {
        const auto row = parameters.size() == 1 ? asInteger(parameters.front()) : std::nullopt;
        if (!row)
            return badParameter(selector, message);
        // A row outside the table is ignored and still counts as success: with 5 rows, 0 to 4
        // scroll and 5 does nothing.
        if (*row >= 0 && *row < table.rowCount())
            table.scrollRowToVisible(int(*row));
        return noErr;
    }
    if (selector == QLatin1StringView("selectRowIndexes:byExtendingSelection:")) {
        const auto* indexes = parameters.size() == 2 ? parameters[0].get<IndexSet>() : nullptr;
        const auto extend = parameters.size() == 2 ? asBoolean(parameters[1]) : std::nullopt;
        if (!indexes || !extend)
            return badParameter(selector, message);
        std::vector<int> rows;
        for (const auto& [location, length] : indexes->ranges) {
            // The last row of a range is location + length - 1: {3, 2} in a table of 4 rows gives
            // 5 > 4, and the error names row 4.
            if (location + length > table.rowCount()) {
                message = QStringLiteral("Can\u2019t select row %1 of \u201C%2\u201D.")
                              .arg(location + length - 1)
                              .arg(table.name());
                return errAENoSuchObject;
            }
            for (int row = location; row < location + length; ++row)
                rows.push_back(row);
        }
        // Reached only when all ranges fit, so a failing one leaves the selection as it was.
        table.select(std::move(rows), *extend);
        return noErr;
    }
    return notUnderstood(selector, message);
}

} // namespace

OSErr CallMethod(const WindowModel& windows, const QString& selector, MethodTarget targetKind,
    const Value& object, const ValueList& parameters, Value& result, QString& message)
{
    // Cleared first because the table methods answer nothing and failures leave it unset.
    result = Value();
    if (targetKind == MethodTarget::Class) {
        const auto className = asText(object);
        if (!className)
            return notUnderstood(selector, message);
        return callClassMethod(windows, *className, selector, parameters, result, message);
    }
    const auto* target = object.get<Target>();
    // The view kind must be checked before the static_cast below, which checks nothing itself.
    if (targetKind == MethodTarget::Object && target && target->kind == Target::Kind::View
        && target->view->kind() == ViewKind::TableView)
        return callTableMethod(
            *static_cast<TableView*>(target->view), selector, parameters, message);
    return notUnderstood(selector, message);
}

} // namespace osa::script

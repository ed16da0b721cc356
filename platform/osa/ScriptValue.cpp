/*
 * Converts script values between types and words them for error messages. The four coercions first
 * look through a one-item list, then try the held types they accept, and return nothing for the
 * rest, leaving the error to the caller. Describe visits whichever type is held, calls itself for
 * the items of a list and falls back on asText for numbers and booleans. Nothing here changes a
 * value or keeps state.
 */
#include "platform/osa/ScriptValue.h"

#include "platform/osa/Views.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace osa::script {

// Takes off one level only: {5} reads as 5, but {{5}} as {5}, which the coercions then refuse. The
// result may refer into the argument, so it must not outlive it.
const Value& unwrapSingle(const Value& value)
{
    const auto* list = value.get<ValueList>();
    return list && list->size() == 1 ? list->front() : value;
}

// Booleans are refused, and a real must be whole: 3.0 gives 3, 2.5 gives nothing.
std::optional<std::int64_t> asInteger(const Value& value)
{
    const Value& single = unwrapSingle(value);
    if (const auto* integer = single.get<std::int64_t>())
        return *integer;
    if (const auto* real = single.get<double>()) {
        // The bound lies just under the largest 64-bit integer, about 9.22e18, so the cast cannot
        // overflow; infinities and NaN are ruled out first.
        if (std::isfinite(*real) && std::floor(*real) == *real && std::fabs(*real) < 9.0e18)
            return std::int64_t(*real);
        return std::nullopt;
    }
    if (const auto* text = single.get<QString>()) {
        bool ok = false;
        // Only whole-number spelling counts: " 12 " gives 12, while "12.0" and numbers too large
        // for 64 bits give nothing.
        const qlonglong parsed = text->trimmed().toLongLong(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

// Integers beyond 2^53 may be rounded, as a double cannot hold each of them exactly.
std::optional<double> asReal(const Value& value)
{
    const Value& single = unwrapSingle(value);
    if (const auto* integer = single.get<std::int64_t>())
        return double(*integer);
    if (const auto* real = single.get<double>())
        return *real;
    if (const auto* text = single.get<QString>()) {
        bool ok = false;
        const double parsed = text->trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed))
            return parsed;
    }
    return std::nullopt;
}

std::optional<bool> asBoolean(const Value& value)
{
    const Value& single = unwrapSingle(value);
    if (const auto* boolean = single.get<bool>())
        return *boolean;
    if (const auto* integer = single.get<std::int64_t>()) {
        // Integers other than 0 and 1 have no truth value; 2 gives nothing rather than true.
        if (*integer == 0 || *integer == 1)
            return *integer == 1;
        return std::nullopt;
    }
    if (const auto* text = single.get<QString>()) {
        // The text is not trimmed: "TRUE" passes, " true" does not, nor does the text "1".
        if (text->compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text->compare(QLatin1StringView("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

std::optional<QString> asText(const Value& value)
{
    const Value& single = unwrapSingle(value);
    if (const auto* text = single.get<QString>())
        return *text;
    if (const auto* integer = single.get<std::int64_t>())
        return QString::number(*integer);
    // The fewest digits that read back as the same real, so 0.1 gives "0.1" and 2.0 gives "2".
    if (const auto* real = single.get<double>())
        return QString::number(*real, 'g', QLocale::FloatingPointShortest);
    if (const auto* boolean = single.get<bool>())
        return *boolean ? QStringLiteral("true") : QStringLiteral("false");
    return std::nullopt;
}

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Only the nearest view is named, not the boxes or window around it. Names are joined on after the
// numbers are filled in, so a "%1" in a name stays as written.
QString describeTarget(const Target& target)
{
    switch (target.kind) {
    case Target::Kind::Application:
        return QStringLiteral("application");
    case Target::Kind::View:
        return QStringLiteral("view ") + quoted(target.view->name());
    case Target::Kind::Menu:
        return QStringLiteral("menu of ") + quoted(target.view->name());
    case Target::Kind::MenuItems:
    case Target::Kind::DataRows: {
        const QString what = target.kind == Target::Kind::MenuItems ? QStringLiteral("menu item")
                                                                    : QStringLiteral("data row");
        const QString of = QStringLiteral(" of ") + quoted(target.view->name());
        if (target.every)
            return QStringLiteral("every ") + what + of;
        if (target.plural)
            return QStringLiteral("%1s %2 thru %3").arg(what).arg(target.first).arg(target.last)
                + of;
        return QStringLiteral("%1 %2").arg(what).arg(target.first) + of;
    }
    case Target::Kind::DataSource:
        return QStringLiteral("data source of ") + quoted(target.view->name());
    // Columns count from 0 in a Target but from 1 in scripts, hence the added 1; the row already
    // counts from 1.
    case Target::Kind::DataCell:
        return QStringLiteral("data cell %1 of data row %2 of ")
                   .arg(target.column + 1)
                   .arg(target.first)
            + quoted(target.view->name());
    case Target::Kind::TableColumn:
    case Target::Kind::HeaderCell:
        return QStringLiteral("%1table column %2 of ")
                   .arg(target.kind == Target::Kind::HeaderCell ? QStringLiteral("header cell of ")
                                                                : QString())
                   .arg(target.column + 1)
            + quoted(target.view->name());
    }
    return QString();
}

} // namespace

QString Describe(const Value& value)
{
    return std::visit(
        [](const auto& held) -> QString {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return QStringLiteral("missing value");
            } else if constexpr (std::is_same_v<T, QString>) {
                return quoted(held);
            } else if constexpr (std::is_same_v<T, ValueList>) {
                QStringList items;
                for (const Value& item : held)
                    items.append(Describe(item));
                return QLatin1Char('{') + items.join(QLatin1StringView(", ")) + QLatin1Char('}');
            } else if constexpr (std::is_same_v<T, RecordFields>) {
                return QStringLiteral("a record");
            } else if constexpr (std::is_same_v<T, Target>) {
                return describeTarget(held);
            } else if constexpr (std::is_same_v<T, IndexSet>) {
                return QStringLiteral("an index set");
            } else {
                // Only integers, reals and booleans get here, and asText has a text for each, so
                // the result can be dereferenced. A new type in the variant needs a branch above
                // unless asText handles it.
                return *asText(Value { held });
            }
        },
        value.data);
}

} // namespace osa::script

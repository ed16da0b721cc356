#pragma once

// The values a running script holds: missing value, whole numbers, reals, booleans, texts,
// lists, the properties record, references to objects of the windows and index sets.

#include "platform/osa/ScriptSyntax.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace osa {

class View;

namespace script {

// What a reference names, found in the windows: the application (the outermost container),
// a window or view, a pop-up's menu, menu items, a table's data source, data rows, a data
// cell, a table column or its header cell. Element numbers count from 1 and are checked
// against the windows when the reference is used.
struct Target {
    enum class Kind : std::uint8_t {
        Application,
        View,
        Menu,
        MenuItems,
        DataSource,
        DataRows,
        DataCell,
        TableColumn,
        HeaderCell,
    };
    Kind kind = Kind::Application;
    View* view = nullptr; // the window or view; the pop-up or the table for what lies in them
    bool plural = false; // a range or every element, rather than one
    bool every = false; // every element, however many there are when it is used
    int first = 0; // MenuItems, DataRows: the first element; DataCell: the row
    int last = 0;
    int column = 0; // DataCell, TableColumn, HeaderCell: from 0

    bool operator==(const Target&) const = default;
};

// Zero-based indexes, as ranges of (location, length) in ascending order.
struct IndexSet {
    std::vector<std::pair<int, int>> ranges;
    bool operator==(const IndexSet&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;
using RecordFields = std::vector<std::pair<Property, Value>>;

struct Value {
    std::variant<std::monostate, std::int64_t, double, bool, QString, ValueList, RecordFields,
        Target, IndexSet>
        data;

    bool isMissing() const { return std::holds_alternative<std::monostate>(data); }
    template <typename T> const T* get() const { return std::get_if<T>(&data); }
    template <typename T> T* get() { return std::get_if<T>(&data); }
    bool operator==(const Value&) const = default;
};

// Coercions as AppleScript makes them; nothing when the value cannot be had as the type.
// Numbers from texts that spell them, texts from numbers and booleans, booleans from 0 and 1.
std::optional<std::int64_t> asInteger(const Value& value);
std::optional<double> asReal(const Value& value);
std::optional<bool> asBoolean(const Value& value);
std::optional<QString> asText(const Value& value);
// A one-item list reads as its item.
const Value& unwrapSingle(const Value& value);

// How a value reads in an error message.
QString Describe(const Value& value);

} // namespace script
} // namespace osa

#pragma once

// A compiled script: its statements in text order and the expressions they use, kept in flat
// arrays and linked by index, so that compiling allocates little and running is a walk.

#include "platform/osa/ViewKind.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace osa::script {

// The classes a reference names: a view of a given kind (ViewKind), any view (Control), and
// what tables and pop-ups hold.
enum class ElementClass : std::uint8_t {
    View,
    Control,
    TableColumn,
    HeaderCell,
    DataSource,
    DataRow,
    DataCell,
    Menu,
    MenuItem,
};

enum class Property : std::uint8_t {
    Bounds,
    Visible,
    Enabled,
    Title,
    Contents,
    State,
    CurrentMenuItem,
    MinimumValue,
    MaximumValue,
    SelectedRow,
    SelectedRows,
    Image,
};

// How a reference picks its element: by a key (a name, or a number from 1), by a range of
// numbers, every element, or the one sub-object (menu, data source, header cell).
enum class ElementForm : std::uint8_t { Keyed, Range, Every, Single };

enum class MethodTarget : std::uint8_t { None, Object, Class };

enum class ExprKind : std::uint8_t {
    Integer,
    Boolean,
    Text,
    List,
    Record, // the properties record: keys are properties
    Variable,
    Element,
    Property,
    Item, // item N of a list
    Add,
    Subtract,
    CallMethod,
};

inline constexpr int kNone = -1;

struct Expr {
    ExprKind kind = ExprKind::Integer;
    ElementClass elementClass = ElementClass::View;
    ViewKind viewKind = ViewKind::Window; // of ElementClass::View
    ElementForm form = ElementForm::Keyed;
    Property property = Property::Bounds;
    MethodTarget methodTarget = MethodTarget::None;
    bool parameterList = false; // "with parameters" rather than "with parameter"
    // Integer and Boolean: the value; Text: its index in texts; Variable: its slot.
    std::int64_t value = 0;
    // Element: key, last key of a range, container (kNone: the tell target).
    // Property: container (kNone: the tell target). Item: index, list.
    // Add, Subtract: the two operands. CallMethod: selector, target, parameters.
    int a = kNone;
    int b = kNone;
    int c = kNone;
    // List: items; Record: pairs of (property, value) in operands.
    int first = 0;
    int count = 0;
};

enum class StatementKind : std::uint8_t {
    Tell,
    SetVariable,
    SetItem,
    SetProperty,
    Make,
    Delete,
    Update,
    Start,
    Stop,
    CallMethod,
};

struct Statement {
    StatementKind kind = StatementKind::Update;
    int line = 0;
    // Tell: its target; SetItem: the item's index; SetProperty: the property expression;
    // Make: the location; Delete: what is deleted.
    int target = kNone;
    // Set…: the value; Make: the properties record (kNone: none); CallMethod: the call.
    int value = kNone;
    int slot = kNone; // SetVariable, SetItem
    int bodyEnd = 0; // Tell: the index after its last statement
    ElementClass makeClass = ElementClass::MenuItem;
    bool atBeginning = false; // Make
};

struct CompiledScript {
    std::vector<Statement> statements;
    std::vector<Expr> exprs;
    std::vector<int> operands;
    std::vector<QString> texts;
    std::vector<QString> variables; // by slot, as first written
};

} // namespace osa::script

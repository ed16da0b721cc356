/*
 * Runs a compiled script against the window model and takes its changes back when a statement
 * fails. A Runner lives for one run: execute walks the flat statement array, and evaluate walks
 * expressions recursively through their indexes. Tell blocks form a chain on the call stack, and a
 * property or element with no container of its own is looked up in the innermost one. A failure is
 * recorded by fail and travels up as false until run sees it and undoes the journal. Running from
 * text compiles first and does not start when that fails.
 */
#include "platform/osa/ScriptRunner.h"

#include "platform/osa/ScriptMethods.h"
#include "platform/osa/ScriptParser.h"
#include "platform/osa/ScriptProperties.h"
#include "platform/osa/ScriptTargets.h"
#include "platform/osa/WindowModel.h"

namespace osa {
namespace {

using namespace script;

// Where "item N" lies in a list value; nothing when the value is no list or N is outside it.
std::optional<std::size_t> itemIndex(const Value& index, const Value& list)
{
    // Script items count from 1. In a list of three, 1 gives index 0 and 3 gives index 2, while 0
    // and 4 give nothing; an empty list has no valid number.
    const auto* items = list.get<ValueList>();
    const auto number = asInteger(index);
    if (!items || !number || *number < 1 || *number > std::int64_t(items->size()))
        return std::nullopt;
    return std::size_t(*number - 1);
}

// Keeps references to the script and the windows, so both must outlive it. The bool methods share
// one rule: false means that error_ is already filled in, and the caller must return false at once
// without doing more work.
class Runner {
public:
    // Each variable has its slot from the start. defined_ is kept apart from the values because an
    // empty value can be properly assigned, for instance the current menu item of a pop-up with
    // none chosen.
    Runner(const CompiledScript& script, WindowModel& windows)
        : script_(script)
        , windows_(windows)
        , locals_(script.variables.size())
        , defined_(script.variables.size(), false)
    {
    }

    // Returns error_ as it was constructed when the script ran to its end, and otherwise the error
    // of the statement that stopped it.
    ScriptError run()
    {
        ChangeJournal journal;
        bool done = false;
        {
            // The inner braces end this recording before the undo begins. Without them the journal
            // would still be the one being recorded into while it is played back.
            const JournalStack::Recording recording(windows_.journals(), &journal);
            done = execute(0, int(script_.statements.size()));
        }
        if (!done) {
            // The undo calls change the windows too. With a null journal set for that time, they
            // are not recorded as new changes of the script.
            const JournalStack::Recording nowhere(windows_.journals(), nullptr);
            journal.undoAll();
        }
        return error_;
    }

private:
    // Statements

    bool execute(int begin, int end)
    {
        // Runs the statements from begin up to but not including end. The body of a tell block
        // lies in the same array right behind its tell, so a block is just a smaller range for a
        // recursive call.
        for (int index = begin; index < end; ++index) {
            const Statement& statement = script_.statements[std::size_t(index)];
            // Set before anything is evaluated, so that fail can give the line without every
            // method passing it along.
            line_ = statement.line;
            if (statement.kind == StatementKind::Tell) {
                // Holds the enclosing block while the new target is evaluated. tell_ still points
                // to that block during the evaluation, so a reference in a nested tell is looked
                // up in the outer target and not in itself.
                Tell tell { Target(), tell_ };
                if (!evaluateTarget(statement.target, tell.target, false))
                    return false;
                tell_ = &tell;
                const bool done = execute(index + 1, statement.bodyEnd);
                // Restored before the result is tested, because tell is a local that ends with
                // this branch. Returning first on failure would leave tell_ pointing to a dead
                // object.
                tell_ = tell.outer;
                if (!done)
                    return false;
                // Skips the body that has just run; the loop's own increment supplies the last
                // step. For a tell at 4 with bodyEnd 7, statements 5 and 6 run, index becomes 6
                // and the loop goes on at 7.
                index = statement.bodyEnd - 1;
            } else if (!executeSimple(statement)) {
                return false;
            }
        }
        return true;
    }

    // Tell is listed only to complete the switch, since execute handles it before calling here.
    bool executeSimple(const Statement& statement)
    {
        switch (statement.kind) {
        case StatementKind::SetVariable: {
            Value value;
            if (!evaluate(statement.value, value))
                return false;
            // Stored after the evaluation has succeeded, so "set x to x + 1" still reads the old
            // x, and a failure leaves the variable alone.
            locals_[std::size_t(statement.slot)] = std::move(value);
            defined_[std::size_t(statement.slot)] = true;
            return true;
        }
        case StatementKind::SetItem:
            return setItem(statement);
        case StatementKind::SetProperty:
            return setProperty(statement);
        case StatementKind::Make:
            return make(statement);
        case StatementKind::Delete:
            return remove(statement);
        case StatementKind::Update:
        case StatementKind::Start:
        case StatementKind::Stop:
            return command(statement.kind);
        case StatementKind::CallMethod: {
            // A call used as a statement goes through the same evaluation as one inside an
            // expression; its result is dropped.
            Value ignored;
            return evaluate(statement.value, ignored);
        }
        case StatementKind::Tell:
            break;
        }
        return true;
    }

    // For this statement the target field holds the expression of the item number, not a
    // reference, and slot names the variable with the list. Both expressions are evaluated before
    // the variable is looked at, so their errors come first.
    bool setItem(const Statement& statement)
    {
        Value index;
        Value value;
        if (!evaluate(statement.target, index) || !evaluate(statement.value, value))
            return false;
        if (!defined_[std::size_t(statement.slot)])
            return undefined(statement.slot);
        // A reference to the variable's own value, so the assignment below changes the list in
        // place. With x as { 5, 6 }, setting item 2 to 9 finds index 1 and leaves { 5, 9 }. The
        // list never grows this way.
        Value& list = locals_[std::size_t(statement.slot)];
        const auto at = itemIndex(index, list);
        if (!at)
            return fail(errAENoSuchObject,
                QStringLiteral("Can\u2019t set item %1 of %2.")
                    .arg(Describe(index), Describe(list)));
        (*list.get<ValueList>())[*at] = std::move(value);
        return true;
    }

    // The target is a property expression that is taken apart here rather than evaluated, because
    // evaluating it would read the property. Its field a is the container, or kNone for the tell
    // target.
    bool setProperty(const Statement& statement)
    {
        const Expr& property = expr(statement.target);
        Target target;
        Value value;
        // The container is settled before the value is evaluated. The last argument lets a missing
        // item through to CheckExists as allowed, and it is true for the current menu item alone.
        if (!containerOf(property.a, target)
            || !evaluate(statement.value, value, property.property == Property::CurrentMenuItem))
            return false;
        QString message;
        if (const OSErr error = SetProperty(target, property.property, value, message))
            return fail(error, message);
        return true;
    }

    bool make(const Statement& statement)
    {
        Target location;
        if (!evaluateTarget(statement.target, location, false))
            return false;
        // Evaluated before an element is made, so a failing expression adds nothing. Without a
        // record the list stays empty and the new element keeps its defaults.
        RecordFields properties;
        if (statement.value != kNone) {
            Value record;
            if (!evaluate(statement.value, record))
                return false;
            if (const auto* fields = record.get<RecordFields>())
                properties = *fields;
            else
                return fail(errAECoercionFail,
                    QStringLiteral("Can\u2019t make %1 into a record.").arg(Describe(record)));
        }
        // The place must be the whole collection, hence the test of every, and must match the
        // class being made.
        const bool items = statement.makeClass == ElementClass::MenuItem
            && location.kind == Target::Kind::MenuItems && location.every;
        // Rows can be made at the end only, because the table is filled through appendRow.
        const bool rows = statement.makeClass == ElementClass::DataRow
            && location.kind == Target::Kind::DataRows && location.every && !statement.atBeginning;
        if (!items && !rows)
            return fail(errAEEventNotHandled,
                QStringLiteral("Can\u2019t make a new element at %1.")
                    .arg(Describe(Value { location })));
        if (items)
            return makeMenuItem(
                *static_cast<PopUpButton*>(location.view), statement.atBeginning, properties);
        auto* table = static_cast<TableView*>(location.view);
        // The row has to exist before SetProperty can address it. Its number is the count after
        // appending, so in a table of three rows it becomes row 4. If a property is then refused,
        // the row goes away again with the undo in run.
        table->appendRow();
        Target made { Target::Kind::DataRows, table };
        made.first = made.last = table->rowCount();
        return applyProperties(made, properties);
    }

    // Collects and checks the properties before inserting, so a refused one leaves the pop-up as
    // it was. Only title and enabled are accepted; without them the item has an empty title and is
    // enabled. When a property occurs twice, the later value counts.
    bool makeMenuItem(PopUpButton& popUp, bool atBeginning, const RecordFields& properties)
    {
        QString title;
        bool enabled = true;
        for (const auto& [property, value] : properties) {
            const auto text = property == Property::Title ? asText(value) : std::nullopt;
            const auto flag = property == Property::Enabled ? asBoolean(value) : std::nullopt;
            if (!text && !flag)
                return fail(errAEWriteDenied,
                    QStringLiteral("Can\u2019t make a menu item with %1.").arg(Describe(value)));
            if (text)
                title = *text;
            else
                enabled = *flag;
        }
        // The position is an index from 0: 0 puts the item before the others, and the present
        // count puts it after them.
        popUp.insertItem(atBeginning ? 0 : popUp.itemCount(), title, enabled);
        return true;
    }

    // Applies the fields in record order and stops at the first refusal. Fields already applied
    // stay set until run undoes the script.
    bool applyProperties(const Target& target, const RecordFields& properties)
    {
        for (const auto& [property, value] : properties) {
            QString message;
            if (const OSErr error = SetProperty(target, property, value, message))
                return fail(error, message);
        }
        return true;
    }

    bool remove(const Statement& statement)
    {
        const Expr& what = expr(statement.target);
        // An image is a property and not an element, and GetProperty has no branch for it, so
        // evaluating the expression would fail. The container is resolved instead and given a null
        // image.
        if (what.kind == ExprKind::Property && what.property == Property::Image) {
            Target target;
            if (!containerOf(what.a, target))
                return false;
            if (target.kind != Target::Kind::View || target.view->kind() != ViewKind::ImageView)
                return cannotDelete(Value { target });
            static_cast<ImageView*>(target.view)->setImage(QImage());
            return true;
        }
        Target target;
        if (!evaluateTarget(statement.target, target, false))
            return false;
        // Deleting works on whole collections alone. A reference to one menu item or one row is
        // refused, even if it is the last one left.
        if (target.kind == Target::Kind::MenuItems && target.every)
            static_cast<PopUpButton*>(target.view)->removeAllItems();
        else if (target.kind == Target::Kind::DataRows && target.every)
            static_cast<TableView*>(target.view)->removeAllRows();
        else
            return cannotDelete(Value { target });
        return true;
    }

    bool cannotDelete(const Value& what)
    {
        return fail(
            errAEEventNotHandled, QStringLiteral("Can\u2019t delete %1.").arg(Describe(what)));
    }

    // These statements carry no reference of their own and act on the tell target. Updating works
    // for any view, starting and stopping for progress indicators.
    bool command(StatementKind kind)
    {
        const Target target = currentTarget();
        const bool isView = target.kind == Target::Kind::View;
        if (kind == StatementKind::Update && isView) {
            target.view->redraw();
            return true;
        }
        // Updating a view has already returned above, so the kind can only be Start or Stop in
        // here.
        if (isView && target.view->kind() == ViewKind::ProgressIndicator) {
            auto* indicator = static_cast<ProgressIndicator*>(target.view);
            if (kind == StatementKind::Start)
                indicator->start();
            else
                indicator->stop();
            return true;
        }
        return fail(errAEEventNotHandled,
            QStringLiteral("%1 doesn\u2019t understand the %2 message.")
                .arg(Describe(Value { target }),
                    kind == StatementKind::Update      ? QStringLiteral("update")
                        : kind == StatementKind::Start ? QStringLiteral("start")
                                                       : QStringLiteral("stop")));
    }

    // Expressions

    const Expr& expr(int index) const { return script_.exprs[std::size_t(index)]; }

    // Outside a tell block this is a default Target, which then serves as the container for
    // elements looked up from the top.
    Target currentTarget() const { return tell_ ? tell_->target : Target(); }

    // The container a property or element lies in: the tell target, or the reference.
    bool containerOf(int index, Target& target)
    {
        if (index != kNone)
            return evaluateTarget(index, target, false);
        target = currentTarget();
        // Checked again at each use and not just on entering the block, since a statement or a
        // called handler may have removed the target in the meantime.
        return exists(target, false);
    }

    // A reference, checked against the windows as they are now (a handler may have removed
    // what a variable's reference counts).
    bool evaluateTarget(int index, Target& target, bool allowNoItem)
    {
        // A reference written out is resolved straight into its object, not through a value.
        if (expr(index).kind == ExprKind::Element)
            return resolve(expr(index), target, allowNoItem);
        Value value;
        if (!evaluate(index, value, allowNoItem))
            return false;
        // Variables, list items, properties and method calls can all yield a reference. Other
        // values end here with an error, among them the empty value that the current menu item
        // gives when none is chosen.
        const auto* held = value.get<Target>();
        if (!held)
            return fail(errAENoSuchObject, QStringLiteral("%1 is no object.").arg(Describe(value)));
        target = *held;
        return exists(target, allowNoItem);
    }

    bool exists(const Target& target, bool allowNoItem)
    {
        QString message;
        if (const OSErr error = CheckExists(target, allowNoItem, message))
            return fail(error, message);
        return true;
    }

    // Evaluates the expression at index and, through recursion, the ones it refers to. allowNoItem
    // matters to a written-out element alone; the other kinds ignore it, and their operands are
    // evaluated without it.
    bool evaluate(int index, Value& value, bool allowNoItem = false)
    {
        const Expr& e = expr(index);
        switch (e.kind) {
        case ExprKind::Integer:
            // The field e.value changes its meaning with the kind: the number itself here, zero or
            // not for a boolean, an index into texts for a text, and a slot for a variable.
            value = Value { e.value };
            return true;
        case ExprKind::Boolean:
            value = Value { e.value != 0 };
            return true;
        case ExprKind::Text:
            value = Value { script_.texts[std::size_t(e.value)] };
            return true;
        case ExprKind::List: {
            // The operands of a list are expression indexes lying side by side: with first 10 and
            // count 3 they are at 10, 11 and 12. The list gets its full size first, so each item
            // is evaluated straight into its place.
            ValueList items(std::size_t(e.count));
            for (int i = 0; i < e.count; ++i) {
                if (!evaluate(script_.operands[std::size_t(e.first + i)], items[std::size_t(i)]))
                    return false;
            }
            value = Value { std::move(items) };
            return true;
        }
        case ExprKind::Record: {
            // Each field takes two operands, the property and then the index of its value's
            // expression. With first 10 and count 2, the properties are at 10 and 12 and the
            // values at 11 and 13, so count is the number of pairs.
            RecordFields fields(std::size_t(e.count));
            for (int i = 0; i < e.count; ++i) {
                fields[std::size_t(i)].first
                    = Property(script_.operands[std::size_t(e.first + 2 * i)]);
                if (!evaluate(script_.operands[std::size_t(e.first + 2 * i + 1)],
                        fields[std::size_t(i)].second))
                    return false;
            }
            value = Value { std::move(fields) };
            return true;
        }
        case ExprKind::Variable:
            if (!defined_[std::size_t(e.value)])
                return undefined(int(e.value));
            value = locals_[std::size_t(e.value)];
            return true;
        case ExprKind::Element:
            return element(e, value, allowNoItem);
        case ExprKind::Property: {
            Target target;
            if (!containerOf(e.a, target))
                return false;
            QString message;
            if (const OSErr error = GetProperty(target, e.property, value, message))
                return fail(error, message);
            return true;
        }
        case ExprKind::Item:
            return item(e, value);
        case ExprKind::Add:
        case ExprKind::Subtract:
            return arithmetic(e, value);
        case ExprKind::CallMethod:
            return callMethod(e, value);
        }
        return true;
    }

    // Wraps the resolved target for callers that need a Value; evaluateTarget calls resolve
    // directly and saves that step.
    bool element(const Expr& e, Value& value, bool allowNoItem)
    {
        Target target;
        if (!resolve(e, target, allowNoItem))
            return false;
        value = Value { target };
        return true;
    }

    // Works from the outside in: the container comes first and may itself be an element with a
    // container, then the keys are evaluated, then the element is looked up in it. An error in the
    // container is therefore reported before one in a key.
    bool resolve(const Expr& e, Target& target, bool allowNoItem)
    {
        Target container;
        if (!containerOf(e.c, container))
            return false;
        Value key;
        Value last;
        if ((e.a != kNone && !evaluate(e.a, key)) || (e.b != kNone && !evaluate(e.b, last)))
            return false;
        QString message;
        // A null pointer says that the reference has no such key. An empty Value could not say so,
        // because a key's expression may itself evaluate to one.
        if (const OSErr error
            = ResolveElement(windows_, container, e.elementClass, e.viewKind, e.form,
                e.a != kNone ? &key : nullptr, e.b != kNone ? &last : nullptr, target, message))
            return fail(error, message);
        return exists(target, allowNoItem);
    }

    bool item(const Expr& e, Value& value)
    {
        Value index;
        Value list;
        // The item number is evaluated before the list, so when both would fail, the error of the
        // number is the one reported.
        if (!evaluate(e.a, index) || !evaluate(e.b, list))
            return false;
        const auto at = itemIndex(index, list);
        if (!at)
            return fail(errAENoSuchObject,
                QStringLiteral("Can\u2019t get item %1 of %2.")
                    .arg(Describe(index), Describe(list)));
        value = (*list.get<ValueList>())[*at];
        return true;
    }

    // Stays with whole numbers when both sides are whole and the result fits 64 bits, and
    // otherwise calculates with reals.
    bool arithmetic(const Expr& e, Value& value)
    {
        Value left;
        Value right;
        if (!evaluate(e.a, left) || !evaluate(e.b, right))
            return false;
        const bool add = e.kind == ExprKind::Add;
        const auto* a = unwrapSingle(left).get<std::int64_t>();
        const auto* b = unwrapSingle(right).get<std::int64_t>();
        std::int64_t sum = 0;
        // The builtins return true on overflow, hence the negation. 7 - 2 gives the whole number
        // 5, while 9223372036854775807 + 1 does not fit and goes on to the real calculation below,
        // which loses the last digits instead of wrapping round.
        if (a && b
            && !(add ? __builtin_add_overflow(*a, *b, &sum)
                     : __builtin_sub_overflow(*a, *b, &sum))) {
            value = Value { sum };
            return true;
        }
        const auto x = asReal(left);
        const auto y = asReal(right);
        // The message names the side that is no number; when neither is one, it names the left.
        if (!x || !y)
            return fail(errAECoercionFail,
                QStringLiteral("Can\u2019t make %1 into a number.")
                    .arg(Describe(x ? right : left)));
        value = Value { add ? *x + *y : *x - *y };
        return true;
    }

    // Evaluates the method name, the object and the parameters in that order and stops at the
    // first failure, so the method is called only with a complete set.
    bool callMethod(const Expr& e, Value& value)
    {
        Value selector;
        if (!evaluate(e.a, selector))
            return false;
        const auto name = asText(selector);
        if (!name)
            return fail(errAECoercionFail,
                QStringLiteral("Can\u2019t make %1 into a method name.").arg(Describe(selector)));
        // Stays empty when the call names no object; e.methodTarget goes along to tell CallMethod
        // which form of call was written.
        Value object;
        if (e.b != kNone && !evaluate(e.b, object))
            return false;
        ValueList parameters;
        if (e.c != kNone) {
            Value given;
            if (!evaluate(e.c, given))
                return false;
            // With parameterList set, { 1, 2 } is spread into two parameters; without it the same
            // list is passed as one. A value that is no list counts as one parameter in either
            // case. Moving the items out is fine because given is a local that is not read again.
            auto* list = e.parameterList ? given.get<ValueList>() : nullptr;
            if (list)
                parameters = std::move(*list);
            else
                parameters.push_back(std::move(given));
        }
        QString message;
        if (const OSErr error
            = CallMethod(windows_, *name, e.methodTarget, object, parameters, value, message))
            return fail(error, message);
        return true;
    }

    // Errors

    bool undefined(int slot)
    {
        return fail(errOSAUndefinedVariable,
            QStringLiteral("The variable %1 is not defined.")
                .arg(script_.variables[std::size_t(slot)]));
    }

    // Returns false so that a method can record the error and leave in one statement. Nothing more
    // is evaluated after a failure, so the first error is the one that run returns.
    bool fail(OSErr number, const QString& message)
    {
        error_ = ScriptError { number, message, line_ };
        return false;
    }

    const CompiledScript& script_;
    WindowModel& windows_;
    std::vector<Value> locals_;
    std::vector<bool> defined_;
    // The innermost tell block the statement lies in, held by execute's frame: no allocation
    // for a script's every run.
    struct Tell {
        Target target;
        // The enclosing block, or null for an outermost tell. execute goes back to it when the
        // body ends.
        const Tell* outer;
    };
    const Tell* tell_ = nullptr;
    int line_ = 0;
    ScriptError error_;
};

} // namespace

// Each call makes a new Runner, so variables do not carry over from one run to the next. The
// script is only read and can be run again.
ScriptError RunScript(const CompiledScript& script, WindowModel& windows)
{
    return Runner(script, windows).run();
}

ScriptError RunScriptText(QStringView source, WindowModel& windows)
{
    CompiledScript script;
    ScriptError error;
    // A text that does not compile returns here, before the windows are touched.
    if (!Compile(source, script, error))
        return error;
    return RunScript(script, windows);
}

} // namespace osa

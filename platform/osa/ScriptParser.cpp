/*
 * Turns tokens into a flat program by recursive descent: statements, expressions and list operands
 * go into arrays of the script and refer to each other by index. Compile tokenizes and then
 * parses, while Parse starts from ready tokens and can also report where number literals landed.
 * Parser walks the tokens once, from statements through expression, unary and term down to
 * primary, looking ahead for phrases of several words. A failure travels up as false or kNone, the
 * first error is kept, and the script is emptied.
 */
#include "platform/osa/ScriptParser.h"

#include "platform/osa/ScriptLexer.h"

#include <optional>

namespace osa::script {
namespace {

// A phrase of words that names a class or a property, and what it names.
struct ClassPhrase {
    ElementClass elementClass;
    // Tells views apart only when elementClass is View; the other classes carry Window here as a
    // filler.
    ViewKind viewKind;
    // True only for "data rows" and "menu items", the two plurals the language has.
    bool plural;
    // How many tokens the caller must step over, since recognising a phrase does not move the
    // position.
    int length;
};

// Serves one run. It keeps references to the tokens, script and error, which must outlive it, and
// the token list must not be empty because peek and next rely on a last token. Methods that parse
// leave the position just after what they took.
class Parser {
public:
    Parser(QStringView source, const std::vector<Token>& tokens, CompiledScript& script,
        ScriptError& error, std::vector<NumberSlot>* numbers)
        : source_(source)
        , script_(script)
        , error_(error)
        , tokens_(tokens)
        , numbers_(numbers)
    {
    }

    bool run() { return statements(); }

private:
    // Tokens

    const Token& peek(std::size_t ahead = 0) const
    {
        const std::size_t at = at_ + ahead;
        // Looking past the end yields the last token, so lookahead of several words needs no
        // bounds checks by its callers.
        return at < tokens_.size() ? tokens_[at] : tokens_.back();
    }
    bool isWord(Word word, std::size_t ahead = 0) const
    {
        const Token& token = peek(ahead);
        return token.kind == TokenKind::Word && token.word == word;
    }
    bool is(TokenKind kind) const { return peek().kind == kind; }
    // Stays on the last token once there, so EndOfScript can be read again and again.
    const Token& next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
    bool accept(Word word)
    {
        if (!isWord(word))
            return false;
        next();
        return true;
    }
    bool accept(TokenKind kind)
    {
        if (!is(kind))
            return false;
        next();
        return true;
    }
    bool expect(Word word, const char* spelling)
    {
        // A mismatch consumes nothing, so the message quotes the very token that did not fit.
        return accept(word) || expected(QString::fromLatin1(spelling));
    }
    bool expect(TokenKind kind, const char* spelling)
    {
        return accept(kind) || expected(QString::fromLatin1(spelling));
    }

    bool expected(const QString& what)
    {
        return fail(errOSASyntaxTypeError,
            QStringLiteral("Expected %1 but found %2.").arg(what, DescribeToken(source_, peek())));
    }
    bool cannotGoHere()
    {
        return fail(errOSASyntaxError,
            QStringLiteral("%1 can\u2019t go here.").arg(DescribeToken(source_, peek())));
    }
    bool fail(OSErr number, QString message)
    {
        // Only the first error is stored. It comes from the innermost rule that failed, and its
        // line is that of the token the parser stands on at that moment.
        if (error_.number == noErr)
            error_ = ScriptError { number, std::move(message), peek().line };
        return false;
    }

    // Statements

    bool statements()
    {
        // Indexes of the tell statements still open, innermost last. Indexes stay valid while the
        // statement array grows; references would not.
        std::vector<std::size_t> openTells;
        while (true) {
            while (accept(TokenKind::LineEnd)) { }
            if (is(TokenKind::EndOfScript)) {
                if (!openTells.empty())
                    return expected(QStringLiteral("\u201Cend tell\u201D"));
                return true;
            }
            if (isWord(Word::End)) {
                if (openTells.empty())
                    return cannotGoHere();
                next();
                // The word after "end" is optional: "end" alone closes the innermost tell too.
                accept(Word::Tell);
                // One past the last statement of the body: a tell at index 0 with statements 1 and
                // 2 gets bodyEnd 3. An empty body gives the index just after the tell.
                script_.statements[openTells.back()].bodyEnd = int(script_.statements.size());
                openTells.pop_back();
            } else {
                const bool isTell = isWord(Word::Tell);
                if (!statement())
                    return false;
                // A tell adds exactly one statement, itself, so the newest one is the block to
                // close later. Its body is parsed by further rounds of this loop, not by
                // recursion.
                if (isTell)
                    openTells.push_back(script_.statements.size() - 1);
            }
            // One statement to a line: whatever is left over after it, such as "to" after a tell's
            // target, is refused here.
            if (!is(TokenKind::LineEnd) && !is(TokenKind::EndOfScript))
                return cannotGoHere();
        }
    }

    // The reference holds only until the next call, as the array may move. Callers parse all
    // operands first and then add and fill the statement in one go.
    Statement& add(StatementKind kind, int line)
    {
        Statement& statement = script_.statements.emplace_back();
        statement.kind = kind;
        statement.line = line;
        return statement;
    }

    bool statement()
    {
        // Taken before anything is consumed, so the statement carries the line it starts on.
        const int line = peek().line;
        if (peek().kind != TokenKind::Word)
            return cannotGoHere();
        switch (peek().word) {
        case Word::Tell: {
            next();
            const int target = expression();
            if (target == kNone)
                return false;
            add(StatementKind::Tell, line).target = target;
            return true;
        }
        case Word::Set:
            next();
            return setStatement(line);
        case Word::Make:
            next();
            return makeStatement(line);
        case Word::Delete: {
            next();
            const int target = expression();
            if (target == kNone)
                return false;
            add(StatementKind::Delete, line).target = target;
            return true;
        }
        case Word::Update:
        case Word::Start:
        case Word::Stop: {
            const Word word = next().word;
            add(word == Word::Update      ? StatementKind::Update
                    : word == Word::Start ? StatementKind::Start
                                          : StatementKind::Stop,
                line);
            return true;
        }
        case Word::Call: {
            // "call" is not consumed here because callMethod expects it itself; primary enters
            // that method the same way.
            const int call = callMethod();
            if (call == kNone)
                return false;
            add(StatementKind::CallMethod, line).value = call;
            return true;
        }
        default:
            return cannotGoHere();
        }
    }

    bool setStatement(int line)
    {
        // A term rather than an expression, so the target can't be a bare sum. Whether it can be
        // assigned to is decided below from the kind of expression it became.
        const int target = term();
        if (target == kNone || !expect(Word::To, "\u201Cto\u201D"))
            return false;
        const int value = expression();
        if (value == kNone)
            return false;
        // Taken only after the value is parsed, since parsing adds expressions and could move the
        // array under an earlier reference.
        const Expr& set = script_.exprs[std::size_t(target)];
        if (set.kind == ExprKind::Variable) {
            Statement& statement = add(StatementKind::SetVariable, line);
            statement.slot = int(set.value);
            statement.value = value;
        } else if (set.kind == ExprKind::Item
            && script_.exprs[std::size_t(set.b)].kind == ExprKind::Variable) {
            // For "set item 2 of x to 5", slot is the variable x, target the index expression 2
            // and value the 5. The list must be a variable itself: "item 1 of item 2 of x" falls
            // through to the error.
            Statement& statement = add(StatementKind::SetItem, line);
            statement.slot = int(script_.exprs[std::size_t(set.b)].value);
            statement.target = set.a;
            statement.value = value;
        } else if (set.kind == ExprKind::Property) {
            Statement& statement = add(StatementKind::SetProperty, line);
            // The whole property expression, container included, not just the object that owns it.
            statement.target = target;
            statement.value = value;
        } else {
            return fail(errOSASyntaxError,
                QStringLiteral("Only a variable, an item of one or a property can be set."));
        }
        return true;
    }

    bool makeStatement(int line)
    {
        if (!expect(Word::New, "\u201Cnew\u201D"))
            return false;
        const std::optional<ClassPhrase> phrase = classPhrase();
        // The position has not moved yet, so the error names the first word of a refused plural
        // such as "menu items".
        if (!phrase || phrase->plural)
            return expected(QStringLiteral("a class name"));
        at_ += std::size_t(phrase->length);
        if (!expect(Word::At, "\u201Cat\u201D"))
            return false;
        accept(Word::The);
        const bool atBeginning = accept(Word::Beginning);
        if (!atBeginning && !accept(Word::End))
            return expected(QStringLiteral("\u201Cbeginning\u201D or \u201Cend\u201D"));
        if (!expect(Word::Of, "\u201Cof\u201D"))
            return false;
        const int location = expression();
        if (location == kNone)
            return false;
        // Stays kNone without a "with properties" clause. Any expression is accepted here; that it
        // is a record is not checked.
        int properties = kNone;
        if (accept(Word::With)) {
            if (!expect(Word::Properties, "\u201Cproperties\u201D"))
                return false;
            properties = expression();
            if (properties == kNone)
                return false;
        }
        Statement& statement = add(StatementKind::Make, line);
        statement.makeClass = phrase->elementClass;
        statement.atBeginning = atBeginning;
        statement.target = location;
        statement.value = properties;
        return true;
    }

    // Expressions

    int addExpr(ExprKind kind)
    {
        script_.exprs.emplace_back().kind = kind;
        // Callers hold this index and go through expr() again after each addition, because growth
        // of the array invalidates references.
        return int(script_.exprs.size() - 1);
    }
    Expr& expr(int index) { return script_.exprs[std::size_t(index)]; }
    void noteNumber(int literal, bool negated)
    {
        // Only integers written in the source are noted, each with whether a minus was folded into
        // it. The zero that unary makes up is left out.
        if (numbers_)
            numbers_->push_back({ literal, negated });
    }

    int expression()
    {
        // Grouping runs from the left: 9 - 4 - 2 becomes (9 - 4) - 2, which is 3. Each finished
        // pair becomes the left operand of the next.
        int left = unary();
        while (left != kNone && (is(TokenKind::Plus) || is(TokenKind::Minus))) {
            const ExprKind kind
                = next().kind == TokenKind::Plus ? ExprKind::Add : ExprKind::Subtract;
            const int right = unary();
            if (right == kNone)
                return kNone;
            const int combined = addExpr(kind);
            expr(combined).a = left;
            expr(combined).b = right;
            left = combined;
        }
        return left;
    }

    int unary()
    {
        if (!accept(TokenKind::Minus))
            return term();
        // A minus right before a number folds into one literal, so -5 is a single Integer of value
        // -5.
        if (is(TokenKind::Integer)) {
            const int literal = addExpr(ExprKind::Integer);
            expr(literal).value = -next().integer;
            noteNumber(literal, true);
            return literal;
        }
        const int operand = unary();
        if (operand == kNone)
            return kNone;
        // Negation has no expression kind of its own and is written as a subtraction from zero: -x
        // becomes 0 - x, and - -5 becomes 0 - (-5).
        const int zero = addExpr(ExprKind::Integer);
        const int negated = addExpr(ExprKind::Subtract);
        expr(negated).a = zero;
        expr(negated).b = operand;
        return negated;
    }

    // The container after "of", when there is one; kNone stands for the tell target.
    bool container(int& container)
    {
        container = kNone;
        // No "of" is a success with kNone. That is why failure is told by the return value and not
        // by the index.
        if (!accept(Word::Of))
            return true;
        // The term takes its own "of" in turn, so in "title of button 1 of window 2" the title
        // belongs to the button and the button to the window.
        container = term();
        return container != kNone;
    }

    int term()
    {
        if (isWord(Word::Item)) {
            next();
            // The index is a unary, so a sum needs parentheses: "item (i + 1) of x". The list is a
            // term, so "item 1 of x + 2" adds 2 to the item.
            const int index = unary();
            if (index == kNone || !expect(Word::Of, "\u201Cof\u201D"))
                return kNone;
            const int list = term();
            if (list == kNone)
                return kNone;
            const int item = addExpr(ExprKind::Item);
            expr(item).a = index;
            expr(item).b = list;
            return item;
        }
        // Properties are tried before classes. "image" alone is a property, while for "image view"
        // propertyPhrase declines and the class is found below.
        if (const auto property = propertyPhrase(0)) {
            at_ += std::size_t(property->second);
            int of = kNone;
            if (!container(of))
                return kNone;
            const int made = addExpr(ExprKind::Property);
            expr(made).property = property->first;
            expr(made).a = of;
            return made;
        }
        if (isWord(Word::Every) || classPhrase())
            return element();
        return primary();
    }

    int element()
    {
        const bool every = accept(Word::Every);
        const std::optional<ClassPhrase> phrase = classPhrase();
        // "every" goes with the singular only: "every button" is fine, "every data rows" is not.
        if (!phrase || (every && phrase->plural)) {
            expected(QStringLiteral("a class name"));
            return kNone;
        }
        at_ += std::size_t(phrase->length);
        // Added before its key and container, so it stands at a lower index than they do. The
        // remaining fields are filled at the end through a fresh reference.
        const int made = addExpr(ExprKind::Element);
        expr(made).elementClass = phrase->elementClass;
        expr(made).viewKind = phrase->viewKind;
        int key = kNone;
        int last = kNone;
        ElementForm form = ElementForm::Keyed;
        const ElementClass cls = phrase->elementClass;
        if (every) {
            // Checked first, so "every menu" has the form Every although a plain "menu" is Single.
            form = ElementForm::Every;
        } else if (cls == ElementClass::Menu || cls == ElementClass::DataSource
            || cls == ElementClass::HeaderCell) {
            // These classes take no key: "menu of popup button 1" goes straight to its container.
            form = ElementForm::Single;
        } else if (phrase->plural && !startsKey()) {
            // A plural with no key means all of them: "data rows of" a container equals "every
            // data row of" it.
            form = ElementForm::Every;
        } else {
            key = unary();
            if (key == kNone)
                return kNone;
            // A plural with a key must be a range: "data rows 2 thru 4" stores 2 in a and 4 in b.
            if (phrase->plural) {
                if (!expect(Word::Thru, "\u201Cthru\u201D"))
                    return kNone;
                last = unary();
                if (last == kNone)
                    return kNone;
                form = ElementForm::Range;
            }
        }
        int of = kNone;
        if (!container(of))
            return kNone;
        Expr& element = expr(made);
        element.form = form;
        element.a = key;
        element.b = last;
        element.c = of;
        return made;
    }

    bool startsKey() const
    {
        // Decides only whether a plural is followed by a range. Words of the language, "of" among
        // them, don't start a key here, so a bound that begins with "item" or a property needs
        // parentheses.
        switch (peek().kind) {
        case TokenKind::Integer:
        case TokenKind::Text:
        case TokenKind::LeftParen:
        case TokenKind::Minus:
            return true;
        case TokenKind::Word:
            return peek().word == Word::None;
        default:
            return false;
        }
    }

    int primary()
    {
        const Token& token = peek();
        switch (token.kind) {
        case TokenKind::Integer:
        case TokenKind::Text: {
            const bool number = token.kind == TokenKind::Integer;
            const int literal = addExpr(number ? ExprKind::Integer : ExprKind::Text);
            // The token's integer is the number itself or, for a text, its index in the script's
            // texts; the kind tells which.
            expr(literal).value = next().integer;
            if (number)
                noteNumber(literal, false);
            return literal;
        }
        case TokenKind::LeftParen: {
            next();
            const int inner = expression();
            if (inner == kNone || !expect(TokenKind::RightParen, "\u201C)\u201D"))
                return kNone;
            // Parentheses leave no expression behind; the shape of the tree already holds the
            // grouping.
            return inner;
        }
        case TokenKind::LeftBrace:
            return listOrRecord();
        case TokenKind::Word:
            if (token.word == Word::True || token.word == Word::False) {
                const int literal = addExpr(ExprKind::Boolean);
                expr(literal).value = next().word == Word::True ? 1 : 0;
                return literal;
            }
            if (token.word == Word::Call)
                return callMethod();
            if (token.word == Word::None)
                return variable();
            break;
        default:
            break;
        }
        // Reached by tokens that can't begin a value, such as a comma, a closing brace or a stray
        // word of the language.
        cannotGoHere();
        return kNone;
    }

    int variable()
    {
        const Token& token = next();
        const QStringView name = source_.sliced(token.begin, token.length);
        // Names are matched without regard to case, so "Row1" and "row1" share one slot, which
        // keeps the spelling met first.
        int slot = 0;
        while (slot < int(script_.variables.size())
            && script_.variables[std::size_t(slot)].compare(name, Qt::CaseInsensitive) != 0)
            ++slot;
        // The first mention makes the slot, whether it reads or sets the variable; there are no
        // declarations.
        if (slot == int(script_.variables.size()))
            script_.variables.push_back(name.toString());
        const int made = addExpr(ExprKind::Variable);
        expr(made).value = slot;
        return made;
    }

    int listOrRecord()
    {
        next();
        std::vector<int> operands;
        // The first entry decides for the whole literal: a property phrase followed directly by a
        // colon makes a record. {title of window 1, 2} has no colon there and is a list, and so is
        // {}.
        const bool record = propertyPhrase(0)
            && peek(std::size_t(propertyPhrase(0)->second)).kind == TokenKind::Colon;
        if (!is(TokenKind::RightBrace)) {
            do {
                if (record) {
                    const auto key = propertyPhrase(0);
                    if (!key) {
                        expected(QStringLiteral("a property name"));
                        return kNone;
                    }
                    at_ += std::size_t(key->second);
                    if (!expect(TokenKind::Colon, "\u201C:\u201D"))
                        return kNone;
                    // Keys and values alternate in a record: two entries give four operands, and
                    // count is then halved to 2.
                    operands.push_back(int(key->first));
                }
                const int item = expression();
                if (item == kNone)
                    return kNone;
                operands.push_back(item);
            } while (accept(TokenKind::Comma));
        }
        if (!expect(TokenKind::RightBrace, "\u201C}\u201D"))
            return kNone;
        const int made = addExpr(record ? ExprKind::Record : ExprKind::List);
        // Operands are gathered locally first because nested literals append theirs meanwhile, and
        // each literal needs one unbroken run. In {1, {2, 3}} the inner list gets first 0 and the
        // outer one first 2, if nothing was stored before.
        expr(made).first = int(script_.operands.size());
        expr(made).count = int(record ? operands.size() / 2 : operands.size());
        script_.operands.insert(script_.operands.end(), operands.begin(), operands.end());
        return made;
    }

    int callMethod()
    {
        if (!expect(Word::Call, "\u201Ccall\u201D") || !expect(Word::Method, "\u201Cmethod\u201D"))
            return kNone;
        const int selector = unary();
        if (selector == kNone)
            return kNone;
        MethodTarget targetKind = MethodTarget::None;
        int target = kNone;
        if (accept(Word::Of)) {
            // "of class" makes the term a class name. Otherwise it is an object, and the word
            // "object" before it may be left out.
            targetKind = accept(Word::Class) ? MethodTarget::Class : MethodTarget::Object;
            if (targetKind == MethodTarget::Object)
                accept(Word::Object);
            target = term();
            if (target == kNone)
                return kNone;
        }
        int parameters = kNone;
        bool list = false;
        if (accept(Word::With)) {
            // The flag keeps "with parameters {1, 2}", a list of parameters, apart from "with
            // parameter {1, 2}", a single one that is a list.
            list = accept(Word::Parameters);
            if (!list
                && !expect(Word::Parameter, "\u201Cparameter\u201D or \u201Cparameters\u201D"))
                return kNone;
            // A full expression, so "with parameter 1 + 2" passes 3 instead of adding 2 to the
            // answer.
            parameters = expression();
            if (parameters == kNone)
                return kNone;
        }
        const int made = addExpr(ExprKind::CallMethod);
        Expr& call = expr(made);
        call.methodTarget = targetKind;
        call.parameterList = list;
        call.a = selector;
        call.b = target;
        call.c = parameters;
        return made;
    }

    // Phrases

    std::optional<ClassPhrase> classPhrase() const
    {
        // Only looks, at most one word ahead; the caller steps over the phrase by its length.
        if (peek().kind != TokenKind::Word)
            return std::nullopt;
        const auto view = [](ViewKind kind, int length) {
            return ClassPhrase { ElementClass::View, kind, false, length };
        };
        const auto two = [](ElementClass cls, bool plural = false) {
            return ClassPhrase { cls, ViewKind::Window, plural, 2 };
        };
        switch (peek().word) {
        case Word::Window:
            return view(ViewKind::Window, 1);
        case Word::Box:
            return view(ViewKind::Box, 1);
        case Word::Button:
            return view(ViewKind::Button, 1);
        case Word::Control:
            return ClassPhrase { ElementClass::Control, ViewKind::Window, false, 1 };
        case Word::Text:
            if (isWord(Word::Field, 1))
                return view(ViewKind::TextField, 2);
            // "text" without "field" names no class. The other first words of two-word phrases
            // behave alike, except "menu".
            break;
        case Word::Popup:
            if (isWord(Word::Button, 1))
                return view(ViewKind::PopUpButton, 2);
            break;
        case Word::Progress:
            if (isWord(Word::Indicator, 1))
                return view(ViewKind::ProgressIndicator, 2);
            break;
        case Word::Image:
            if (isWord(Word::View, 1))
                return view(ViewKind::ImageView, 2);
            break;
        case Word::Scroll:
            if (isWord(Word::View, 1))
                return view(ViewKind::ScrollView, 2);
            break;
        case Word::Table:
            if (isWord(Word::View, 1))
                return view(ViewKind::TableView, 2);
            if (isWord(Word::Column, 1))
                return two(ElementClass::TableColumn);
            break;
        case Word::Header:
            if (isWord(Word::Cell, 1))
                return two(ElementClass::HeaderCell);
            break;
        case Word::Data:
            if (isWord(Word::Source, 1))
                return two(ElementClass::DataSource);
            if (isWord(Word::Row, 1) || isWord(Word::Rows, 1))
                return two(ElementClass::DataRow, isWord(Word::Rows, 1));
            if (isWord(Word::Cell, 1))
                return two(ElementClass::DataCell);
            break;
        case Word::Menu:
            // The longer phrase must be tried first, or "menu item 2" would be read as a menu with
            // "item 2" left over.
            if (isWord(Word::Item, 1) || isWord(Word::Items, 1))
                return two(ElementClass::MenuItem, isWord(Word::Items, 1));
            return ClassPhrase { ElementClass::Menu, ViewKind::Window, false, 1 };
        default:
            break;
        }
        return std::nullopt;
    }

    // The property named at the token `ahead` and the number of its words.
    std::optional<std::pair<Property, int>> propertyPhrase(std::size_t ahead) const
    {
        const Token& token = peek(ahead);
        if (token.kind != TokenKind::Word)
            return std::nullopt;
        const auto one = [](Property property) { return std::pair { property, 1 }; };
        switch (token.word) {
        case Word::Bounds:
            return one(Property::Bounds);
        case Word::Visible:
            return one(Property::Visible);
        case Word::Enabled:
            return one(Property::Enabled);
        case Word::Title:
            return one(Property::Title);
        case Word::Contents:
            return one(Property::Contents);
        case Word::State:
            return one(Property::State);
        case Word::Image:
            // Left to classPhrase when "view" follows, since term asks for properties first.
            if (!isWord(Word::View, ahead + 1))
                return one(Property::Image);
            break;
        case Word::Current:
            // The longest phrase, three words; a record key spelled so has its colon at the fourth
            // token.
            if (isWord(Word::Menu, ahead + 1) && isWord(Word::Item, ahead + 2))
                return std::pair { Property::CurrentMenuItem, 3 };
            break;
        case Word::Minimum:
        case Word::Maximum:
            if (isWord(Word::Value, ahead + 1))
                return std::pair {
                    token.word == Word::Minimum ? Property::MinimumValue : Property::MaximumValue, 2
                };
            break;
        case Word::Selected:
            if (isWord(Word::Row, ahead + 1))
                return std::pair { Property::SelectedRow, 2 };
            if (isWord(Word::Rows, ahead + 1))
                return std::pair { Property::SelectedRows, 2 };
            break;
        default:
            break;
        }
        return std::nullopt;
    }

    QStringView source_;
    CompiledScript& script_;
    ScriptError& error_;
    const std::vector<Token>& tokens_;
    // Null when the caller does not want the places of number literals.
    std::vector<NumberSlot>* numbers_;
    std::size_t at_ = 0;
};

} // namespace

// Adds to the script it is given without clearing it first, so the caller passes one with no
// statements but with the texts the tokens refer to. On failure those texts are dropped as well,
// while numbers keeps what was noted so far.
bool Parse(QStringView source, const std::vector<Token>& tokens, CompiledScript& script,
    ScriptError& error, std::vector<NumberSlot>* numbers)
{
    error = ScriptError();
    if (Parser(source, tokens, script, error, numbers).run())
        return true;
    script = CompiledScript();
    return false;
}

bool Compile(QStringView source, CompiledScript& script, ScriptError& error)
{
    script = CompiledScript();
    error = ScriptError();
    std::vector<Token> tokens;
    // A capacity guess of one token per three characters: 300 characters reserve 104. A denser
    // source just makes the vector grow.
    tokens.reserve(std::size_t(source.size() / 3 + 4));
    // The texts go straight into the script, so the indexes held by Text tokens are valid in the
    // compiled result.
    if (!Tokenize(source, tokens, script.texts, error)) {
        script = CompiledScript();
        return false;
    }
    return Parse(source, tokens, script, error, nullptr);
}

} // namespace osa::script

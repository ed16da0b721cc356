#pragma once

// Script text is put together only here: fixed pieces are string literals, numbers are
// written in decimal, and every text from outside (window, box, control and table names,
// titles, contents, list items) enters as a quoted AppleScript string made by the one quoting
// routine, so that no name can close its quotes and add statements of its own.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <cstddef>
#include <optional>

namespace scriptapp {

// The text as an AppleScript string literal: in double quotes, `"` and `\` escaped, line
// feeds, returns and tabs written as \n, \r and \t; every other character as it is.
QString QuotedScriptText(QStringView text);

// A text quoted for a script.
class Quoted {
public:
    explicit Quoted(QStringView text)
        : literal_(QuotedScriptText(text))
    {
    }
    const QString& literal() const { return literal_; }

private:
    QString literal_;
};

// An AppleScript list of quoted texts, {"a", "b"}.
class QuotedList {
public:
    explicit QuotedList(const QStringList& items);
    const QString& literal() const { return literal_; }

private:
    QString literal_;
};

// A fixed piece chosen at run time among literals ("beginning" or "end"); only a constant can
// make one.
class FixedText {
public:
    template <std::size_t N>
    consteval FixedText(const char (&text)[N])
        : text_(text)
        , size_(N - 1)
    {
    }
    QLatin1StringView view() const { return QLatin1StringView(text_, size_); }

private:
    const char* text_;
    qsizetype size_;
};

// table view "L" of scroll view "L": a table and the scroll view around it share their name.
struct TableReference {
    QString name;
};

// The window a script tells, and the box in it for the forms that work inside one.
struct ScriptScope {
    QString window;
    std::optional<QString> box;
};

class ScriptText {
public:
    // Room for a few lines: a script is put together piece by piece.
    ScriptText() { text_.reserve(256); }

    // One line made of the pieces, in order.
    template <typename... Pieces> ScriptText& line(const Pieces&... pieces)
    {
        if (!first_)
            text_ += QLatin1Char('\n');
        first_ = false;
        (append(pieces), ...);
        return *this;
    }

    // "tell window …" and, with a box, "tell box …"; closeScope ends what openScope began.
    ScriptText& openScope(const ScriptScope& scope);
    ScriptText& closeScope(const ScriptScope& scope);

    // The lines joined by line feeds, the last without one.
    const QString& text() const { return text_; }

private:
    template <std::size_t N> void append(const char (&fixed)[N])
    {
        text_ += QLatin1StringView(fixed, qsizetype(N - 1));
    }
    void append(FixedText fixed) { text_ += fixed.view(); }
    void append(const Quoted& quoted) { text_ += quoted.literal(); }
    void append(const QuotedList& list) { text_ += list.literal(); }
    void append(const TableReference& table);
    template <std::integral Number>
    requires(!std::same_as<Number, bool>) void append(Number number)
    {
        text_ += QString::number(qint64(number));
    }
    void append(bool on) { text_ += on ? QLatin1StringView("true") : QLatin1StringView("false"); }

    QString text_;
    bool first_ = true;
};

} // namespace scriptapp

/*
 * Builds script text so that outside strings enter only as quoted literals. Single texts and list
 * items share one quoting routine, and the scope methods write the matching tell and end lines
 * around whatever the caller adds between them.
 */
#include "scriptapp/window/ScriptText.h"

namespace scriptapp {
namespace {

// The escape a character takes in a script text, or nothing for one that stands as it is.
QLatin1StringView escapeOf(char16_t c)
{
    switch (c) {
    case u'"':
        return QLatin1StringView("\\\"");
    case u'\\':
        return QLatin1StringView("\\\\");
    case u'\n':
        return QLatin1StringView("\\n");
    case u'\r':
        return QLatin1StringView("\\r");
    case u'\t':
        return QLatin1StringView("\\t");
    default:
        return QLatin1StringView();
    }
}

// Appends the text quoted; characters that need no escape go in as runs.
void appendQuoted(QString& quoted, QStringView text)
{
    quoted += QLatin1Char('"');
    // Start of the stretch not yet copied. For a"b the quote at index 1 first copies a, then adds
    // its escape and moves the start to 2; the b is copied after the loop.
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QLatin1StringView escape = escapeOf(text[at].unicode());
        if (escape.isEmpty())
            continue;
        quoted += text.sliced(run, at - run);
        quoted += escape;
        run = at + 1;
    }
    quoted += text.sliced(run);
    quoted += QLatin1Char('"');
}

} // namespace

QString QuotedScriptText(QStringView text)
{
    QString quoted;
    // Room for the two quotes; each escape adds one character more and may make the string grow.
    quoted.reserve(text.size() + 2);
    appendQuoted(quoted, text);
    return quoted;
}

QuotedList::QuotedList(const QStringList& items)
{
    // Two for the braces, and for each item two quotes and a comma with its space. {"a", "b"}
    // reserves 12 and uses 10; an empty list gives {}.
    qsizetype size = 2;
    for (const QString& item : items)
        size += item.size() + 4;
    literal_.reserve(size);
    literal_ += QLatin1Char('{');
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            literal_ += QLatin1StringView(", ");
        appendQuoted(literal_, items[i]);
    }
    literal_ += QLatin1Char('}');
}

ScriptText& ScriptText::openScope(const ScriptScope& scope)
{
    line("tell window ", Quoted(scope.window));
    if (scope.box)
        line("tell box ", Quoted(*scope.box));
    return *this;
}

ScriptText& ScriptText::closeScope(const ScriptScope& scope)
{
    // Each tell needs its own end, so the scope passed here must have a box exactly when the
    // opened one had.
    if (scope.box)
        line("end tell");
    return line("end tell");
}

void ScriptText::append(const TableReference& table)
{
    const Quoted name(table.name);
    text_ += QLatin1StringView("table view ");
    text_ += name.literal();
    text_ += QLatin1StringView(" of scroll view ");
    text_ += name.literal();
}

} // namespace scriptapp

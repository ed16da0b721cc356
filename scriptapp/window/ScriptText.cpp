#include "scriptapp/window/ScriptText.h"

namespace scriptapp {

QString QuotedScriptText(QStringView text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            quoted += QLatin1StringView("\\\"");
            break;
        case u'\\':
            quoted += QLatin1StringView("\\\\");
            break;
        case u'\n':
            quoted += QLatin1StringView("\\n");
            break;
        case u'\r':
            quoted += QLatin1StringView("\\r");
            break;
        case u'\t':
            quoted += QLatin1StringView("\\t");
            break;
        default:
            quoted += c;
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QuotedList::QuotedList(const QStringList& items)
{
    literal_ = QLatin1String("{");
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            literal_ += QLatin1StringView(", ");
        literal_ += QuotedScriptText(items[i]);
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

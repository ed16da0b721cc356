#include "platform/osa/ScriptForms.h"

#include "platform/osa/ScriptLexer.h"
#include "platform/osa/ScriptParser.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace osa::script {
namespace {

// A parse made once for a form: the script without its texts, and where its numbers went.
struct Form {
    std::u16string key;
    CompiledScript script;
    std::vector<NumberSlot> numbers;
};

// Everything of the tokens but their numbers' values and texts' contents: the parser reads
// nothing else (variable names and lines included), so tokens of one key parse alike. False
// for a text too long to number its lines or names in the key.
bool makeFormKey(QStringView source, const std::vector<Token>& tokens, std::u16string& key)
{
    key.clear();
    for (const Token& token : tokens) {
        constexpr int most = std::numeric_limits<char16_t>::max();
        if (token.line > most || token.length > most)
            return false;
        key += char16_t((unsigned(token.kind) << 8) | unsigned(token.word));
        key += char16_t(token.line);
        if (token.kind == TokenKind::Word && token.word == Word::None) {
            key += char16_t(token.length);
            key.append(source.utf16() + token.begin, std::size_t(token.length));
        }
    }
    return true;
}

std::size_t numberCount(const std::vector<Token>& tokens)
{
    return std::size_t(std::count_if(tokens.begin(), tokens.end(),
        [](const Token& token) { return token.kind == TokenKind::Integer; }));
}

// The form's script with this text's texts and numbers.
void instantiate(const Form& form, const std::vector<Token>& tokens, std::vector<QString> texts,
    CompiledScript& script)
{
    script.statements = form.script.statements;
    script.exprs = form.script.exprs;
    script.operands = form.script.operands;
    script.variables = form.script.variables;
    script.texts = std::move(texts);
    auto slot = form.numbers.begin();
    for (const Token& token : tokens) {
        if (token.kind != TokenKind::Integer)
            continue;
        script.exprs[std::size_t(slot->expr)].value
            = slot->negated ? -token.integer : token.integer;
        ++slot;
    }
}

} // namespace

bool CompileSharingForms(QStringView source, CompiledScript& script, ScriptError& error)
{
    thread_local std::vector<Token> tokens;
    thread_local std::vector<Form> forms; // the most recently used first
    constexpr std::size_t kept = 8;
    tokens.clear();
    script = CompiledScript();
    error = ScriptError();
    std::vector<QString> texts;
    texts.reserve(16); // a table row's texts and names
    if (!Tokenize(source, tokens, texts, error))
        return false;
    thread_local std::u16string key;
    const bool shareable = makeFormKey(source, tokens, key);
    if (shareable) {
        const auto found = std::find_if(
            forms.begin(), forms.end(), [&](const Form& form) { return form.key == key; });
        if (found != forms.end()) {
            std::rotate(forms.begin(), found, found + 1);
            instantiate(forms.front(), tokens, std::move(texts), script);
            return true;
        }
    }
    script.texts = std::move(texts);
    std::vector<NumberSlot> numbers;
    if (!Parse(source, tokens, script, error, &numbers))
        return false;
    // Every number must have gone into an expression of its own for the form to be shared.
    if (!shareable || numbers.size() != numberCount(tokens))
        return true;
    if (forms.size() == kept)
        forms.pop_back();
    Form form { key, script, std::move(numbers) };
    form.script.texts.clear();
    forms.insert(forms.begin(), std::move(form));
    return true;
}

} // namespace osa::script

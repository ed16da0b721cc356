#include "platform/osa/ScriptForms.h"

#include "platform/osa/ScriptLexer.h"
#include "platform/osa/ScriptParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace osa::script {
namespace {

// A number or a text of a script text, where it stands.
struct Literal {
    bool number = false;
    bool escaped = false; // a text holding escapes
    qsizetype begin = 0; // a number's first digit; the character after a text's opening quote
    qsizetype end = 0; // after a number's last digit; a text's closing quote
    std::int64_t value = 0; // a number's
};

// Stands for a literal in a form's key. A noncharacter: the lexer takes none outside texts.
constexpr char16_t kLiteralMark = 0xFFFF;
// Texts of more line breaks than a key character counts are compiled alone.
constexpr unsigned kMostBreaks = 0xFFFE;

// What the scan tells apart, looked up for the characters below 128.
enum CharacterClass : unsigned char { kOther, kWordPart, kDigit, kQuote, kMark };
constexpr auto kClasses = [] {
    std::array<CharacterClass, 128> classes {};
    for (char16_t c = 0; c < classes.size(); ++c) {
        classes[c] = c == u'"' ? kQuote : IsDigit(c) ? kDigit : IsWordPart(c) ? kWordPart : kOther;
    }
    return classes;
}();

CharacterClass classOf(char16_t c)
{
    return c < kClasses.size() ? kClasses[c] : c == kLiteralMark ? kMark : kOther;
}

// What the scan looks for next: outside literals, where a text or a number may begin (a digit
// inside a word is then passed over); inside a text, its end, an escape or a line break.
enum Stops { kQuoteDigitOrMark, kTextStop };

bool isStop(char16_t c, Stops stops)
{
    return stops == kQuoteDigitOrMark ? c == u'"' || IsDigit(c) || c == kLiteralMark
                                      : c == u'"' || c == u'\\' || c == u'\n' || c == u'\r';
}

// The first index from `at` of a character the scan stops at, else size. Most of a script's
// characters are none: they are passed over eight at a time where the processor can.
qsizetype nextOf(const char16_t* text, qsizetype at, qsizetype size, Stops stops)
{
#if defined(__SSE2__)
    const auto same
        = [](__m128i a, char16_t c) { return _mm_cmpeq_epi16(a, _mm_set1_epi16(short(c))); };
    for (; at + 8 <= size; at += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        __m128i hit = same(c, u'"');
        if (stops == kQuoteDigitOrMark) {
            // c - '0' at most 9, as unsigned numbers: a digit.
            const __m128i digit = _mm_cmpeq_epi16(
                _mm_subs_epu16(_mm_sub_epi16(c, _mm_set1_epi16(short(u'0'))), _mm_set1_epi16(9)),
                _mm_setzero_si128());
            hit = _mm_or_si128(hit, _mm_or_si128(digit, same(c, kLiteralMark)));
        } else {
            hit = _mm_or_si128(
                _mm_or_si128(hit, same(c, u'\\')), _mm_or_si128(same(c, u'\n'), same(c, u'\r')));
        }
        if (const int bits = _mm_movemask_epi8(hit))
            return at + __builtin_ctz(unsigned(bits)) / 2;
    }
#endif
    while (at < size && !isStop(text[at], stops))
        ++at;
    return at;
}

// Reads the text as the lexer does, into the key of its form and its literals: the key is the
// text with each number and text replaced by a mark and, for a text, its line breaks (the
// lines of what follows depend on them). Texts of one key tokenize alike but for their
// literals' values. False where the lexer would fail or might read the text otherwise: the
// text is then compiled on its own, which reports the error.
bool scanForm(QStringView source, std::u16string& key, std::vector<Literal>& literals)
{
    key.clear();
    literals.clear();
    const char16_t* text = source.utf16();
    const qsizetype size = source.size();
    qsizetype run = 0;
    bool inWord = false; // the last character outside literals was part of a word
    qsizetype at = 0;
    const auto literalAt = [&](bool number) -> Literal& {
        key.append(text + run, std::size_t(at - run));
        Literal& literal = literals.emplace_back();
        literal.number = number;
        return literal;
    };
    while (at < size) {
        const qsizetype stop = nextOf(text, at, size, kQuoteDigitOrMark);
        if (stop > at) {
            inWord = classOf(text[stop - 1]) != kOther;
            at = stop;
            if (at == size)
                break;
        }
        const CharacterClass kind = classOf(text[at]);
        if (kind == kDigit && inWord) {
            ++at;
            continue;
        }
        if (kind == kMark)
            return false;
        if (kind == kQuote) {
            Literal& literal = literalAt(false);
            literal.begin = ++at;
            unsigned breaks = 0;
            while (true) {
                at = nextOf(text, at, size, kTextStop);
                if (at == size)
                    return false;
                const char16_t inside = text[at];
                if (inside == u'"')
                    break;
                if (inside == u'\\') {
                    if (at + 1 == size || !EscapedBy(text[at + 1]))
                        return false;
                    literal.escaped = true;
                    at += 2;
                    continue;
                }
                if (inside == u'\n'
                    || (inside == u'\r' && !(at + 1 < size && text[at + 1] == u'\n')))
                    ++breaks;
                ++at;
            }
            if (breaks > kMostBreaks)
                return false;
            literal.end = at++;
            key += kLiteralMark;
            key += char16_t(1 + breaks);
        } else {
            Literal& literal = literalAt(true);
            literal.begin = at;
            while (at < size && IsDigit(text[at])) {
                if (literal.value > kLargestBeforeDigit)
                    return false;
                literal.value = literal.value * 10 + (text[at] - u'0');
                ++at;
            }
            if (at < size && IsWordStart(text[at]))
                return false;
            literal.end = at;
            key += kLiteralMark;
            key += char16_t(0);
        }
        run = at;
        inWord = false;
    }
    key.append(text + run, std::size_t(size - run));
    return true;
}

// Whether the lexer's numbers and texts are the scanned literals, one for one.
bool sameLiterals(const std::vector<Token>& tokens, const std::vector<Literal>& literals)
{
    auto literal = literals.begin();
    for (const Token& token : tokens) {
        const bool number = token.kind == TokenKind::Integer;
        if (!number && token.kind != TokenKind::Text)
            continue;
        if (literal == literals.end() || literal->number != number
            || token.begin != literal->begin - (number ? 0 : 1)
            || (number && token.integer != literal->value))
            return false;
        ++literal;
    }
    return literal == literals.end();
}

// A text's value; one without escapes is as it stands.
QString textValue(QStringView inside, bool escaped)
{
    if (!escaped)
        return inside.isEmpty() ? QString() : inside.toString();
    QString value;
    value.reserve(inside.size());
    for (qsizetype at = 0; at < inside.size(); ++at) {
        if (inside[at] == u'\\')
            value += QChar(*EscapedBy(inside[++at].unicode()));
        else
            value += inside[at];
    }
    return value;
}

// Compared as bytes: the standard comparison of char16_t strings goes a character at a time.
bool sameKey(const std::u16string& a, const std::u16string& b)
{
    return a.size() == b.size()
        && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// A parse made once for a form, with the texts of the text that made it, and where its
// numbers went.
struct Form {
    std::size_t hash = 0;
    std::u16string key;
    CompiledScript script;
    std::vector<NumberSlot> numbers;
};

// The form's script with this text's numbers and texts. A text equal to the one the form was
// made with shares its characters.
void instantiate(const Form& form, QStringView source, const std::vector<Literal>& literals,
    CompiledScript& script)
{
    script.statements = form.script.statements;
    script.exprs = form.script.exprs;
    script.operands = form.script.operands;
    script.variables = form.script.variables;
    script.texts.reserve(form.script.texts.size());
    auto slot = form.numbers.begin();
    for (const Literal& literal : literals) {
        if (literal.number) {
            script.exprs[std::size_t(slot->expr)].value
                = slot->negated ? -literal.value : literal.value;
            ++slot;
            continue;
        }
        const QStringView inside = source.sliced(literal.begin, literal.end - literal.begin);
        const QString& made = form.script.texts[script.texts.size()];
        if (!literal.escaped && made == inside)
            script.texts.push_back(made);
        else
            script.texts.push_back(textValue(inside, literal.escaped));
    }
}

// The forms of the latest texts, the most recently used first: enough for every script a
// window's routine sends for one user action.
constexpr std::size_t kKeptForms = 32;
thread_local std::vector<Form> tForms;
thread_local std::u16string tKey;
thread_local std::vector<Literal> tLiterals;

std::vector<Form>::iterator keptForm(std::size_t hash)
{
    return std::find_if(tForms.begin(), tForms.end(),
        [&](const Form& form) { return form.hash == hash && sameKey(form.key, tKey); });
}

} // namespace

bool IsFormKept(QStringView source)
{
    return scanForm(source, tKey, tLiterals)
        && keptForm(std::hash<std::u16string_view>()(tKey)) != tForms.end();
}

bool CompileSharingForms(QStringView source, CompiledScript& script, ScriptError& error)
{
    auto& forms = tForms;
    auto& key = tKey;
    auto& literals = tLiterals;
    script = CompiledScript();
    error = ScriptError();
    const bool shareable = scanForm(source, key, literals);
    const std::size_t hash = shareable ? std::hash<std::u16string_view>()(key) : 0;
    if (shareable) {
        const auto found = keptForm(hash);
        if (found != forms.end()) {
            std::rotate(forms.begin(), found, found + 1);
            instantiate(forms.front(), source, literals, script);
            return true;
        }
    }
    thread_local std::vector<Token> tokens;
    tokens.clear();
    if (!Tokenize(source, tokens, script.texts, error)) {
        script = CompiledScript();
        return false;
    }
    std::vector<NumberSlot> numbers;
    if (!Parse(source, tokens, script, error, &numbers))
        return false;
    // Every number must have gone into an expression of its own for the form to be shared.
    const auto numberCount = std::size_t(std::count_if(
        literals.begin(), literals.end(), [](const Literal& literal) { return literal.number; }));
    if (!shareable || numbers.size() != numberCount || !sameLiterals(tokens, literals))
        return true;
    if (forms.size() == kKeptForms)
        forms.pop_back();
    forms.insert(forms.begin(), Form { hash, key, script, std::move(numbers) });
    return true;
}

} // namespace osa::script

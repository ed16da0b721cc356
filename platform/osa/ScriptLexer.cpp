#include "platform/osa/ScriptLexer.h"

#include <QLatin1StringView>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace osa::script {
namespace {

struct Spelling {
    QLatin1StringView text;
    Word word;
};

// In alphabetical order, for the binary search.
constexpr std::array kWords = {
    Spelling { QLatin1StringView("at"), Word::At },
    Spelling { QLatin1StringView("beginning"), Word::Beginning },
    Spelling { QLatin1StringView("bounds"), Word::Bounds },
    Spelling { QLatin1StringView("box"), Word::Box },
    Spelling { QLatin1StringView("button"), Word::Button },
    Spelling { QLatin1StringView("call"), Word::Call },
    Spelling { QLatin1StringView("cell"), Word::Cell },
    Spelling { QLatin1StringView("class"), Word::Class },
    Spelling { QLatin1StringView("column"), Word::Column },
    Spelling { QLatin1StringView("contents"), Word::Contents },
    Spelling { QLatin1StringView("control"), Word::Control },
    Spelling { QLatin1StringView("current"), Word::Current },
    Spelling { QLatin1StringView("data"), Word::Data },
    Spelling { QLatin1StringView("delete"), Word::Delete },
    Spelling { QLatin1StringView("enabled"), Word::Enabled },
    Spelling { QLatin1StringView("end"), Word::End },
    Spelling { QLatin1StringView("every"), Word::Every },
    Spelling { QLatin1StringView("false"), Word::False },
    Spelling { QLatin1StringView("field"), Word::Field },
    Spelling { QLatin1StringView("header"), Word::Header },
    Spelling { QLatin1StringView("image"), Word::Image },
    Spelling { QLatin1StringView("indicator"), Word::Indicator },
    Spelling { QLatin1StringView("item"), Word::Item },
    Spelling { QLatin1StringView("items"), Word::Items },
    Spelling { QLatin1StringView("make"), Word::Make },
    Spelling { QLatin1StringView("maximum"), Word::Maximum },
    Spelling { QLatin1StringView("menu"), Word::Menu },
    Spelling { QLatin1StringView("method"), Word::Method },
    Spelling { QLatin1StringView("minimum"), Word::Minimum },
    Spelling { QLatin1StringView("new"), Word::New },
    Spelling { QLatin1StringView("object"), Word::Object },
    Spelling { QLatin1StringView("of"), Word::Of },
    Spelling { QLatin1StringView("parameter"), Word::Parameter },
    Spelling { QLatin1StringView("parameters"), Word::Parameters },
    Spelling { QLatin1StringView("popup"), Word::Popup },
    Spelling { QLatin1StringView("progress"), Word::Progress },
    Spelling { QLatin1StringView("properties"), Word::Properties },
    Spelling { QLatin1StringView("row"), Word::Row },
    Spelling { QLatin1StringView("rows"), Word::Rows },
    Spelling { QLatin1StringView("scroll"), Word::Scroll },
    Spelling { QLatin1StringView("selected"), Word::Selected },
    Spelling { QLatin1StringView("set"), Word::Set },
    Spelling { QLatin1StringView("source"), Word::Source },
    Spelling { QLatin1StringView("start"), Word::Start },
    Spelling { QLatin1StringView("state"), Word::State },
    Spelling { QLatin1StringView("stop"), Word::Stop },
    Spelling { QLatin1StringView("table"), Word::Table },
    Spelling { QLatin1StringView("tell"), Word::Tell },
    Spelling { QLatin1StringView("text"), Word::Text },
    Spelling { QLatin1StringView("the"), Word::The },
    Spelling { QLatin1StringView("thru"), Word::Thru },
    Spelling { QLatin1StringView("title"), Word::Title },
    Spelling { QLatin1StringView("to"), Word::To },
    Spelling { QLatin1StringView("true"), Word::True },
    Spelling { QLatin1StringView("update"), Word::Update },
    Spelling { QLatin1StringView("value"), Word::Value },
    Spelling { QLatin1StringView("view"), Word::View },
    Spelling { QLatin1StringView("visible"), Word::Visible },
    Spelling { QLatin1StringView("window"), Word::Window },
    Spelling { QLatin1StringView("with"), Word::With },
};

Word lookUp(QStringView text)
{
    const auto found = std::lower_bound(
        kWords.begin(), kWords.end(), text, [](const Spelling& spelling, QStringView word) {
            return word.compare(spelling.text, Qt::CaseInsensitive) > 0;
        });
    if (found != kWords.end() && text.compare(found->text, Qt::CaseInsensitive) == 0)
        return found->word;
    return Word::None;
}

bool isWordStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordPart(char16_t c)
{
    return isWordStart(c) || isDigit(c);
}

class Lexer {
public:
    Lexer(QStringView source, std::vector<Token>& tokens, std::vector<QString>& texts,
        ScriptError& error)
        : source_(source)
        , tokens_(tokens)
        , texts_(texts)
        , error_(error)
    {
    }

    bool run()
    {
        const qsizetype size = source_.size();
        while (at_ < size) {
            const char16_t c = source_[at_].unicode();
            if (c == u' ' || c == u'\t') {
                ++at_;
            } else if (c == u'\n' || c == u'\r') {
                push(TokenKind::LineEnd, at_, 1);
                at_ += (c == u'\r' && at_ + 1 < size && source_[at_ + 1] == u'\n') ? 2 : 1;
                ++line_;
            } else if (isWordStart(c)) {
                const qsizetype begin = at_;
                while (at_ < size && isWordPart(source_[at_].unicode()))
                    ++at_;
                Token& token = push(TokenKind::Word, begin, at_ - begin);
                token.word = lookUp(source_.sliced(begin, at_ - begin));
            } else if (isDigit(c)) {
                if (!number())
                    return false;
            } else if (c == u'"') {
                if (!text())
                    return false;
            } else if (const auto mark = markOf(c)) {
                push(*mark, at_, 1);
                ++at_;
            } else {
                return fail(errOSASyntaxError,
                    QStringLiteral("The character \u201C%1\u201D can\u2019t go here.")
                        .arg(source_[at_]));
            }
        }
        push(TokenKind::EndOfScript, size, 0);
        return true;
    }

private:
    static std::optional<TokenKind> markOf(char16_t c)
    {
        static constexpr std::pair<char16_t, TokenKind> marks[] = {
            { u'{', TokenKind::LeftBrace },
            { u'}', TokenKind::RightBrace },
            { u'(', TokenKind::LeftParen },
            { u')', TokenKind::RightParen },
            { u',', TokenKind::Comma },
            { u':', TokenKind::Colon },
            { u'+', TokenKind::Plus },
            { u'-', TokenKind::Minus },
        };
        for (const auto& [mark, kind] : marks) {
            if (mark == c)
                return kind;
        }
        return std::nullopt;
    }

    // The character that a backslash and this one stand for.
    static std::optional<char16_t> escapedBy(char16_t c)
    {
        static constexpr std::pair<char16_t, char16_t> escapes[] = {
            { u'"', u'"' },
            { u'\\', u'\\' },
            { u'n', u'\n' },
            { u'r', u'\r' },
            { u't', u'\t' },
        };
        for (const auto& [written, meant] : escapes) {
            if (written == c)
                return meant;
        }
        return std::nullopt;
    }

    Token& push(TokenKind kind, qsizetype begin, qsizetype length)
    {
        Token& token = tokens_.emplace_back();
        token.kind = kind;
        token.line = line_;
        token.begin = int(begin);
        token.length = int(length);
        return token;
    }

    bool number()
    {
        const qsizetype begin = at_;
        std::int64_t value = 0;
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / 10 - 9;
        while (at_ < source_.size() && isDigit(source_[at_].unicode())) {
            if (value > limit)
                return fail(errOSASyntaxError, QStringLiteral("The number is too large."));
            value = value * 10 + (source_[at_].unicode() - u'0');
            ++at_;
        }
        if (at_ < source_.size() && isWordStart(source_[at_].unicode()))
            return fail(errOSASyntaxError, QStringLiteral("A word can\u2019t go after a number."));
        push(TokenKind::Integer, begin, at_ - begin).integer = value;
        return true;
    }

    bool text()
    {
        const qsizetype begin = at_;
        const int firstLine = line_;
        ++at_;
        QString value;
        while (true) {
            if (at_ >= source_.size()) {
                line_ = firstLine;
                return fail(errOSASyntaxTypeError,
                    QStringLiteral("Expected \u201C\"\u201D but found end of script."));
            }
            const char16_t c = source_[at_].unicode();
            if (c == u'"')
                break;
            if (c == u'\n'
                || (c == u'\r' && !(at_ + 1 < source_.size() && source_[at_ + 1] == u'\n')))
                ++line_;
            if (c != u'\\') {
                value += source_[at_++];
                continue;
            }
            if (at_ + 1 >= source_.size()) {
                ++at_; // the missing closing quote is reported above
                continue;
            }
            const std::optional<char16_t> escaped = escapedBy(source_[at_ + 1].unicode());
            if (!escaped)
                return fail(errOSASyntaxError,
                    QStringLiteral("The escape \u201C\\%1\u201D is not known.")
                        .arg(source_[at_ + 1]));
            value += QChar(*escaped);
            at_ += 2;
        }
        ++at_;
        Token& token = push(TokenKind::Text, begin, at_ - begin);
        token.line = firstLine;
        token.integer = std::int64_t(texts_.size());
        texts_.push_back(std::move(value));
        return true;
    }

    bool fail(OSErr number, QString message)
    {
        error_ = ScriptError { number, std::move(message), line_ };
        return false;
    }

    QStringView source_;
    std::vector<Token>& tokens_;
    std::vector<QString>& texts_;
    ScriptError& error_;
    qsizetype at_ = 0;
    int line_ = 1;
};

} // namespace

bool Tokenize(
    QStringView source, std::vector<Token>& tokens, std::vector<QString>& texts, ScriptError& error)
{
    return Lexer(source, tokens, texts, error).run();
}

QString DescribeToken(QStringView source, const Token& token)
{
    switch (token.kind) {
    case TokenKind::EndOfScript:
        return QStringLiteral("end of script");
    case TokenKind::LineEnd:
        return QStringLiteral("end of line");
    default:
        return QStringLiteral("\u201C%1\u201D").arg(source.sliced(token.begin, token.length));
    }
}

} // namespace osa::script

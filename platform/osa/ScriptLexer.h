#pragma once

// Splits script text into tokens: words (the language's own, case-insensitive, or names of
// variables), whole numbers, texts between double quotes, marks and line ends. A text may hold
// line breaks and the escapes \" \\ \n \r \t, nothing else.

#include "platform/osa/ScriptErrors.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace osa::script {

// The words of the language; None for a variable's name.
enum class Word : std::uint8_t {
    None,
    At,
    Beginning,
    Bounds,
    Box,
    Button,
    Call,
    Cell,
    Class,
    Column,
    Contents,
    Control,
    Current,
    Data,
    Delete,
    Enabled,
    End,
    Every,
    False,
    Field,
    Header,
    Image,
    Indicator,
    Item,
    Items,
    Make,
    Maximum,
    Menu,
    Method,
    Minimum,
    New,
    Object,
    Of,
    Parameter,
    Parameters,
    Popup,
    Progress,
    Properties,
    Row,
    Rows,
    Scroll,
    Selected,
    Set,
    Source,
    Start,
    State,
    Stop,
    Table,
    Tell,
    Text,
    The,
    Thru,
    Title,
    To,
    True,
    Update,
    Value,
    View,
    Visible,
    Window,
    With,
};

enum class TokenKind : std::uint8_t {
    Word,
    Integer,
    Text,
    LeftBrace,
    RightBrace,
    LeftParen,
    RightParen,
    Comma,
    Colon,
    Plus,
    Minus,
    LineEnd,
    EndOfScript,
};

struct Token {
    TokenKind kind = TokenKind::EndOfScript;
    Word word = Word::None;
    int line = 1;
    int begin = 0; // where the token stands in the source
    int length = 0;
    std::int64_t integer = 0; // Integer: its value; Text: its index in the texts
};

// The characters words and numbers are made of: a word starts with a letter or an underscore
// and goes on over those and digits.
constexpr bool IsWordStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}
constexpr bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}
constexpr bool IsWordPart(char16_t c)
{
    return IsWordStart(c) || IsDigit(c);
}
// A number larger than this takes no further digit.
inline constexpr std::int64_t kLargestBeforeDigit
    = std::numeric_limits<std::int64_t>::max() / 10 - 9;
// The character a backslash and this one stand for in a text; nothing for an unknown escape.
std::optional<char16_t> EscapedBy(char16_t c);

// Appends the tokens of the source, ending with EndOfScript, and the decoded texts; false with
// the error when the source holds something that is no token.
bool Tokenize(QStringView source, std::vector<Token>& tokens, std::vector<QString>& texts,
    ScriptError& error);

// How a token reads in an error message: "end of script", "end of line", or its text quoted.
QString DescribeToken(QStringView source, const Token& token);

} // namespace osa::script

/*
 * Turns script text into a flat list of tokens for the parser, with the values of quoted texts in
 * a list of their own. Tokenize runs a Lexer, which looks at one character to choose what to read,
 * and each reader leaves the shared position just after what it consumed. The line count moves
 * along with that position, so tokens and errors can name their line. Words are matched against a
 * table packed into integers at compile time. EscapedBy is shared with the form scan, and
 * DescribeToken words a token for messages.
 */
#include "platform/osa/ScriptLexer.h"

#include <algorithm>
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace osa::script {
namespace {

struct Spelling {
    std::string_view text;
    Word word;
};

// In alphabetical order, for the binary search.
constexpr std::array kWords = {
    Spelling { std::string_view("at"), Word::At },
    Spelling { std::string_view("beginning"), Word::Beginning },
    Spelling { std::string_view("bounds"), Word::Bounds },
    Spelling { std::string_view("box"), Word::Box },
    Spelling { std::string_view("button"), Word::Button },
    Spelling { std::string_view("call"), Word::Call },
    Spelling { std::string_view("cell"), Word::Cell },
    Spelling { std::string_view("class"), Word::Class },
    Spelling { std::string_view("column"), Word::Column },
    Spelling { std::string_view("contents"), Word::Contents },
    Spelling { std::string_view("control"), Word::Control },
    Spelling { std::string_view("current"), Word::Current },
    Spelling { std::string_view("data"), Word::Data },
    Spelling { std::string_view("delete"), Word::Delete },
    Spelling { std::string_view("enabled"), Word::Enabled },
    Spelling { std::string_view("end"), Word::End },
    Spelling { std::string_view("every"), Word::Every },
    Spelling { std::string_view("false"), Word::False },
    Spelling { std::string_view("field"), Word::Field },
    Spelling { std::string_view("header"), Word::Header },
    Spelling { std::string_view("image"), Word::Image },
    Spelling { std::string_view("indicator"), Word::Indicator },
    Spelling { std::string_view("item"), Word::Item },
    Spelling { std::string_view("items"), Word::Items },
    Spelling { std::string_view("make"), Word::Make },
    Spelling { std::string_view("maximum"), Word::Maximum },
    Spelling { std::string_view("menu"), Word::Menu },
    Spelling { std::string_view("method"), Word::Method },
    Spelling { std::string_view("minimum"), Word::Minimum },
    Spelling { std::string_view("new"), Word::New },
    Spelling { std::string_view("object"), Word::Object },
    Spelling { std::string_view("of"), Word::Of },
    Spelling { std::string_view("parameter"), Word::Parameter },
    Spelling { std::string_view("parameters"), Word::Parameters },
    Spelling { std::string_view("popup"), Word::Popup },
    Spelling { std::string_view("progress"), Word::Progress },
    Spelling { std::string_view("properties"), Word::Properties },
    Spelling { std::string_view("row"), Word::Row },
    Spelling { std::string_view("rows"), Word::Rows },
    Spelling { std::string_view("scroll"), Word::Scroll },
    Spelling { std::string_view("selected"), Word::Selected },
    Spelling { std::string_view("set"), Word::Set },
    Spelling { std::string_view("source"), Word::Source },
    Spelling { std::string_view("start"), Word::Start },
    Spelling { std::string_view("state"), Word::State },
    Spelling { std::string_view("stop"), Word::Stop },
    Spelling { std::string_view("table"), Word::Table },
    Spelling { std::string_view("tell"), Word::Tell },
    Spelling { std::string_view("text"), Word::Text },
    Spelling { std::string_view("the"), Word::The },
    Spelling { std::string_view("thru"), Word::Thru },
    Spelling { std::string_view("title"), Word::Title },
    Spelling { std::string_view("to"), Word::To },
    Spelling { std::string_view("true"), Word::True },
    Spelling { std::string_view("update"), Word::Update },
    Spelling { std::string_view("value"), Word::Value },
    Spelling { std::string_view("view"), Word::View },
    Spelling { std::string_view("visible"), Word::Visible },
    Spelling { std::string_view("window"), Word::Window },
    Spelling { std::string_view("with"), Word::With },
};

// A word of at most 16 bytes as two numbers, its bytes from the most significant down and
// zeros after: the numbers order words as their texts do, so a word is looked up with a few
// integer comparisons.
struct PackedWord {
    // For "at", high is 0x6174000000000000 and low is 0.
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    constexpr void put(std::size_t at, unsigned char byte)
    {
        std::uint64_t& half = at < 8 ? high : low;
        // Byte 0 is shifted by 56 and byte 7 by 0; byte 8 starts again at the top of low. The byte
        // is or-ed in, so each place may be put only once, into a word that began as zeros.
        half |= std::uint64_t(byte) << (56 - 8 * (at % 8));
    }
    // Compares high before low, in the order the members are declared, so the two must not be
    // swapped. A shorter word sorts before one it begins: the zero after "item" is below the "s"
    // of "items".
    constexpr auto operator<=>(const PackedWord&) const = default;
};
constexpr std::size_t kLongestWord = 16;

// Runs parallel to kWords, entry for entry, so that an index found here picks the Word there.
constexpr auto kPackedWords = [] {
    std::array<PackedWord, kWords.size()> packed {};
    for (std::size_t i = 0; i < kWords.size(); ++i) {
        for (std::size_t at = 0; at < kWords[i].text.size(); ++at)
            packed[i].put(at, static_cast<unsigned char>(kWords[i].text[at]));
    }
    return packed;
}();
// The binary search relies on this order: a word added out of place stops the build instead of
// being missed at run time.
static_assert(std::is_sorted(kPackedWords.begin(), kPackedWords.end()));
// A seventeenth byte would be or-ed over the ninth, since place 16 also selects low with a shift
// of 56.
static_assert(std::all_of(kWords.begin(), kWords.end(),
    [](const Spelling& spelling) { return spelling.text.size() <= kLongestWord; }));

// Words hold ASCII letters, digits and underscores only, so folding them to lower case byte by
// byte matches them as a case-blind comparison would, without Unicode folding per word.
Word lookUp(QStringView text)
{
    // No spelling in the table is longer, and put has room for no more bytes than this.
    if (std::size_t(text.size()) > kLongestWord)
        return Word::None;
    PackedWord word;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        word.put(std::size_t(i), (c >= u'A' && c <= u'Z') ? c - u'A' + u'a' : c);
    }
    // lower_bound gives the first entry not below the word, which need not be the word itself:
    // "tells" lands on "text", and the comparison that follows turns it away.
    const auto found = std::lower_bound(kPackedWords.begin(), kPackedWords.end(), word);
    if (found != kPackedWords.end() && *found == word)
        return kWords[std::size_t(found - kPackedWords.begin())].word;
    return Word::None;
}

// Borrows the source's characters and the caller's lists, so all of them must outlive it. After a
// failure the lists still hold what was read before the error.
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
        // Each branch either moves at_ forward or returns, so the loop ends.
        while (at_ < size) {
            const char16_t c = source_[at_].unicode();
            if (c == u' ' || c == u'\t') {
                ++at_;
            } else if (c == u'\n' || c == u'\r') {
                // Pushed before line_ goes up, so a line end belongs to the line it closes. A
                // return and line feed pair makes one token of length 1, though both characters
                // are skipped; otherwise the line would count twice.
                push(TokenKind::LineEnd, at_, 1);
                at_ += (c == u'\r' && at_ + 1 < size && source_[at_ + 1] == u'\n') ? 2 : 1;
                ++line_;
            } else if (IsWordStart(c)) {
                const qsizetype begin = at_;
                while (at_ < size && IsWordPart(source_[at_].unicode()))
                    ++at_;
                // The reference is good only until the next push, which may move the tokens, so
                // the word is filled in at once. A word outside the table gets Word::None and is
                // still known by its place in the source.
                Token& token = push(TokenKind::Word, begin, at_ - begin);
                token.word = lookUp(source_.sliced(begin, at_ - begin));
            } else if (IsDigit(c)) {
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
        // Even an empty source yields this token, so the list of a successful run is never empty.
        push(TokenKind::EndOfScript, size, 0);
        return true;
    }

private:
    static std::optional<TokenKind> markOf(char16_t c)
    {
        // A minus is a mark of its own because number() reads no sign: "-5" gives Minus, then
        // Integer 5.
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

    Token& push(TokenKind kind, qsizetype begin, qsizetype length)
    {
        // Takes the line reached so far, which is right for tokens that lie on one line; pushText
        // corrects it for texts.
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
        while (at_ < source_.size() && IsDigit(source_[at_].unicode())) {
            // Checked before the multiplication, since a signed overflow could not be detected
            // reliably afterwards. For "12" the value goes 0, 1, 12.
            if (value > kLargestBeforeDigit)
                return fail(errOSASyntaxError, QStringLiteral("The number is too large."));
            value = value * 10 + (source_[at_].unicode() - u'0');
            ++at_;
        }
        // "2nd" is refused here, while "2 nd" reads as a number and a word.
        if (at_ < source_.size() && IsWordStart(source_[at_].unicode()))
            return fail(errOSASyntaxError, QStringLiteral("A word can\u2019t go after a number."));
        push(TokenKind::Integer, begin, at_ - begin).integer = value;
        return true;
    }

    // A line break inside a text: a line feed, or a return not before one.
    bool breaksLine(qsizetype at) const
    {
        const char16_t c = source_[at].unicode();
        // A return and line feed pair counts once, at its line feed.
        return c == u'\n' || (c == u'\r' && !(at + 1 < source_.size() && source_[at + 1] == u'\n'));
    }

    // Reads a quoted text from its opening quote, first trying the simple case. A backslash or a
    // missing closing quote sends it to the second loop, which starts over from the first
    // character inside the quotes.
    bool text()
    {
        const qsizetype begin = at_;
        const int firstLine = line_;
        ++at_;
        // Most texts hold no escape: copied in one piece.
        int lines = 0;
        // Breaks are counted in a local, and line_ changes only once the closing quote is found.
        // Were line_ raised here directly, the second loop would count the breaks before an escape
        // again.
        for (qsizetype end = at_; end < source_.size(); ++end) {
            const char16_t c = source_[end].unicode();
            if (c == u'\\')
                break;
            if (c == u'"') {
                line_ += lines;
                // An empty text stays null, as one made piece by piece does.
                pushText(begin, firstLine,
                    end > at_ ? source_.sliced(at_, end - at_).toString() : QString(), end + 1);
                return true;
            }
            lines += breaksLine(end) ? 1 : 0;
        }
        QString value;
        // Plain characters go in as runs: a row's text holds few escapes.
        qsizetype run = at_;
        // Appends the plain characters from run up to at_, leaving out at_ itself. Each caller
        // then ends the loop or sets run anew, or the same characters would go in twice.
        const auto flush = [&] { value.append(source_.sliced(run, at_ - run)); };
        while (true) {
            if (at_ >= source_.size()) {
                // The error names the line where the text opens, not the last line of the script,
                // which the search for a quote has reached by now.
                line_ = firstLine;
                return fail(errOSASyntaxTypeError,
                    QStringLiteral("Expected \u201C\"\u201D but found end of script."));
            }
            const char16_t c = source_[at_].unicode();
            if (c == u'"') {
                flush();
                break;
            }
            // Only real breaks in the source count. An escaped n puts a line feed into the value
            // but leaves the line number alone.
            if (breaksLine(at_))
                ++line_;
            if (c != u'\\') {
                ++at_;
                continue;
            }
            flush();
            if (at_ + 1 >= source_.size()) {
                run = ++at_; // the missing closing quote is reported above
                continue;
            }
            const std::optional<char16_t> escaped = EscapedBy(source_[at_ + 1].unicode());
            if (!escaped)
                return fail(errOSASyntaxError,
                    QStringLiteral("The escape \u201C\\%1\u201D is not known.")
                        .arg(source_[at_ + 1]));
            // For a\tb, the flush has added "a", this adds the tab, and run then starts at "b".
            value += QChar(*escaped);
            at_ += 2;
            run = at_;
        }
        // at_ is still on the closing quote here, so the token ends one past it.
        pushText(begin, firstLine, std::move(value), at_ + 1);
        return true;
    }

    // The token spans both quotes: "ab" at the start of a script has begin 0 and length 4.
    // sameLiterals counts on this when it compares a text's position with the scanned one.
    void pushText(qsizetype begin, int firstLine, QString value, qsizetype end)
    {
        at_ = end;
        Token& token = push(TokenKind::Text, begin, at_ - begin);
        // By now line_ may be past breaks inside the text; the token keeps the line it starts on.
        token.line = firstLine;
        // For a text, integer is its index in texts_, so it must be taken before the value is
        // added.
        token.integer = std::int64_t(texts_.size());
        texts_.push_back(std::move(value));
    }

    // Answers false so that a reader can return the call directly. The line reported is line_ as
    // it stands, which is why text() sets it back before reporting a missing quote.
    bool fail(OSErr number, QString message)
    {
        error_ = ScriptError { number, std::move(message), line_ };
        return false;
    }

    QStringView source_;
    std::vector<Token>& tokens_;
    std::vector<QString>& texts_;
    ScriptError& error_;
    // The next character to read.
    qsizetype at_ = 0;
    int line_ = 1;
};

} // namespace

// Takes the character after the backslash. The lexer, the form scan and its textValue all ask
// here, so an escape added to the table is known to all three at once.
std::optional<char16_t> EscapedBy(char16_t c)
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

// Appends to both lists without clearing them. Text indexes count from the start of texts,
// whatever it held before, while a caller reusing tokens must empty it first, as
// CompileSharingForms does.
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
        // Quotes the token as written, so source must be the text it was read from. The two kinds
        // above are named in words, having nothing readable to quote.
        return QStringLiteral("\u201C%1\u201D").arg(source.sliced(token.begin, token.length));
    }
}

} // namespace osa::script

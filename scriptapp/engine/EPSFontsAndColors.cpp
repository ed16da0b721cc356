/*
 * Extracts the font and custom colour sections from the start of an EPS file. The file version
 * turns the spec into a path, reads a bounded block and hands it to the byte version, which makes
 * one pass per keyword. Both passes share the word and line readers, which return the full length
 * they met even when the Pascal text holds less, so positions stay right.
 */
#include "scriptapp/engine/EPSFontsAndColors.h"

#include "platform/carbon/ErrnoResults.h"
#include "platform/filemanager/FSSpecs.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace scriptapp {
namespace {

constexpr OSErr kNoSectionFound = -1; // neither keyword among the bytes

std::size_t copyUntil(
    std::string_view bytes, std::size_t position, std::string_view delimiters, StringPtr out)
{
    // A caller steps one past each delimiter and can land beyond the end, where substr would
    // throw; the position is therefore held to the size.
    const std::string_view rest = bytes.substr(std::min(position, bytes.size()));
    // Without a delimiter the search gives npos, the largest value, so the minimum takes all the
    // rest.
    const std::size_t length = std::min(rest.find_first_of(delimiters), rest.size());
    SetPascalBytes(out, rest.substr(0, length));
    return length;
}

void appendPiece(StringPtr text, std::string_view piece)
{
    std::string joined(PascalBytes(text));
    if (!joined.empty())
        joined += ',';
    joined += piece;
    SetPascalBytes(text, joined);
}

// One pass from the start of the bytes: true when the keyword's section was found.
bool readSection(std::string_view bytes, std::string_view keyword, SInt32* count, StringPtr text)
{
    // For "%%DocumentFonts: Helvetica", a return and "%%+ Times", the keyword is 16 bytes, so the
    // line starts at 17 and gives "Helvetica"; the next gives "Times". The text becomes
    // "Helvetica,Times" and the count 2.
    Str255 word;
    std::size_t position = 0;
    while (position < bytes.size()) {
        const std::size_t length = MyRead1PSWord(bytes, position, word);
        position += length + 1;
        if (PascalBytes(word) != keyword)
            continue;
        Str255 line;
        while (position < bytes.size()) {
            const std::size_t lineLength = ReadEPSLine(bytes, position, line);
            position += lineLength + 1;
            std::string_view piece = PascalBytes(line);
            if (piece.starts_with("%%+")) {
                piece.remove_prefix(3);
                if (piece.starts_with(' '))
                    piece.remove_prefix(1);
            } else if (piece.starts_with("%%")) {
                // The line that ends this section may open the other one. Nothing is lost, because
                // the other keyword is sought from the start of the bytes again.
                return true;
            }
            appendPiece(text, piece);
            ++*count;
        }
        return true; // left open by the end of the bytes
    }
    return false;
}

// A descriptor open for reading; what closing it could report tells nothing of the read.
struct ReadDescriptor {
    // Closing in the destructor covers every early return after the open.
    int fd;
    ~ReadDescriptor() { ::close(fd); }
};

} // namespace

std::size_t MyRead1PSWord(std::string_view bytes, std::size_t position, StringPtr word)
{
    return copyUntil(bytes, position, std::string_view(" \r\n", 3), word);
}

std::size_t ReadEPSLine(std::string_view bytes, std::size_t position, StringPtr line)
{
    return copyUntil(bytes, position, std::string_view("\r\n", 2), line);
}

OSErr ParseEPSBytesForFontsAndColors(std::string_view bytes, SInt32* fontsCount,
    SInt32* colorsCount, StringPtr fonts, StringPtr colors)
{
    SetPascalBytes(fonts, {});
    SetPascalBytes(colors, {});
    *fontsCount = 0;
    *colorsCount = 0;
    const bool foundFonts = readSection(bytes, "%%DocumentFonts:", fontsCount, fonts);
    const bool foundColors = readSection(bytes, "%%DocumentCustomColors:", colorsCount, colors);
    return foundFonts || foundColors ? OSErr(noErr) : kNoSectionFound;
}

OSErr ParseEPSForFontsAndColors(
    const FSSpec& spec, SInt32* fontsCount, SInt32* colorsCount, StringPtr fonts, StringPtr colors)
{
    // Cleared before the first step that can fail, so an error return leaves empty texts and zero
    // counts too.
    SetPascalBytes(fonts, {});
    SetPascalBytes(colors, {});
    *fontsCount = 0;
    *colorsCount = 0;
    const std::optional<QString> path = PathOfFSSpec(spec);
    if (!path)
        return fnfErr;
    // Non-blocking, so that opening a named pipe does not wait for a writer.
    const int fd = ::open(
        QFile::encodeName(*path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return MacResultFromErrno(errno);
    const ReadDescriptor file { fd };
    struct stat info { };
    // The open descriptor is asked, not the path, so type and size belong to the very file that is
    // read.
    if (::fstat(fd, &info) != 0)
        return MacResultFromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return ioErr;
    // A file of 3000 bytes asks for 3000, one of a million for 20000.
    const std::size_t wanted = std::min<std::size_t>(std::size_t(info.st_size), kEPSBytesRead);
    // An empty file still gets one byte, and a failed allocation gives null instead of throwing.
    const std::unique_ptr<char[]> block(new (std::nothrow) char[std::max<std::size_t>(wanted, 1)]);
    if (!block)
        return memFullErr;
    std::size_t held = 0;
    while (held < wanted) {
        // A read may deliver less than asked, so each one continues at the offset already held; an
        // interrupted one is repeated.
        const ssize_t got = ::pread(fd, block.get() + held, wanted - held, off_t(held));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return MacResultFromErrno(errno);
        if (got == 0)
            break; // the file became shorter: what it still held
        held += std::size_t(got);
    }
    return ParseEPSBytesForFontsAndColors(
        std::string_view(block.get(), held), fontsCount, colorsCount, fonts, colors);
}

} // namespace scriptapp

#pragma once

// The fonts and custom colours an EPS file's header comments declare: the lines of its
// "%%DocumentFonts:" and "%%DocumentCustomColors:" sections, continuation lines ("%%+")
// included, among the file's first kEPSBytesRead bytes.

#include "platform/carbon/FSSpec.h"

#include <cstddef>
#include <string_view>

namespace scriptapp {

inline constexpr std::size_t kEPSBytesRead = 20000;

// Each section's lines joined by commas into its text (cut at 255 bytes) and counted (the
// count goes on when the text is full): the rest of the keyword's own line, every
// continuation line without its "%%+" and one space after it, and every other line up to the
// first that begins with "%%", which ends the section. A section the bytes end in counts as
// found. noErr when either section was found, else -1 (texts empty, counts 0).
OSErr ParseEPSBytesForFontsAndColors(std::string_view bytes, SInt32* fontsCount,
    SInt32* colorsCount, StringPtr fonts, StringPtr colors);

// The same over the file's first bytes, read at once. Only a regular file is read (a named
// pipe is never waited on: ioErr); the file system's error when it cannot be opened or read.
OSErr ParseEPSForFontsAndColors(
    const FSSpec& spec, SInt32* fontsCount, SInt32* colorsCount, StringPtr fonts, StringPtr colors);

// The bytes from the position up to the first space, carriage return or line feed (a line:
// the first carriage return or line feed), or to the end, into the out text as far as it
// holds them; answers how many bytes that was, so the caller steps over all of them.
std::size_t MyRead1PSWord(std::string_view bytes, std::size_t position, StringPtr word);
std::size_t ReadEPSLine(std::string_view bytes, std::size_t position, StringPtr line);

} // namespace scriptapp

// libtiff reports what it finds wrong in a damaged file on standard error, unless the program
// installs its own handlers. Qt's TIFF reader installs none, and damaged pictures are
// ordinary here: the reader's failure is what callers see. The messages go to the
// "orvella.imageio.tiff" logging category instead, whose debug output is off unless enabled
// (QT_LOGGING_RULES="orvella.imageio.tiff.debug=true").
//
// The handlers are process-wide in libtiff, so they are installed once, when this library is
// loaded: before any reader, Qt's image plugin included, can open a TIFF.

#include <QLoggingCategory>

#include <cstdarg>
#include <cstdio>
#include <tiffio.h>

namespace {

Q_LOGGING_CATEGORY(lcTIFF, "orvella.imageio.tiff", QtInfoMsg)

void logTIFFMessage(const char* module, const char* format, va_list arguments)
{
    if (!lcTIFF().isDebugEnabled())
        return;
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    qCDebug(lcTIFF, "%s: %s", module ? module : "libtiff", text);
}

[[maybe_unused]] const bool gInstalled = [] {
    TIFFSetWarningHandler(logTIFFMessage);
    TIFFSetErrorHandler(logTIFFMessage);
    return true;
}();

} // namespace

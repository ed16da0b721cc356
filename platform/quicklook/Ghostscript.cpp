/*
 * Turns the first page of a PostScript file into an image by having Ghostscript write a PNG into a
 * temporary folder and reading that PNG back. The page size in points and the bound fix the
 * bitmap's pixel size first, and the resolution follows from it, so page and bitmap agree. Failure
 * at any step, from an empty pixel size to an unreadable PNG, gives a null image.
 */
#include "platform/quicklook/Ghostscript.h"

#include "platform/quicklook/DecodeLimits.h"
#include "platform/quicklook/HelperProcess.h"
#include "platform/quicklook/QuickLookGlobals.h"
#include "platform/quicklook/ThumbnailGeometry.h"

#include <QFileInfo>
#include <QImageReader>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>

namespace quicklook {

namespace {

// US Letter, 8.5 by 11 inches at 72 points to the inch.
constexpr QSizeF kLetterPage(612, 792);

// Ghostscript reads "%d" and its kin in an output file name as the page number.
QString literalOutputFile(QString path)
{
    // A folder named "a%b" is passed as "a%%b", which Ghostscript turns back into the single sign.
    return path.replace(QLatin1Char('%'), QLatin1String("%%"));
}

QStringList arguments(const QString& input, const QString& output,
    const std::optional<QRectF>& boundingBox, QSize pixels, double dpi)
{
    QStringList args {
        QStringLiteral("-dSAFER"),
        QStringLiteral("-dBATCH"),
        QStringLiteral("-dNOPAUSE"),
        QStringLiteral("-dQUIET"),
        QStringLiteral("-dLastPage=1"),
        QStringLiteral("-sDEVICE=png16m"),
        QStringLiteral("-dTextAlphaBits=4"),
        QStringLiteral("-dGraphicsAlphaBits=4"),
        // The page keeps the size asked for whatever the file sets, so the bitmap stays
        // bounded.
        QStringLiteral("-g%1x%2").arg(pixels.width()).arg(pixels.height()),
        QStringLiteral("-r%1").arg(dpi, 0, 'f', 4),
        QStringLiteral("-dFIXEDMEDIA"),
    };
    // The crop moves the declared box to the page's origin; without a box the drawing stays where
    // it lies on the Letter page.
    if (boundingBox)
        args << QStringLiteral("-dEPSCrop");
    args << QStringLiteral("-sOutputFile=") + literalOutputFile(output);
    // An absolute path never begins with "-", so it cannot be taken for an option.
    args << QStringLiteral("-f") << input;
    return args;
}

QImage readPage(const QString& file, QSize bound)
{
    const QFileInfo info(file);
    // An exit code of 0 does not prove that a page was written, so a missing file is an ordinary
    // case here.
    if (!info.isFile() || info.size() > kMaxBytesReadWhole)
        return {};
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!plausiblePictureSize(size) || qint64(size.width()) * size.height() > kMaxFullDecodePixels)
        return {};
    return scaledToFit(reader.read(), bound);
}

} // namespace

QImage renderWithGhostscript(const QString& path, const std::optional<QRectF>& boundingBox,
    QSize bound, const std::stop_token& stop)
{
    // One resolution serves both directions and is taken from the widths: a box 200 points wide
    // drawn 400 pixels wide needs 72 * 400 / 200 = 144 dots per inch.
    const QSizeF page = boundingBox ? boundingBox->size() : kLetterPage;
    const QSize pixels = filledSize(page, bound);
    if (pixels.isEmpty())
        return {};
    // The folder and the PNG in it are deleted when this object goes out of scope, which is after
    // readPage() has returned the decoded pixels.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString output = folder.filePath(QStringLiteral("page.png"));
    const GhostscriptSettings settings = ghostscriptSettings();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GS_OPTIONS")); // could add options, -dNOSAFER too
    if (!runHelperProcess(settings.program,
            arguments(QFileInfo(path).absoluteFilePath(), output, boundingBox, pixels,
                72.0 * pixels.width() / page.width()),
            environment.toStringList(), settings.timeLimit, stop))
        return {};
    return readPage(output, bound);
}

} // namespace quicklook

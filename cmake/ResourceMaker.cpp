// Build-time maker of bundle resources: a user guide as a PDF from its HTML source, the
// browser's tool and toolbar images as small PNGs, the XTensions' own images (the options
// panel's cell, the layouts pop-up's icon, the information panel's toolbar), and the
// installers' stop image and completion sound.
//
// Usage: orvella_resource_maker guide <guide.html> <guide.pdf> <title>
//        orvella_resource_maker images <output folder>
//        orvella_resource_maker xtension-images <output folder>
//        orvella_resource_maker installer-resources <output folder>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextDocument>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kImageSize = 64;
const QColor kOnColor(0x1f, 0x6f, 0xd0);
const QColor kOffColor(0x6b, 0x6b, 0x6b);

// Reads the whole source as UTF-8, lays it out as rich text and paints it through a PDF writer. A
// source that cannot be opened ends it before the writer is made.
bool writeGuide(const QString& sourcePath, const QString& pdfPath, const QString& title)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QPdfWriter writer(pdfPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Orvella"));
    QTextDocument guide;
    guide.setHtml(QString::fromUtf8(source.readAll()));
    // The document has no page size of its own, so it is broken into pages by the writer's. Size
    // and margins therefore have to be set before this call.
    guide.print(&writer);
    return QFile::exists(pdfPath);
}

using Drawing = std::function<void(QPainter&, const QColor&)>;

// Gives each drawing the same start: a transparent 64 by 64 canvas and a round-ended pen 5 wide in
// the given colour. The colour is also handed to the drawing, because fills and new pens do not
// take it from the current pen.
bool writeImage(const QString& path, const QColor& color, const Drawing& draw)
{
    QImage image(kImageSize, kImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter, color);
    // The painter has to let go of the image before it is saved.
    painter.end();
    return image.save(path, "PNG");
}

void drawSearch(QPainter& p, const QColor&)
{
    // The circle has its centre at 25, 25 and radius 15, so its rim crosses the diagonal at about
    // 35.6; the handle starts there, at 36.
    p.drawEllipse(QRectF(10, 10, 30, 30));
    p.drawLine(QPointF(36, 36), QPointF(54, 54));
}

void drawExport(QPainter& p, const QColor&)
{
    // The tray is left open between x 22 and 42, and the arrow rises through that gap at x 32.
    p.drawPolyline(
        QPolygonF({ { 22, 22 }, { 12, 22 }, { 12, 54 }, { 52, 54 }, { 52, 22 }, { 42, 22 } }));
    p.drawLine(QPointF(32, 40), QPointF(32, 8));
    p.drawPolyline(QPolygonF({ { 22, 18 }, { 32, 8 }, { 42, 18 } }));
}

void drawRelink(QPainter& p, const QColor&)
{
    // The two links span x 6 to 34 and 30 to 58: they overlap by 4 and the pair is centred on 32.
    p.drawRoundedRect(QRectF(6, 24, 28, 16), 8, 8);
    p.drawRoundedRect(QRectF(30, 24, 28, 16), 8, 8);
}

void drawRename(QPainter& p, const QColor& color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the letter the same whatever resolution the image reports.
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(4, 4, 40, 44), Qt::AlignCenter, QStringLiteral("A"));
    // A thinner pen for the text cursor beside the letter. It replaces the whole pen, so the
    // colour has to be given again.
    p.setPen(QPen(color, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(44, 14), QPointF(44, 54));
    p.drawLine(QPointF(38, 14), QPointF(50, 14));
    p.drawLine(QPointF(38, 54), QPointF(50, 54));
}

void drawToolbox(QPainter& p, const QColor& color)
{
    p.drawRoundedRect(QRectF(8, 24, 48, 30), 4, 4);
    p.drawPolyline(QPolygonF({ { 24, 24 }, { 24, 14 }, { 40, 14 }, { 40, 24 } }));
    // fillRect paints with the colour it is given and ignores both pen and brush.
    p.fillRect(QRectF(28, 34, 8, 8), color);
}

bool writeImages(const QDir& output)
{
    struct Tool {
        const char* stem;
        Drawing draw;
    };
    // Each stem gives two files: "search" becomes search_on.png and search_off.png.
    const Tool tools[] { { "search", drawSearch }, { "export", drawExport },
        { "relink", drawRelink }, { "rename", drawRename } };
    bool ok = true;
    for (const Tool& tool : tools) {
        const QString stem = QString::fromLatin1(tool.stem);
        // The call stands before "&& ok", so after one failure the remaining images are still
        // written while the result stays false.
        ok = writeImage(output.filePath(stem + "_on.png"), kOnColor, tool.draw) && ok;
        ok = writeImage(output.filePath(stem + "_off.png"), kOffColor, tool.draw) && ok;
    }
    ok = writeImage(output.filePath(QStringLiteral("toolbox.png")), kOffColor, drawToolbox) && ok;
    ok = writeImage(output.filePath(QStringLiteral("toolbox_selected.png")), kOnColor, drawToolbox)
        && ok;
    return ok;
}

void drawOptions(QPainter& p, const QColor& color)
{
    // Three slider rows 14 apart, the middle knob at x 40 and the outer two at 24. Comparing with
    // 32.0 is exact, since y is that very literal.
    for (const qreal y : { 18.0, 32.0, 46.0 }) {
        p.drawLine(QPointF(10, y), QPointF(54, y));
        p.setBrush(color);
        p.drawEllipse(QPointF(y == 32.0 ? 40 : 24, y), 5, 5);
    }
}

void drawLayout(QPainter& p, const QColor& color)
{
    // No brush is set, so the page is an outline only, 36 by 48 and centred on the canvas.
    p.drawRect(QRectF(14, 8, 36, 48));
    p.fillRect(QRectF(20, 14, 24, 14), color);
    for (const qreal y : { 36.0, 44.0 })
        p.drawLine(QPointF(20, y), QPointF(44, y));
}

// Paints its own 180 by 24 strip, as writeImage makes squares only.
bool writeToolbar(const QString& path)
{
    QImage image(180, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOffColor);
    // The half-pixel inset leaves the same thin margin on all four sides: 0.5 to 179.5 across, 0.5
    // to 23.5 down.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 179, 23), 6, 6);
    // Text is drawn with the pen, which was switched off for the background; without this line no
    // label would appear.
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Kestrin Orvella"));
    painter.end();
    return image.save(path, "PNG");
}

bool writeXTensionImages(const QDir& output)
{
    bool ok = writeImage(output.filePath(QStringLiteral("options_on.png")), kOnColor, drawOptions);
    ok = writeImage(output.filePath(QStringLiteral("options_off.png")), kOffColor, drawOptions)
        && ok;
    ok = writeImage(output.filePath(QStringLiteral("LayoutIcon.png")), kOnColor, drawLayout) && ok;
    // The toolbar is written first and the earlier result joined after it, so it is made even when
    // an icon failed.
    return writeToolbar(output.filePath(QStringLiteral("OrvellaToolbar.png"))) && ok;
}

// A stop sign: a red octagon with a white bar.
bool writeStopImage(const QString& path)
{
    QImage image(kImageSize, kImageSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees instead of 0 puts flat sides at the top, bottom, left and
        // right. The first corner is at about 59.7, 43.5; radius 30 plus half the outline stays
        // inside the canvas.
        const double angle = M_PI / 8 + i * M_PI / 4;
        octagon << QPointF(32 + 30 * std::cos(angle), 32 + 30 * std::sin(angle));
    }
    painter.setPen(QPen(Qt::white, 2.5));
    painter.setBrush(QColor(0xc8, 0x1e, 0x1e));
    painter.drawPolygon(octagon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(14, 27, 36, 10), 2, 2);
    painter.end();
    // TIFF comes from Qt's image format plugins; without that plugin save answers false.
    return image.save(path, "TIFF");
}

// Appends the lowest size bytes of value, highest first, as AIFF wants them: 22050 (0x5622) in two
// bytes gives 56 22. Higher bits are dropped.
void appendBigEndian(QByteArray& bytes, quint64 value, int size)
{
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// The sample rate as the 80-bit extended number AIFF stores.
void appendExtended(QByteArray& bytes, quint32 rate)
{
    int exponent = 16383 + 63; // the value is mantissa * 2^(exponent - 16383 - 63)
    quint64 mantissa = rate;
    // Shifts until the top bit is set, as the format stores its leading 1. The rate must not be 0,
    // or the loop would not end. 22050 takes 49 shifts, so the exponent is 16446 - 49 = 16397 and
    // the bytes begin 40 0D AC 44.
    while (!(mantissa & (quint64(1) << 63))) {
        mantissa <<= 1;
        --exponent;
    }
    appendBigEndian(bytes, quint64(exponent), 2);
    appendBigEndian(bytes, mantissa, 8);
}

// A short rising two-note chime, mono, 16-bit, as AIFF.
bool writeCompletedSound(const QString& path)
{
    constexpr quint32 kRate = 22050;
    const double notes[] = { 880.0, 1318.5 };
    constexpr double kNoteSeconds = 0.18;
    QByteArray samples;
    for (const double frequency : notes) {
        const int frames = int(kRate * kNoteSeconds);
        for (int i = 0; i < frames; ++i) {
            // Time restarts with each note, so both begin at zero amplitude and the change of
            // pitch does not click.
            const double t = double(i) / kRate;
            // The attack reaches full level after 2.5 ms, then the decay leaves about 12% at the
            // end of the note. With a peak below 12000 the value fits 16 bits.
            const double envelope = std::exp(-t * 12) * std::min(1.0, t * 400);
            const auto value
                = qint16(std::lround(12000 * envelope * std::sin(2 * M_PI * frequency * t)));
            appendBigEndian(samples, quint16(value), 2);
        }
    }
    QByteArray common;
    appendBigEndian(common, 1, 2); // channels
    appendBigEndian(common, quint64(samples.size() / 2), 4); // frames
    appendBigEndian(common, 16, 2); // bits per sample
    appendExtended(common, kRate);
    // The form type counts towards the FORM size, so it opens the body. COMM holds 18 bytes and
    // SSND an even number, so neither chunk needs a pad byte.
    QByteArray body("AIFF");
    body += "COMM";
    appendBigEndian(body, quint64(common.size()), 4);
    body += common;
    body += "SSND";
    // The 8 added bytes are the offset and block size, which belong to the chunk before the
    // samples.
    appendBigEndian(body, quint64(samples.size() + 8), 4);
    appendBigEndian(body, 0, 8); // offset and block size
    body += samples;
    QByteArray file("FORM");
    appendBigEndian(file, quint64(body.size()), 4);
    file += body;
    QFile out(path);
    // A short write counts as a failure too, not only an error.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file) == file.size();
}

// Answers 2, which tells a wrong call from a resource that failed, where main answers 1.
int usage()
{
    std::fprintf(stderr,
        "usage: orvella_resource_maker guide <guide.html> <guide.pdf> <title>\n"
        "       orvella_resource_maker images <output folder>\n"
        "       orvella_resource_maker xtension-images <output folder>\n"
        "       orvella_resource_maker installer-resources <output folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform while the application object is constructed, so this must come first;
    // the build then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    bool ok = false;
    // Each mode is matched with its number of arguments, so a known mode with a missing path ends
    // in the usage text.
    if (arguments.size() == 4 && arguments[0] == QLatin1String("guide")) {
        const QFileInfo pdf(arguments[2]);
        // The folder is made before the writer opens its file in it.
        ok = QDir().mkpath(pdf.absolutePath())
            && writeGuide(arguments[1], pdf.absoluteFilePath(), arguments[3]);
    } else if (arguments.size() == 2 && arguments[0] == QLatin1String("images")) {
        const QDir output(arguments[1]);
        ok = output.mkpath(QStringLiteral(".")) && writeImages(output);
    } else if (arguments.size() == 2 && arguments[0] == QLatin1String("xtension-images")) {
        const QDir output(arguments[1]);
        ok = output.mkpath(QStringLiteral(".")) && writeXTensionImages(output);
    } else if (arguments.size() == 2 && arguments[0] == QLatin1String("installer-resources")) {
        const QDir output(arguments[1]);
        // Here the first failure stops the chain: without the stop image the sound is not tried.
        ok = output.mkpath(QStringLiteral("."))
            && writeStopImage(output.filePath(QStringLiteral("stop.tiff")))
            && writeCompletedSound(output.filePath(QStringLiteral("completed.aiff")));
    } else {
        return usage();
    }
    if (!ok)
        std::fprintf(stderr, "orvella_resource_maker: a resource could not be written\n");
    return ok ? 0 : 1;
}

/*
 * Lets Qt's TIFF reader decode a damaged picture and checks that libtiff's messages arrive in the
 * logging category while standard error stays empty. File descriptor 2 is swapped for a temporary
 * file during the decoding, and a Qt message handler gathers the category's messages. The filter
 * rule and the handler must both be in place before the read.
 */
#include "platform/imageio/tests/TiffWriter.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

using namespace tifftest;

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
QStringList gMessages;

void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category == QLatin1String("orvella.imageio.tiff"))
        gMessages << message;
}

// What the code writes on file descriptor 2 while it runs.
QByteArray standardErrorOf(const std::function<void()>& code)
{
    QTemporaryFile capture;
    if (!capture.open())
        return "cannot capture";
    // Redirecting the descriptor itself also catches what C code prints through stderr. The
    // duplicate keeps the real one for restoring.
    const int saved = ::dup(2);
    ::dup2(capture.handle(), 2);
    code();
    ::dup2(saved, 2);
    ::close(saved);
    capture.seek(0);
    return capture.readAll();
}

TEST(TIFFMessages, DamagedFilesLeaveStandardErrorAlone)
{
    // A private tag libtiff does not know (a warning), and a strip beyond the end of the file
    // (an error).
    const QByteArray damaged = BuildTIFF({
        longs(256, { 4 }),
        longs(257, { 2 }),
        shorts(258, { 8, 8, 8 }),
        shorts(259, { 1 }),
        shorts(262, { 2 }),
        longs(273, { 100000 }),
        shorts(277, { 3 }),
        longs(278, { 2 }),
        longs(279, { 24 }),
        longs(65000, { 1 }),
    });
    // The category's debug output is off by default, and the handler would receive nothing without
    // this rule.
    QLoggingCategory::setFilterRules(QStringLiteral("orvella.imageio.tiff.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    const QByteArray written = standardErrorOf([&] {
        QByteArray bytes = damaged;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "tiff");
        EXPECT_TRUE(reader.read().isNull());
    });
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});

    EXPECT_EQ(written.toStdString(), "");
    EXPECT_TRUE(gMessages.join('\n').contains("Unknown field with tag 65000"))
        << gMessages.join('\n').toStdString();
    EXPECT_GE(gMessages.size(), 2) << "the read error too";
}

} // namespace

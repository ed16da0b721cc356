// The image and the sound every installer's bundle holds, as the build makes them.
#include "platform/appkit/AIFFSound.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Both files are decoded from the build's resource folder, so a broken conversion shows up here
// and not first in an installer window.
TEST(InstallerResources, StopImageAndCompletionSoundRead)
{
    const QString folder = QStringLiteral(INSTALLER_RESOURCES);
    const QImage stop(folder + "/stop.tiff");
    EXPECT_EQ(stop.size(), QSize(64, 64));
    QFile sound(folder + "/completed.aiff");
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    QString problem;
    const std::optional<appkit::PCMSound> decoded = appkit::decodeAIFF(sound.readAll(), &problem);
    ASSERT_TRUE(decoded) << problem.toStdString();
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_EQ(decoded->sampleRate, 22050);
    // With one channel, samples divided by rate gives seconds: 7938 / 22050 = 0.36. The cast
    // avoids an integer division.
    EXPECT_NEAR(double(decoded->samples.size()) / decoded->sampleRate, 0.36, 0.01);
}

} // namespace

#include "browser/core/FileSizeText.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class FileSizeTextTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

struct SizeCase {
    qint64 bytes;
    const char* text;
};

// Both forms agree wherever float and double arithmetic round alike.
TEST_F(FileSizeTextTest, UnitBoundariesInBothStyles)
{
    const SizeCase cases[] = {
        { 0, "0 bytes" },
        { 1022, "1022 bytes" },
        { 1023, "1.0 KB" },
        { 1024, "1.0 KB" },
        { 1047551, "1023.0 KB" },
        { 1047552, "1.0 MB" },
        { 1072693248, "1.0 GB" },
        { Q_INT64_C(5) * 1024 * 1024 * 1024 * 1024, "5120.0 GB" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSizeText(c.bytes, FileSizeStyle::Localized), c.text) << c.bytes;
        EXPECT_EQ(FileSizeText(c.bytes, FileSizeStyle::Plain), c.text) << c.bytes;
    }
}

TEST_F(FileSizeTextTest, PlainStyleCountsIn32BitFloats)
{
    // 39688602 bytes are 37.8500004 MB; as a float the byte count is already 39688600.
    EXPECT_EQ(FileSizeText(39688602, FileSizeStyle::Plain), "37.8 MB");
    EXPECT_EQ(FileSizeText(39688602, FileSizeStyle::Localized), "37.9 MB");
    // One byte short of 1023 MB rounds up to it as a float, so it is already shown in GB.
    EXPECT_EQ(FileSizeText(1072693247, FileSizeStyle::Plain), "1.0 GB");
    EXPECT_EQ(FileSizeText(1072693247, FileSizeStyle::Localized), "1023.0 MB");
}

TEST_F(FileSizeTextTest, OnlyLocalizedStyleFollowsTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FileSizeText(1536, FileSizeStyle::Localized), "1,5 KB");
    EXPECT_EQ(FileSizeText(1047551, FileSizeStyle::Localized), "1023,0 KB");
    EXPECT_EQ(FileSizeText(1536, FileSizeStyle::Plain), "1.5 KB");
    EXPECT_EQ(FileSizeText(1000, FileSizeStyle::Localized), "1000 bytes");
}

} // namespace

/*
 * Runs tables of status codes through the text and disk-file functions, once for each of two
 * profiles. The profile decides which codes mean embedded or have no disk file; codes 0, 1 and 2
 * read the same in both.
 */
#include "browser/core/PictureStatus.h"

#include <gtest/gtest.h>

namespace {

struct StatusCase {
    qint64 status;
    const char* text;
    qint64 hasDiskFile;
};

void expectStatuses(std::initializer_list<StatusCase> cases, const PictureStatusProfile& profile)
{
    for (const auto& c : cases) {
        EXPECT_EQ(PictureStatusText(c.status, profile), QString::fromUtf8(c.text)) << c.status;
        EXPECT_EQ(PictureStatusHasDiskFile(c.status, profile), c.hasDiskFile) << c.status;
    }
}

TEST(PictureStatus, ApplicationCodes)
{
    // Codes 4 and 5 share a text but differ in the disk-file result, so the text cannot stand in
    // for that check.
    expectStatuses(
        {
            { 0, "\u2714 OK", 1 },
            { 1, "\u2716 Missing", 1 },
            { 2, "\u2762 Modified", 1 },
            { 3, "\u2762 Embedded", 0 },
            { 4, "\u2762 OK", 0 },
            // Codes the host reports beyond these keep a disk file.
            { 5, "\u2762 OK", 1 },
            { 7, "\u2762 OK", 1 },
            { 20, "\u2762 OK", 1 },
            { -1, "\u2762 OK", 1 },
        },
        kApplicationStatusProfile);
}

TEST(PictureStatus, XTensionCodes)
{
    // Here 7 and 20 give what 3 and 4 give above, while 3 and 4 fall to the default.
    expectStatuses(
        {
            { 0, "\u2714 OK", 1 },
            { 1, "\u2716 Missing", 1 },
            { 2, "\u2762 Modified", 1 },
            { 7, "\u2762 Embedded", 0 },
            { 20, "\u2762 OK", 0 },
            { 3, "\u2762 OK", 1 },
            { 4, "\u2762 OK", 1 },
        },
        kXTensionStatusProfile);
}

} // namespace

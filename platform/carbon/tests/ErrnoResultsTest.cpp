/*
 * Checks the translation of errno values to File Manager codes. Expected results are literal
 * numbers, so a changed constant would show, and several errors share one code, as EACCES and
 * EPERM do.
 */
#include "platform/carbon/ErrnoResults.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(ErrnoResults, FileSystemErrorsKeepTheFileManagersCodes)
{
    const struct {
        int error;
        OSErr result;
    } cases[] = {
        { 0, 0 },
        { EEXIST, -48 },
        { ENOENT, -43 },
        { EACCES, -61 },
        { EPERM, -61 },
        { ENOSPC, -34 },
        { EDQUOT, -34 },
        { EROFS, -44 },
        { ENAMETOOLONG, -37 },
        { EILSEQ, -37 },
        { EIO, -36 },
        { EISDIR, -36 },
        { ENOTDIR, -36 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacResultFromErrno(c.error), c.result) << c.error;
}

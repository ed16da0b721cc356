#pragma once

#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/PictureStatus.h"
#include "browser/core/picinfo.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// A record as the scan leaves it: hasDiskFile follows the status under the profile.
inline picinfo makeRecord(qint64 pictureID, qint64 status = 0, bool selected = false,
    const QString& posixPath = {}, const PictureStatusProfile& profile = kApplicationStatusProfile)
{
    picinfo record;
    record.pictureID = pictureID;
    record.status = status;
    record.selected = selected;
    record.posixPath = posixPath;
    record.hasDiskFile = PictureStatusHasDiskFile(status, profile);
    return record;
}

// Every test starts and ends with the state of a freshly launched program.
class PictureListTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    // Allocates the lists for the records and puts them into the full and display lists.
    static void fillLists(const std::vector<picinfo>& records)
    {
        ASSERT_EQ(InitializePictureListsInMemory(qint64(records.size())), noErr);
        for (std::size_t i = 0; i < records.size(); ++i) {
            G_FULLPICLIST[i] = records[i];
            G_DISPLAYPICLIST[i] = records[i];
        }
        G_FULLPICCOUNT = qint64(records.size());
        G_DISPLAYPICCOUNT = qint64(records.size());
    }

private:
    static void resetAll() { ResetBrowserState(); }
};

} // namespace testsupport

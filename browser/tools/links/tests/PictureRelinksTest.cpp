// A relink counts only when the host reported no failure, by its answer or by the script's
// failure report during the request, and the picture read again links the new file and is not
// missing.
#include "browser/tools/links/PictureRelinks.h"

#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"

#include <gtest/gtest.h>

namespace {

struct HostBehaviour {
    const char* what;
    bool answer; // what the request answers
    bool reportsFailure; // the script reports a failure while the request runs
    bool linksNewFile; // the picture read again links the new file
    bool missing; // ... and is missing
    qint64 result;
};
void PrintTo(const HostBehaviour& b, std::ostream* os)
{
    *os << b.what;
}

class RelinkVerification : public ::testing::TestWithParam<HostBehaviour> {
protected:
    RelinkVerification()
    {
        ResetBrowserState();
        InitializePictureListsInMemory(1);
        picinfo record;
        record.pictureID = 7;
        record.name = "a.tif";
        record.posixPath = "/old/a.tif";
        record.status = gPictureStatusProfile.missing;
        record.hasDiskFile = 1;
        G_FULLPICLIST[0] = record;
        G_FULLPICCOUNT = 1;
        actions.window.traverseImages = [this](qint64 pictureID, qint64 transferType) {
            reads.push_back({ pictureID, transferType });
            picinfo& read = G_FULLPICLIST[0];
            if (GetParam().linksNewFile)
                read.posixPath = "/new/a.tif";
            read.status
                = GetParam().missing ? gPictureStatusProfile.missing : gPictureStatusProfile.ok;
        };
    }
    ~RelinkVerification() override { ResetBrowserState(); }

    BrowserActions actions;
    InstalledActionsScope installed { actions };
    std::vector<std::pair<qint64, qint64>> reads;
};

TEST_P(RelinkVerification, CountsOnlyWhatTheHostHolds)
{
    std::vector<QString> sent;
    LinkRequests host;
    host.relinkPicture = [&](qint64, const QString& newPath, bool) {
        sent.push_back(newPath);
        if (GetParam().reportsFailure)
            NoteRelinkingFailed();
        return GetParam().answer;
    };
    const PictureRelink relink = RelinkPicture(host, G_FULLPICLIST[0], "/new//a.tif", false);
    EXPECT_EQ(relink.result, GetParam().result);
    EXPECT_EQ(relink.pictureID, 7);
    EXPECT_EQ(sent, std::vector<QString> { "/new/a.tif" });
    // Read again whatever the host answered, so the list shows the picture as it is.
    EXPECT_EQ(reads, (std::vector<std::pair<qint64, qint64>> { { 7, 1 } }));

    // A failure reported during one relink is not carried into the next.
    if (GetParam().reportsFailure && GetParam().linksNewFile && !GetParam().missing) {
        host.relinkPicture = [](qint64, const QString&, bool) { return true; };
        EXPECT_EQ(RelinkPicture(host, G_FULLPICLIST[0], "/new/a.tif", false).result, kRelinkDone);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RelinkVerification,
    ::testing::Values(HostBehaviour { "taken", true, false, true, false, kRelinkDone },
        HostBehaviour { "refused", false, false, false, true, kRelinkNotTaken },
        HostBehaviour { "reported_failed", true, true, true, false, kRelinkNotTaken },
        HostBehaviour { "answered_but_old_file", true, false, false, false, kRelinkNotTaken },
        HostBehaviour { "answered_but_missing", true, false, true, true, kRelinkNotTaken }),
    [](const ::testing::TestParamInfo<HostBehaviour>& info) { return info.param.what; });

} // namespace

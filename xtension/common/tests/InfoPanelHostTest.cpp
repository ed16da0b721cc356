// The information panel's print setting and show in layout, asked of the hosted QuarkXPress.
#include "sim/quarkxpress/host/HostVocabulary.h"
#include "tests/support/Printers.h"
#include "xtension/common/XTDocumentScan.h"
#include "xtension/common/XTInfoPanelHost.h"
#include "xtension/common/tests/HostedXTension.h"
#include "xtension/common/tests/RecordingProgress.h"

#include <gtest/gtest.h>

namespace xtension::test {
namespace {

using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::test::callNames;

// The path is left empty in these arguments, so the box id alone says which picture is meant.
QVariantMap pictureArguments(qint64 box)
{
    return { { "indesignPath", QString() }, { "thePictureID", box } };
}

bool suppressed(const XTHost& host, boxid box)
{
    return host.boxRecord(box).value().flags & XT_BOXFLAG_SUPPRESS_PRINTOUT;
}

// The arguments of the logged calls of that operation.
QStringList argumentsOf(const HostedXTension& hosted, HostOp op)
{
    QStringList arguments;
    for (const sim::quarkxpress::CallRecord& record : hosted.host->callLog().records()) {
        if (record.op == op)
            arguments << record.arguments;
    }
    return arguments;
}

// Scans all boxes of the example before each test, since the panel host acts on listed pictures.
// The log is cleared afterwards, so that the calls of the scan are not taken for calls of the
// panel.
class XTensionInfoPanelHost : public ::testing::Test {
protected:
    XTensionInfoPanelHost()
    {
        RecordingProgress progress;
        XTDocumentScan(hosted.xtHost(), progress).TraverseImages(0, XTDocumentScan::kAllBoxes);
        hosted.host->callLog().clear();
    }

    // Declared before panelHost, which is built from its host interface and must not outlive it.
    HostedXTension hosted;
    XTInfoPanelHost panelHost { hosted.xtHost() };
};

// The rows run in order on the same open project, so each starts from what the previous one left.
// Box 101 is suppressed by the second row, stays so through the third and prints again after the
// fourth.
TEST_F(XTensionInfoPanelHost, PrintSettingWritesTheBoxRecordBack)
{
    const XTHost& host = hosted.xtHost();
    ASSERT_TRUE(suppressed(host, 111));
    const struct {
        qint64 box;
        int changeToPrint;
        bool suppressedAfter;
    } cases[] = {
        { 111, 1, false }, // a suppressed box prints
        { 101, 0, true },
        { 101, 0, true }, // already suppressed: written back unchanged
        { 101, 1, false },
    };
    for (const auto& c : cases) {
        hosted.host->callLog().clear();
        QVariantMap arguments = pictureArguments(c.box);
        arguments.insert("changeToPrint", c.changeToPrint);
        panelHost.setPicturePrintStatus(arguments);
        // The whole call list is compared, so the copied record must be disposed of after the
        // write, and the error reporter is called on success too.
        EXPECT_EQ(callNames(*hosted.host),
            (QStringList { "xtxtbox 3 copy box record", "xtxtbox 4 write box record",
                "xtxtbox 1 dispose box record", loggedName(HostOp::errorReport) }))
            << c.box;
        EXPECT_EQ(suppressed(host, boxid(c.box)), c.suppressedAfter) << c.box;
    }
}

TEST_F(XTensionInfoPanelHost, AFailedWriteGoesToTheHostsErrorReporter)
{
    // The fault refuses the write with -54 after the record has been copied, so the changed flag
    // exists in the copy but never reaches the box.
    hosted.host->faults().set(HostOp::boxRecordWrite, Fault::error(-54));
    QVariantMap arguments = pictureArguments(101);
    arguments.insert("changeToPrint", 0);
    panelHost.setPicturePrintStatus(arguments);
    const QStringList reported = argumentsOf(hosted, HostOp::errorReport);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.first().contains("-54")) << qPrintable(reported.first());
    // The fault is lifted before the box is read again; box 101 must still print, although
    // changeToPrint 0 asked for the opposite.
    hosted.host->faults().set(HostOp::boxRecordWrite, std::nullopt);
    EXPECT_FALSE(suppressed(hosted.xtHost(), 101));
}

TEST_F(XTensionInfoPanelHost, ShowInLayoutSwitchesToTheBoxsSpreadAndSelectsIt)
{
    const struct {
        qint64 box;
        const char* masterIndex;
    } cases[] = {
        { 107, "1" }, // on the first listed master spread (the third)
        { 114, "2" }, { 101, "0" }, // on a layout page
    };
    for (const auto& c : cases) {
        hosted.host->callLog().clear();
        panelHost.revealPictureInDocument(pictureArguments(c.box));
        const QStringList calls = callNames(*hosted.host);
        // Only the last three calls are pinned, with their order: the spread is shown first, then
        // the box, and the box is made current last. What the panel asks the host before that may
        // change freely.
        EXPECT_EQ(calls.mid(calls.size() - 3),
            (QStringList {
                "xtmaster 9 show master", "xtbox 47 show box", "xtbox 14 make box current" }));
        const QStringList shown = argumentsOf(hosted, HostOp::masterShow);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first(), c.masterIndex);
        EXPECT_EQ(hosted.xtHost().currentBox(), boxid(c.box));
    }
    // A picture no longer listed is not looked for.
    hosted.host->callLog().clear();
    // Box 999 is not in the example, so the scan cannot have listed it, and the request must end
    // before any host call.
    panelHost.revealPictureInDocument(pictureArguments(999));
    EXPECT_TRUE(callNames(*hosted.host).isEmpty());
}

} // namespace
} // namespace xtension::test

// The XTension's side of the host's operations: each reaches its group and slot with its
// arguments and turns the answer into a value; host strings are never read past their
// buffer; what the host hands out goes back.
#include "sim/quarkxpress/host/HostVocabulary.h"
#include "tests/support/Printers.h"
#include "xtension/common/tests/HostedXTension.h"

#include <gtest/gtest.h>

#include <functional>

namespace xtension::test {
namespace {

using sim::quarkxpress::CallRecord;
using sim::quarkxpress::Fault;
using sim::quarkxpress::HostOp;
using sim::quarkxpress::LiveHandles;

// Reads good strings first, one of them longer than the first buffer, then makes the host's
// conversion to UTF-16 answer with lengths or errors that must not be believed. Each bad answer
// has to come back as no value, with no handle left behind.
TEST(XTHost, HostStringsThatAreEmptyOrOverLongAreNoAnswer)
{
    HostedXTension hosted;
    const XTHost& host = hosted.xtHost();
    const XTDocID doc = host.currentDocID();
    auto& layers = hosted.current().layers;
    // The host numbers layers from one, so the entry at index 1 is the layer asked for as 2 below.
    layers[1].name = QString(1000, u'L'); // longer than the first buffer: asked twice
    EXPECT_EQ(host.layerName(doc, 1), QString("Default"));
    EXPECT_EQ(host.layerName(doc, 2), QString(1000, u'L'));
    // The temporary returned by makeString owns the host string until the end of the full
    // expression, so the handle from get() is still valid during the call.
    EXPECT_EQ(host.isEmptyString(host.makeString("").get()), true);
    EXPECT_EQ(host.isEmptyString(host.makeString("x").get()), false);

    // The lengths sit on both sides of the accepted range: zero, one past the largest buffer, the
    // largest 32-bit signed value and a negative. The last entry is an error code instead of a
    // length.
    const struct {
        const char* what;
        Fault fault;
    } faults[] = {
        { "empty", Fault::empty() },
        { "beyond the largest buffer", Fault::answer(kMaxHostStringLength + 1) },
        { "far beyond", Fault::answer(0x7FFFFFFF) },
        { "negative", Fault::answer(-1) },
        { "refused", Fault::error(-50) },
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        // Both requests below read their text through this one operation, so a single fault
        // reaches the two of them; setting it again replaces the case before.
        hosted.host->faults().set(HostOp::stringToUTF16, f.fault);
        // The answer must be nullopt, not an empty or shortened string, so that a caller can tell
        // a failed read from a name.
        EXPECT_EQ(host.layerName(doc, 1), std::nullopt);
        EXPECT_EQ(host.boxPageLabel(101), std::nullopt);
        // Checked within the loop, so that a string kept after a failed conversion is reported
        // under the case that caused it.
        EXPECT_EQ(hosted.host->handles().live(), LiveHandles {});
    }
}

// Asks for plain values first, then runs requests that change something and compares the host's
// log for each. Afterwards the host's own documents and counters are read, which shows that the
// calls had their effect and not only the right text.
TEST(XTHost, OperationsReachTheirSlots)
{
    HostedXTension hosted;
    const XTHost& host = hosted.xtHost();
    sim::quarkxpress::test::PreparedExample& example = hosted.example;
    const XTProjectRef project = host.currentProject();
    const XTDocID doc = host.currentDocID();
    EXPECT_EQ(host.projectName(project), QString("Catalogue.qxp"));
    EXPECT_EQ(host.projectLayoutCount(project), 2);
    // Layouts are indexed from zero: 1 is the second of the two counted above.
    const XTDocRef web = host.projectLayout(project, 1);
    EXPECT_EQ(host.layoutName(web), QString("Web"));
    const std::optional<DocumentUnits> units = host.units(host.docRef(doc));
    ASSERT_TRUE(units);
    EXPECT_EQ(units->horizontal, 1); // millimetres
    EXPECT_EQ(host.docIDOfRef(host.docRef(doc)), doc);
    EXPECT_EQ(host.boxDocument(101), doc);
    const XTViewRef view = host.docView(host.docRef(doc));
    // Looked up before the table, since the last case captures it. If the lookup gave nothing, -1
    // would be passed on and that case's expected log line, which names document 2, would not
    // match.
    const XTDocID webDoc = host.docIDOfRef(web).value_or(-1);

    // Each request with the calls the host logs for it.
    const struct {
        // Kept as a function so that the request runs inside the loop, after the log has been
        // cleared, and not while the table is built.
        std::function<XTError()> ask;
        // A line reads as group, slot, name, arguments and result: "xtbox 47 show box (102) -> 0"
        // is slot 47 of xtbox, called with 102 and answering 0. A request that needs several calls
        // lists them in order.
        QStringList logged;
    } cases[] = {
        { [&] { return host.showMaster(view, 1); }, { "xtmaster 9 show master (1) -> 0" } },
        { [&] { return host.makeBoxCurrent(101); }, { "xtbox 14 make box current (101) -> 0" } },
        { [&] { return host.showBox(102); }, { "xtbox 47 show box (102) -> 0" } },
        { [&] { return host.reportError(-43); },
            { loggedName(HostOp::errorReport) + " (-43) -> 0" } },
        { [&] { return host.reimportPicture(101, 0); }, { "xtpicture 4 re-import (101, 0) -> 0" } },
        { [&] { return host.fileBatchRenamed(); },
            { loggedName(HostOp::fileBatchRenamed) + " (0, 0) -> 0" } },
        { [&] { return host.setSystemFlag(false); }, { "xtsystem 4 set flag (0) -> 0" } },
        { [&] {
             // The change is applied to a copy of the box's record: the log must show the copy,
             // the write and then the disposal, for the record has to be given back once written.
             return host.changeBoxRecord(
                 101, [](xtboxrec& r) { r.flags |= XT_BOXFLAG_SUPPRESS_PRINTOUT; });
         },
            { "xtxtbox 3 copy box record (0, 101, 0) -> 0",
                "xtxtbox 4 write box record (101, 0, 0) -> 0",
                "xtxtbox 1 dispose box record (1) -> 0" } },
        { [&] { return host.relinkBox(104, example.picture("harbour.jpg")); },
            { "strings 17 from UTF-16 (\"" + example.picture("harbour.jpg") + "\", "
                    + QString::number(example.picture("harbour.jpg").size()) + ") -> 0",
                "strings 14 is empty (\"" + example.picture("harbour.jpg") + "\") -> 0",
                "xturi 1 from path (\"" + example.picture("harbour.jpg") + "\") -> 0",
                "xtfilter 36 relink box (104, \"" + example.picture("harbour.jpg")
                    + "\", null) -> 0",
                "xturi 2 release (\"" + example.picture("harbour.jpg") + "\") -> 0",
                "strings 3 release (\"" + example.picture("harbour.jpg") + "\") -> 0" } },
        { [&] { return host.makeDocCurrent(webDoc); }, { "xtgetsetdoc 2 make current (2) -> 0" } },
    };
    // The cases share one host and run in order. The one that switches to the web layout stands
    // last, so the requests before it are made with the first document current.
    for (const auto& c : cases) {
        // Also removes the calls made while the table was prepared, such as the unit and document
        // lookups.
        hosted.host->callLog().clear();
        EXPECT_EQ(c.ask(), XT_NOERR) << c.logged.join('\n').toStdString();
        QStringList logged;
        for (const CallRecord& record : hosted.host->callLog().records())
            logged << record.text();
        // Joined before comparing, so a call that is missing, extra or out of order fails, and the
        // message shows both sequences whole.
        EXPECT_EQ(logged.join('\n'), c.logged.join('\n'));
    }
    // Read straight from the host's documents, not through XTHost, so a mistake in reading cannot
    // hide one in writing.
    const sim::quarkxpress::Layout& print
        = hosted.host->documents().projects()[0].project.layouts[0];
    EXPECT_TRUE(print.findBox(101)->suppressPrint);
    EXPECT_EQ(print.findBox(104)->picture->path, example.picture("harbour.jpg"));
    // One case reports an error and one announces a batch rename, so a count of 1 means neither
    // was sent twice.
    EXPECT_EQ(hosted.host->errorReports().size(), 1);
    EXPECT_EQ(hosted.host->batchRenameNotifications(), 1);
    EXPECT_EQ(hosted.host->shownBox(), 102u);
    EXPECT_EQ(host.systemFlag(), false);
    EXPECT_EQ(host.currentDocID(), webDoc);
    EXPECT_EQ(hosted.host->handles().live(), LiveHandles {});

    // A refused file or URI is never released or used.
    EXPECT_FALSE(host.fileFromPath(QStringLiteral("relative/name.jpg")));
    // The refusal comes back as the host's error code, so a caller sees why the box was not
    // relinked.
    EXPECT_EQ(host.relinkBox(201, QStringLiteral("relative/name.jpg")), -50);
    EXPECT_EQ(hosted.host->handles().live(), LiveHandles {});
}

// Each operation is named once with its slot in either kit, and the kit under test picks which
// slot must appear in the log. A slot taken from the wrong kit would call some other operation.
TEST(XTHost, OperationsThatMovedBetweenTheKitsReachTheSlotsOfTheTestedOne)
{
    HostedXTension hosted;
    const XTHost& host = hosted.xtHost();
    const XTPictureRef picture = host.pictureOfBox(101);
    ASSERT_NE(picture, nullptr);
    // Owns the host's file for the rest of the test, because the file cases below borrow its
    // handle through get().
    const HostFile file = host.pictureFile(picture);
    ASSERT_TRUE(file);
    const QString harbour = hosted.example.picture("harbour.jpg");
    const bool version10 = testedXTension().hostKit == sim::quarkxpress::HostKit::quarkXPress10;
    // The operations at other slots in the version 10 kit, each asked once.
    const struct {
        // Names the operation whichever kit is used; the log's records carry it too, which lets
        // the loop pick out the right ones.
        HostOp op;
        int version7Slot;
        int version10Slot;
        // May cause other calls as well. The release case, for instance, only asks for a file and
        // drops the result, and it is that drop which releases it.
        std::function<void()> ask;
    } cases[] = {
        { HostOp::setupRegisterCallback, 1, 2,
            [&] { host.registerCallback(XT_CB_DEACTIVATE, &DeactivateCB); } },
        { HostOp::setupBindGroup, 3, 4,
            [&] {
                // Binds through the group table directly instead of through an XTHost operation,
                // so that the binding itself is logged for this case.
                MainXT::GetInstance()->host().groups().bindGroup(
                    xtkit::XTGroup::tableXT, 0x41545001);
            } },
        { HostOp::setupBaseCallbackCode, 4, 5,
            [&] { host.baseCallbackCodeOf(XT_TABLE_XTENSION); } },
        { HostOp::setupFunctionGroup, 5, 6, [&] { host.functionGroupOf(XT_TABLE_XTENSION); } },
        { HostOp::infoIsGroup, 3, 4, [&] { host.isGroup(101); } },
        { HostOp::infoIsMultipleSelection, 4, 5, [&] { host.isMultipleSelection(101); } },
        { HostOp::infoHasPicture, 6, 7, [&] { host.hasPicture(101); } },
        { HostOp::infoGroupParent, 11, 12, [&] { host.groupParent(101); } },
        { HostOp::errorReport, 9, 10, [&] { host.reportError(-43); } },
        { HostOp::pictureOfBox, 64, 65, [&] { host.pictureOfBox(102); } },
        { HostOp::pictureColorSpace, 77, 78, [&] { host.pictureColorSpace(picture); } },
        { HostOp::pictureFlag, 103, 104, [&] { host.pictureFlag(picture); } },
        { HostOp::pictureResolution, 105, 106, [&] { host.pictureResolution(picture); } },
        { HostOp::pictureFileType, 108, 109, [&] { host.pictureFileType(picture); } },
        { HostOp::pictureDate, 110, 111, [&] { host.pictureDate(picture); } },
        { HostOp::pictureFile, 111, 112, [&] { host.pictureFile(picture); } },
        { HostOp::pictureBounds, 122, 123, [&] { host.pictureBounds(picture); } },
        { HostOp::pictureSourceKind, 123, 124, [&] { host.pictureSourceKind(picture); } },
        { HostOp::pictureLinkStatus, 125, 126, [&] { host.pictureLinkStatus(picture); } },
        { HostOp::fileRelease, 13, 15, [&] { host.fileFromPath(harbour); } },
        { HostOp::fileSize, 24, 32, [&] { host.fileSize(file.get()); } },
        { HostOp::fileFromPath, 34, 42, [&] { host.fileFromPath(harbour); } },
        { HostOp::fileHFSPath, 38, 46, [&] { host.fileHFSPath(file.get()); } },
        { HostOp::fileUsable, 40, 48, [&] { host.fileUsable(file.get()); } },
        { HostOp::fileBatchRenamed, 69, 87, [&] { host.fileBatchRenamed(); } },
        { HostOp::menuNewID, 1, 3, [&] { host.newMenuID(); } },
        { HostOp::menuRegisterItem, 3, 48,
            [&] { host.registerMenuItem(kOrvellaXTensionID, 0, host.newMenuID().value_or(0)); } },
    };
    for (const auto& c : cases) {
        // For fileSize this gives "24" with the version 7 kit and "32" with version 10.
        const QString slot = QString::number(version10 ? c.version10Slot : c.version7Slot);
        SCOPED_TRACE(loggedName(c.op).toStdString());
        hosted.host->callLog().clear();
        c.ask();
        QStringList reached;
        for (const CallRecord& record : hosted.host->callLog().records()) {
            // The name has the form "xtbox 47 show box"; section 1 between the spaces is the slot,
            // here "47".
            if (record.op == c.op)
                reached << record.name.section(u' ', 1, 1);
        }
        // Compared with a list of one, so an operation that is never reached, or reached twice,
        // fails as well as one at the wrong slot.
        EXPECT_EQ(reached, QStringList { slot });
    }
}

} // namespace
} // namespace xtension::test

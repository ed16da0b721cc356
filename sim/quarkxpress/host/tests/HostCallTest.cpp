// How the host serves every operation: injected faults, the main-thread rule, handles and
// outputs it refuses, and strings never copied past the caller's buffer.
#include "sim/quarkxpress/host/tests/HostTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace sim::quarkxpress::test {
namespace {

using Client = LinkedClient;
using xtkit::XTOp;

// The number 12345 is put in beforehand, so getting it back means that the host wrote nothing. The
// error is optional for callers that only want the id.
XTDocID currentDoc(XTError* error = nullptr)
{
    XTDocID doc = 12345;
    const XTError answer = Client::call<XTOp::docCurrentID>(&doc);
    if (error)
        *error = answer;
    return doc;
}

TEST(HostCall, InjectedErrorsAndEmptyAnswers)
{
    ExampleHost example;
    HostFaults& faults = example.host->faults();
    // The true answer is kept, to show at the end that lifting the fault restores it.
    const XTDocID doc = currentDoc();

    faults.set(HostOp::docCurrentID, Fault::error(-2));
    XTError error = 0;
    EXPECT_EQ(currentDoc(&error), 12345); // outputs stay as they were
    EXPECT_EQ(error, -2);
    // An empty answer differs from an error: the call succeeds and the output is overwritten with
    // 0.
    faults.set(HostOp::docCurrentID, Fault::empty());
    EXPECT_EQ(currentDoc(&error), 0);
    EXPECT_EQ(error, XT_NOERR);
    faults.set(HostOp::docCurrentID, std::nullopt);
    EXPECT_EQ(currentDoc(), doc);

    // An empty string answers success; an empty relink succeeds and does nothing.
    XTPictureRef picture = nullptr;
    // The box leads to its picture and the picture to its file. Both handles are fetched before
    // any fault is set on the path, so they are real ones.
    Client::call<XTOp::pictureOfBox>(boxid(104), &picture);
    XTFileRef file = nullptr;
    Client::call<XTOp::pictureFile>(picture, &file);
    faults.set(HostOp::fileHFSPath, Fault::empty());
    QXStringRef path = nullptr;
    ASSERT_EQ(Client::call<XTOp::fileHFSPath>(file, &path), XT_NOERR);
    EXPECT_EQ(Client::take(path), QString(""));
    // A made-up number lands in the integer outputs only: nothing is copied.
    faults.set(HostOp::fileHFSPath, std::nullopt);
    ASSERT_EQ(Client::call<XTOp::fileHFSPath>(file, &path), XT_NOERR);
    // The host claims 70000 characters for a buffer of four. The length must come back as claimed
    // while the buffer keeps its first value.
    faults.set(HostOp::stringToUTF16, Fault::answer(70000));
    std::uint16_t buffer[4] = { 1, 2, 3, 4 };
    std::int32_t length = 0;
    EXPECT_EQ(Client::call<XTOp::stringToUTF16>(path, buffer, 4, &length), XT_NOERR);
    EXPECT_EQ(length, 70000);
    EXPECT_EQ(buffer[0], 1);
    faults.set(HostOp::stringToUTF16, std::nullopt);
    Client::call<XTOp::stringRelease>(path);
    Client::call<XTOp::fileRelease>(file);
    faults.set(HostOp::filterRelink, Fault::empty());
    EXPECT_EQ(Client::call<XTOp::filterRelink>(boxid(104), XTURIRef(nullptr), nullptr), XT_NOERR);
    EXPECT_EQ(example.current().findBox(104)->picture->path, example.example.picture("boats.jpg"));

    const QList<CallRecord> records = example.host->callLog().records();
    // The path above was read straight from the model, not through the kit, so the relink is still
    // the last call in the log, marked as injected.
    EXPECT_TRUE(records.last().injected);
    EXPECT_EQ(records.last().op, HostOp::filterRelink);
}

TEST(HostCall, RefusesOperationsOffTheMainThread)
{
    ExampleHost example;
    // Drops the calls made while the example was set up, so the log below covers only what
    // follows.
    example.host->callLog().clear();
    XTError answer = 0;
    XTError selected = 0;
    XTDocID doc = 12345;
    // The thread writes to the locals by reference, so it must be joined before they are read or
    // go out of scope.
    std::thread worker([&] {
        answer = Client::call<XTOp::docCurrentID>(&doc);
        selected = Client::call<XTOp::boxMakeCurrent>(boxid(101));
    });
    worker.join();
    EXPECT_EQ(answer, -4);
    EXPECT_EQ(selected, -4);
    EXPECT_EQ(doc, 12345);
    // The group 130 that the example starts with is still selected, so the refused call changed
    // nothing.
    EXPECT_EQ(example.current().selection, QList<BoxId> { 130 });
    // Refused calls are logged all the same, in the order they were made.
    const QList<CallRecord> off = example.host->callLog().offMainThread();
    ASSERT_EQ(off.size(), 2);
    EXPECT_EQ(off[0].name, "xtdoc 9 current document id");
    EXPECT_EQ(off[1].op, HostOp::boxMakeCurrent);
    // On the main thread the same call is served.
    EXPECT_EQ(Client::call<XTOp::boxMakeCurrent>(boxid(101)), XT_NOERR);
    EXPECT_EQ(example.host->callLog().offMainThread().size(), 2);
}

TEST(HostCall, RefusesUnknownHandlesMissingOutputsAndLateRegistrations)
{
    ExampleHost example;
    QXStringRef string = Client::string("x");
    EXPECT_EQ(Client::call<XTOp::stringRelease>(string), XT_NOERR);
    EXPECT_EQ(Client::call<XTOp::stringRelease>(string), -50);
    XTFileRef file = nullptr;
    QXStringRef path = Client::string("/tmp/x.png");
    Client::call<XTOp::fileFromPath>(path, &file);
    std::uint8_t empty = 0;
    // The file handle is alive but of the wrong kind. The host must check what a handle stands
    // for, not just whether it knows it.
    EXPECT_EQ(Client::call<XTOp::stringIsEmpty>(reinterpret_cast<QXStringRef>(file), &empty), -50);
    Client::call<XTOp::fileRelease>(file);
    Client::call<XTOp::stringRelease>(path);

    EXPECT_EQ(Client::call<XTOp::docCurrentID>(static_cast<XTDocID*>(nullptr)), -50);
    EXPECT_EQ(Client::call<XTOp::setupRegisterCallback>(
                  XT_CB_DEACTIVATE, [](void*) { return XT_NOERR; }, 1u, 200, 0),
        -7); // only while the XTension's set-up runs
    const xtfunctable* table = nullptr;
    EXPECT_EQ(Client::call<XTOp::setupBindGroup>(0x12345678u, &table), -50);
    std::int16_t menu = 0;
    // A menu id has to come from the host. It can be registered once: repeating it answers -7,
    // while an id the host did not give out, or an XTension id that is not the client's, answers
    // -50.
    Client::call<XTOp::menuNewID>(&menu);
    EXPECT_EQ(Client::call<XTOp::menuRegisterItem>(LinkedClient::kID, 0, 0, menu), XT_NOERR);
    EXPECT_EQ(Client::call<XTOp::menuRegisterItem>(LinkedClient::kID, 0, 0, menu), -7);
    EXPECT_EQ(Client::call<XTOp::menuRegisterItem>(LinkedClient::kID, 0, 0, std::int16_t(7)), -50);
    EXPECT_EQ(Client::call<XTOp::menuRegisterItem>(0x41414141u, 0, 0, menu), -50);
}

TEST(HostCall, StringsAreNeverCopiedPastTheBuffer)
{
    ExampleHost example;
    QXStringRef name = nullptr;
    XTProjectRef project = -1;
    Client::call<XTOp::projectCurrent>(&project);
    Client::call<XTOp::projectName>(project, &name);
    // The host is told of four places, though the buffer has six. The last two hold a marker that
    // must survive.
    std::uint16_t buffer[6] = { 0, 0, 0, 0, 0xBEEF, 0xBEEF };
    std::int32_t length = 0;
    ASSERT_EQ(Client::call<XTOp::stringToUTF16>(name, buffer, 4, &length), XT_NOERR);
    EXPECT_EQ(length, 13); // "Catalogue.qxp": the caller sees it did not fit
    // All four places hold text and no closing zero is written, so the length has to be given when
    // reading.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), 4), "Cata");
    EXPECT_EQ(buffer[4], 0xBEEF);
    // A missing buffer is refused when the caller says it has room for four.
    EXPECT_EQ(Client::call<XTOp::stringToUTF16>(name, nullptr, 4, &length), -50);
    Client::call<XTOp::stringRelease>(name);

    // A Pascal string starts with its length, so five letters take six bytes.
    const unsigned char source[] = { 5, 'h', 'e', 'l', 'l', 'o' };
    unsigned char destination[6] = { 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE };
    // One byte too few refuses the whole copy: not even the length byte is written.
    EXPECT_EQ(Client::call<XTOp::numstrCopyPascal>(source, destination, 5), -50);
    EXPECT_EQ(destination[0], 0xEE);
    EXPECT_EQ(Client::call<XTOp::numstrCopyPascal>(source, destination, 6), XT_NOERR);
    EXPECT_EQ(destination[5], 'o');
}

TEST(HostCall, EveryOperationOfTheKitHasAHostSlot)
{
    ExampleHost example;
    const xtkit::XTKitVersion& kit = xtkit::XTKit7();
    // Goes through the kit's own list of slots, so an operation added to the kit without a
    // function in the host fails here by name.
    for (const xtkit::XTSlotEntry& entry : kit.slotEntries) {
        EXPECT_NE(Client::groups().slot(entry.op), nullptr) << xtkit::operationName(entry.op);
    }
}

} // namespace
} // namespace sim::quarkxpress::test

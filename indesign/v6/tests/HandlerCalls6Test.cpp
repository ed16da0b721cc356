// What Orvella6ID's link and rename tools send the handlers of CalledMethods, seen by the
// test script in its place: each handler, its graphic id and flag, and the new path the
// handler fetches back through the class operations while it runs.
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "indesign/v6/ClassOperations6.h"
#include "indesign/v6/InDesign6Host.h"
#include "indesign/v6/RenameHost6.h"
#include "indesign/v6/tests/Orvella6Fixture.h"
#include "platform/osa/ASKInitialize.h"
#include "platform/osa/ClassRegistry.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <limits>

namespace e2e6 {
namespace {

// "<handler> <graphic id> <flag> <path fetched>"; the path is the one the tools' class
// operations answer while the handler runs.
class RecordedHandlers {
public:
    RecordedHandlers()
    {
        std::vector<osa::ClassOperation> handlers;
        const struct {
            const char* name;
            const char* pathClass; // where the handler fetches its path; none when empty
            const char* pathSelector;
        } known[] = {
            { "__relinkpicturewithnewpath", "RelinkAndUpdate", "GetRelinkOutletPath" },
            { "__relinkrenamedpicture", "RenameTable", "GetOutletPath" },
            { "__updateonepicture", "", "" },
            { "__embedonepicture", "", "" },
            { "__savefrontdocument", "", "" },
        };
        for (const auto& handler : known) {
            handlers.push_back({ QStringLiteral("ScriptUnderTest"),
                QString::fromLatin1(handler.name), [this, handler](const AEDescList& event) {
                    const AEDesc* parameters = event.at(0).field(FourCC("prms"));
                    const AEDesc* arguments
                        = parameters ? parameters->field(FourCC("----")) : nullptr;
                    QString call = QString::fromLatin1(handler.name);
                    for (const AEDesc& argument : arguments ? arguments->items() : AEDescList())
                        call += QStringLiteral(" %1").arg(argument.toInt32().value_or(-1));
                    if (*handler.pathClass) {
                        const osa::ClassMethod* fetch
                            = osa::FindClassMethod(QString::fromLatin1(handler.pathClass),
                                QString::fromLatin1(handler.pathSelector));
                        call += QStringLiteral(" ")
                            + (fetch ? (*fetch)({}).toText().value_or(QString()) : QString());
                    }
                    calls << call;
                    return AEDesc::boolean(true);
                } });
        }
        osa::ASKInitialize(handlers);
    }

    QStringList calls;
};

// The full list holding pictures with these ids.
void listPictures(std::initializer_list<qint64> ids)
{
    ASSERT_EQ(InitializePictureListsInMemory(qint64(ids.size())), noErr);
    std::size_t i = 0;
    for (qint64 id : ids) {
        G_FULLPICLIST[i].pictureID = id;
        G_DISPLAYPICLIST[i++].pictureID = id;
    }
    G_FULLPICCOUNT = G_DISPLAYPICCOUNT = qint64(ids.size());
}

TEST(HandlerCalls6, TheLinkRequestsNameTheGraphicTheFlagAndThePath)
{
    Orvella6Fixture f(kTestScript);
    RecordedHandlers handlers;
    const LinkRequests requests = InDesign6LinkRequests(f.channel);
    EXPECT_TRUE(requests.relinkPicture(241, "/Volumes/new/a.jpg", true));
    EXPECT_TRUE(requests.relinkPicture(245, "/Volumes/new/b.jpg", false));
    EXPECT_TRUE(requests.updatePicture(250));
    EXPECT_TRUE(requests.embedPicture(255));
    // An id that is no 32-bit integer would reach another graphic cut down: nothing is sent.
    const qint64 tooLarge = qint64(std::numeric_limits<std::int32_t>::max()) + 241;
    EXPECT_FALSE(requests.relinkPicture(tooLarge, "/Volumes/new/c.jpg", false));
    EXPECT_FALSE(requests.embedPicture(tooLarge));
    EXPECT_EQ(handlers.calls,
        (QStringList { "__relinkpicturewithnewpath 241 1 /Volumes/new/a.jpg",
            "__relinkpicturewithnewpath 245 0 /Volumes/new/b.jpg", "__updateonepicture 250 0",
            "__embedonepicture 255 0" }));
}

TEST(HandlerCalls6, TheRenameRelinksAndSavesOnlyWhileTheDocumentIsInFront)
{
    Orvella6Fixture f(kTestScript);
    RecordedHandlers handlers;
    listPictures({ 241, 245 });
    RenameHost6 host(f.glue, f.channel);
    const RenameDocument sample { f.indesign.bundlePath(), f.documents[0] };
    const RenameRelink relinks[] = { { 241, "/Volumes/new/a.jpg", false },
        { 245, "/Volumes/new/a.jpg", true }, { 999, "/Volumes/new/a.jpg", false } };
    EXPECT_TRUE(host.documentIsOpen(sample));
    EXPECT_EQ(host.relinkPictures(sample, relinks),
        (std::vector<std::optional<qint64>> { 241, 245, std::nullopt }));
    EXPECT_TRUE(host.saveDocument(sample));
    EXPECT_EQ(handlers.calls,
        (QStringList { "__relinkrenamedpicture 241 0 /Volumes/new/a.jpg",
            "__relinkrenamedpicture 245 1 /Volumes/new/a.jpg", "__savefrontdocument 0 0" }));

    // The other document in front: nothing goes to the handlers, which act on the front one.
    handlers.calls.clear();
    const RenameDocument other { f.indesign.bundlePath(), f.documents[1] };
    f.indesign.run([&](sim::indesign::Application& app) {
        ASSERT_TRUE(app.bringToFront(QFileInfo(other.documentPath).fileName()));
    });
    EXPECT_TRUE(host.documentIsOpen(other));
    EXPECT_FALSE(host.documentIsOpen(sample));
    EXPECT_EQ(host.relinkPictures(sample, relinks),
        (std::vector<std::optional<qint64>>(3, std::nullopt)));
    EXPECT_FALSE(host.saveDocument(sample));
    EXPECT_TRUE(handlers.calls.isEmpty()) << handlers.calls.join('\n').toStdString();
}

} // namespace
} // namespace e2e6

/*
 * Checks the stored form of a running application: what is written must read back equal, and an
 * entry with an implausible value must be refused whole, not repaired. sample() supplies the valid
 * entry from which the tests start, changing one thing at a time, so a refusal points at that
 * change. Identifiers, entry file names and the dictionary given to callers are checked as well.
 */
#include "platform/workspace/RunningApplication.h"

#include "platform/workspace/tests/WorkspaceTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using workspace::RunningApplication;

namespace {

// The stamps, 7 for launch and 9 for activation, differ so that mixing them up would show. Other
// tests rely on the values: 4242 and 7 make the file name 4242-7.entry, and the start time 987654
// is searched for in the written text.
RunningApplication sample()
{
    return { 4242, 987654, "com.adobe.InDesign", "/Applications/InDesign.app", "InDesign",
        "/run/user/1000/orvella-ae/4242.sock", 7, 9 };
}

} // namespace

TEST(RegistryEntry, RoundTripsThroughItsFile)
{
    const RunningApplication app = sample();
    EXPECT_EQ(workspace::parseEntry(workspace::serializeEntry(app)), app);

    // An empty socket path is valid and means there is none, whereas a relative one is refused
    // below.
    RunningApplication noSocket = app;
    noSocket.appleEventSocketPath.clear();
    EXPECT_EQ(workspace::parseEntry(workspace::serializeEntry(noSocket)), noSocket);
}

TEST(RegistryEntry, ImplausibleEntriesAreRefused)
{
    using Edit = std::function<void(QJsonObject&)>;
    // Each edit spoils one field. The pid 1e12 is a whole number but lies above 2147483647, the
    // largest a 32-bit pid_t holds. Removing pid or activated shows that these fields have no
    // default.
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        { "pid 0", [](QJsonObject& o) { o["pid"] = 0; } },
        { "negative pid", [](QJsonObject& o) { o["pid"] = -5; } },
        { "fractional pid", [](QJsonObject& o) { o["pid"] = 12.5; } },
        { "pid as text", [](QJsonObject& o) { o["pid"] = "4242"; } },
        { "pid beyond pid_t", [](QJsonObject& o) { o["pid"] = 1e12; } },
        { "no pid", [](QJsonObject& o) { o.remove("pid"); } },
        { "negative start time", [](QJsonObject& o) { o["processStartTime"] = -1; } },
        { "relative bundle path", [](QJsonObject& o) { o["bundlePath"] = "Applications/X.app"; } },
        { "bundle path with ..", [](QJsonObject& o) { o["bundlePath"] = "/a/../etc"; } },
        { "empty bundle path", [](QJsonObject& o) { o["bundlePath"] = ""; } },
        { "relative socket", [](QJsonObject& o) { o["appleEventSocketPath"] = "x.sock"; } },
        { "socket not text", [](QJsonObject& o) { o["appleEventSocketPath"] = true; } },
        { "one-label identifier", [](QJsonObject& o) { o["bundleIdentifier"] = "InDesign"; } },
        { "identifier with slash", [](QJsonObject& o) { o["bundleIdentifier"] = "com.a/b"; } },
        { "identifier with empty label", [](QJsonObject& o) { o["bundleIdentifier"] = "com..a"; } },
        { "empty name", [](QJsonObject& o) { o["name"] = ""; } },
        { "name with newline", [](QJsonObject& o) { o["name"] = "In\nDesign"; } },
        { "launch sequence 0", [](QJsonObject& o) { o["launched"] = 0; } },
        { "no activation stamp", [](QJsonObject& o) { o.remove("activated"); } },
    };
    const QJsonObject valid = QJsonDocument::fromJson(workspace::serializeEntry(sample())).object();
    // Were this object empty, every case below would be refused for the wrong reason and the test
    // would still pass.
    ASSERT_FALSE(valid.isEmpty());
    for (const auto& c : cases) {
        QJsonObject edited = valid;
        c.edit(edited);
        EXPECT_FALSE(workspace::parseEntry(QJsonDocument(edited).toJson())) << c.what;
    }

    // The last text begins with a zero byte, so its length of 10 is given; without it the array
    // would end up empty. Failures print as hex because the bytes are not readable text.
    for (const QByteArray& text : { QByteArray(), QByteArray("[]"), QByteArray("{\"pid\":"),
             QByteArray("\x00\xff garbage", 10) })
        EXPECT_FALSE(workspace::parseEntry(text)) << text.toHex().constData();

    QByteArray padded = workspace::serializeEntry(sample());
    // Spaces after the object are legal JSON, so the size limit is the one reason to refuse this
    // text.
    padded.append(QByteArray(workspace::kMaxEntryFileSize, ' '));
    EXPECT_FALSE(workspace::parseEntry(padded));
}

TEST(RegistryEntry, StartTimesAreReadExactlyOrNotAtAll)
{
    const QByteArray written = workspace::serializeEntry(sample());
    // Guards the replacement below: if the text were not found, nothing would be replaced and each
    // case would read 987654.
    ASSERT_TRUE(written.contains("\"processStartTime\":987654"));
    const auto withStartTime = [&](const char* text) {
        QByteArray edited = written;
        // Edits the text and not a QJsonObject, so the number reaches the parser exactly as
        // spelled in the case.
        return workspace::parseEntry(edited.replace(
            "\"processStartTime\":987654", "\"processStartTime\":" + QByteArray(text)));
    };
    // Read through a double, the first number would come back as 9007199254740992, one too low.
    // The second is the largest qint64; from 2^63 on a value does not fit, and the entry is
    // refused rather than the number clipped. 4.5e15 is accepted because it is whole in spite of
    // its exponent.
    const struct {
        const char* text;
        std::optional<qint64> read;
    } cases[] = {
        { "9007199254740993", qint64(9007199254740993) }, // 2^53 + 1, beyond a double
        { "9223372036854775807", std::numeric_limits<qint64>::max() },
        { "9223372036854775808", std::nullopt }, // 2^63
        { "18446744073709551616", std::nullopt },
        { "1e300", std::nullopt },
        { "4.5e15", qint64(4500000000000000) },
    };
    for (const auto& c : cases) {
        const std::optional<RunningApplication> app = withStartTime(c.text);
        // Stops on a mismatch, so the comparison below does not open an empty optional.
        ASSERT_EQ(app.has_value(), c.read.has_value()) << c.text;
        if (app) {
            EXPECT_EQ(app->processStartTime, *c.read) << c.text;
        }
    }
}

TEST(RegistryEntry, BundleIdentifiersMustLookReverseDNS)
{
    // Two labels of one letter are enough, and capitals, digits and hyphens are allowed.
    for (const char* good : { "com.adobe.InDesign", "org.example.my-app", "a.b", "com.Quark.X2" })
        EXPECT_TRUE(workspace::isPlausibleBundleIdentifier(good)) << good;
    for (const char* bad :
        { "", "InDesign", ".com.a", "com.a.", "com a.b", "com.a;rm", "com.é.a", "com/a.b" })
        EXPECT_FALSE(workspace::isPlausibleBundleIdentifier(bad)) << bad;
    // Well formed but 257 characters long, so length alone rules it out.
    EXPECT_FALSE(workspace::isPlausibleBundleIdentifier("a." + QString(255, 'b')));
}

TEST(RegistryEntry, FileNamesCarryPidAndLaunchSequence)
{
    EXPECT_EQ(workspace::entryFileName(sample()), "4242-7.entry");
    const auto key = workspace::parseEntryFileName("4242-7.entry");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->pid, 4242);
    EXPECT_EQ(key->launched, 7);
    // Refusing 12-07.entry leaves one spelling for each pair of numbers. 99999999999 does not fit
    // a pid, and sequence is the counter file that lies in the same folder.
    for (const char* other : { "4242-7.entry.Ab12Cd", "0-7.entry", "4242-0.entry", "-1-7.entry",
             "4242.entry", "sequence", "99999999999-1.entry", "12-07.entry" })
        EXPECT_FALSE(workspace::parseEntryFileName(other)) << other;
}

TEST(RegistryEntry, DictionaryCarriesWorkspaceAndProcessKeys)
{
    // Identifier, path and pid each appear under two keys with the same value, so callers may use
    // either set; a change to one has to reach the other.
    const QVariantMap d = workspace::applicationDictionary(sample());
    EXPECT_EQ(d["NSApplicationBundleIdentifier"].toString(), "com.adobe.InDesign");
    EXPECT_EQ(d["NSApplicationPath"].toString(), "/Applications/InDesign.app");
    EXPECT_EQ(d["NSApplicationName"].toString(), "InDesign");
    EXPECT_EQ(d["NSApplicationProcessIdentifier"].toLongLong(), 4242);
    EXPECT_EQ(d["CFBundleIdentifier"].toString(), "com.adobe.InDesign");
    EXPECT_EQ(d["BundlePath"].toString(), "/Applications/InDesign.app");
    EXPECT_EQ(d["pid"].toLongLong(), 4242);
}

/*
 * Tests the two pure functions behind the choice of an InDesign, with tables of inputs and
 * expected results: reading a release from a version text, and picking one path among those
 * running. Neither needs a running application.
 */
#include "indesign/v5/InDesign5Window.h"
#include "indesign/v5/InDesignCS5.h"

#include <gtest/gtest.h>

// Covers the gap between minor 0 and 5 under major 7, and texts too short to have a third
// character.
TEST(InDesignCS5Releases, TheFirstAndThirdCharactersNameTheRelease)
{
    // For major 8 the third character is not looked at, so "8.x" is still CS6.
    const struct {
        const char* version;
        qint64 release;
    } cases[] = {
        { "7.0.4", kInDesignCS5 }, { "7.5.3", kInDesignCS55 }, { "7.7", kInDesignCS55 },
        { "8.0.1", kInDesignCS6 }, { "8.x", kInDesignCS6 },
        { "7.a", kInDesignCS5 }, // a non-digit reads as 0
        { "7.1", 0 }, { "7.4.9", 0 }, { "7", 0 }, { "7.", 0 }, { "", 0 }, { "9.3.0", 0 },
        { "10.2.0", 0 }, // CC 2014: its first character is 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(InDesignCS5Release(QString::fromLatin1(c.version)), c.release) << c.version;
}

TEST(InDesignCS5Choice, OneRunningIsTakenSeveralByTheOneLastInFront)
{
    const QString cs5 = "/Applications/Adobe InDesign CS5.app";
    const QString cs55 = "/Applications/Adobe InDesign CS5.5.app";
    const QString cs6 = "/Applications/Adobe InDesign CS6.app";
    // The slots stand for CS5, CS5.5 and CS6 in that order. The CC path has no slot and appears
    // only as the one last in front.
    const QString cc = "/Applications/Adobe InDesign CC 2014.app";
    using Running = std::array<std::optional<QString>, 3>;
    const std::optional<QString> none;
    // With one running, lastUsed has no influence, even when it names another version; with
    // several, a lastUsed that matches none of them, or is absent, leaves nothing chosen.
    const struct {
        const char* what;
        Running running;
        std::optional<QString> lastUsed;
        std::optional<QString> chosen;
    } cases[] = {
        { "none", Running { none, none, none }, cs5, std::nullopt },
        { "only CS5.5, another in front", Running { none, cs55, none }, cc, cs55 },
        { "only CS6, none in front", Running { none, none, cs6 }, std::nullopt, cs6 },
        { "CS5 and CS6, CS5 in front", Running { cs5, none, cs6 }, cs5, cs5 },
        { "CS5 and CS6, CS6 in front", Running { cs5, none, cs6 }, cs6, cs6 },
        { "all three, CS5.5 in front", Running { cs5, cs55, cs6 }, cs55, cs55 },
        { "CS5 and CS6, another version in front", Running { cs5, none, cs6 }, cc, std::nullopt },
        { "CS5 and CS5.5, none in front", Running { cs5, cs55, none }, std::nullopt, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseInDesign(c.running, c.lastUsed), c.chosen) << c.what;
}

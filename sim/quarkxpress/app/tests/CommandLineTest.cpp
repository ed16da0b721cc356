/*
 * Checks both outcomes of parseCommandLine, which returns a variant: a CommandLine for arguments
 * it accepts and a QString for those it refuses. Two accepted lines are read field by field, and
 * then a table of wrong ones is only checked for the QString, not for its wording.
 */
#include "sim/quarkxpress/app/CommandLine.h"

#include <gtest/gtest.h>

namespace sim::quarkxpress {
namespace {

TEST(CommandLine, OptionsAndProjects)
{
    // Repeated --without values gather in a set and repeated --volume values in a list that keeps
    // their order. The bare -- ends the options, so --odd.qxp after it is a project.
    auto parsed = parseCommandLine({ "--language", "3", "--without", "layers", "--without",
        "colormanagement", "--call-log", "/tmp/log", "--driver-socket", "/run/d.sock", "--volume",
        "Test Disk:/tmp/disk", "--volume", "Net/Share:/srv/a:b", "a.qxp", "--", "--odd.qxp" });
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    const CommandLine& line = std::get<CommandLine>(parsed);
    EXPECT_EQ(line.options.language, 3);
    EXPECT_EQ(line.options.switchedOff,
        (QSet<OtherXTension> { OtherXTension::layers, OtherXTension::colorManagement }));
    EXPECT_EQ(line.options.callLogPath, "/tmp/log");
    EXPECT_EQ(line.driverSocket, "/run/d.sock");
    EXPECT_EQ(line.projects, (QStringList { "a.qxp", "--odd.qxp" }));
    EXPECT_EQ(line.carbonKit, std::nullopt);
    ASSERT_EQ(line.volumes.size(), 2u);
    EXPECT_EQ(line.volumes[0].name, "Test Disk");
    EXPECT_EQ(line.volumes[0].mountPoint, "/tmp/disk");
    // The value splits at its first colon, so a mount point may hold further ones.
    EXPECT_EQ(line.volumes[1].name, "Net/Share");
    EXPECT_EQ(line.volumes[1].mountPoint, "/srv/a:b");

    auto carbon = parseCommandLine({ "--kit", "4.01", "--without", "web" });
    ASSERT_TRUE(std::holds_alternative<CommandLine>(carbon));
    EXPECT_EQ(std::get<CommandLine>(carbon).carbonKit, HostKit::carbon401);
    EXPECT_EQ(std::get<CommandLine>(carbon).options.switchedOff,
        QSet<OtherXTension> { OtherXTension::web });

    // 40000 is a number but lies above 32767, the top of the std::int16_t that the language is
    // handed out in. The --volume values fail for having no colon, no name and a relative mount
    // point.
    const QStringList wrong[] = { { "--language", "x" }, { "--language", "40000" },
        { "--without", "fonts" }, { "--without" }, { "--driver-socket" }, { "--verbose" },
        { "--kit", "6" }, { "--kit", "2015" }, { "--kit" }, { "--volume" },
        { "--volume", "/tmp/disk" }, { "--volume", ":/tmp/disk" }, { "--volume", "Disk:tmp" } };
    for (const QStringList& arguments : wrong)
        EXPECT_TRUE(std::holds_alternative<QString>(parseCommandLine(arguments)))
            << arguments.join(' ').toStdString();
}

} // namespace
} // namespace sim::quarkxpress

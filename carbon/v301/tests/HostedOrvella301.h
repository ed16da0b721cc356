#pragma once

// Orvella301 linked into the test's process and activated by the simulated QuarkXPress of the
// 3.01 kit hosted there (or of another kit), with its resource bundle beside it.

#include "carbon/common/CarbonVersion.h"
#include "carbon/common/tests/HostedCarbon.h"

namespace carbon::test {

struct HostedOrvella301 {
    testsupport::FixtureTree xtensions;
    sim::quarkxpress::test::PreparedExample example;
    std::unique_ptr<QuarkXPressHost> host;
    XTensionRecord* xtension = nullptr;

    // A first start: no preference file unless `preferenceFile` is given, whose bytes the
    // file then holds.
    using Example = HostedOrvella5::Example;
    explicit HostedOrvella301(Example shown = Example::open,
        sim::quarkxpress::HostKit kit = sim::quarkxpress::HostKit::carbon301,
        QSet<sim::quarkxpress::OtherXTension> off = {},
        const std::optional<QByteArray>& preferenceFile = std::nullopt,
        const CarbonVersion* version = nullptr); // null: Orvella301's own
    ~HostedOrvella301();
    HostedOrvella301(const HostedOrvella301&) = delete;
    HostedOrvella301& operator=(const HostedOrvella301&) = delete;

    bool active() const { return xtension->state == XTensionRecord::State::active; }
};

// Where the 3.01 host keeps Orvella301's preference file.
QString Orvella301PreferenceFilePath();

} // namespace carbon::test

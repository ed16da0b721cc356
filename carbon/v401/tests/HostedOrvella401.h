#pragma once

// Orvella401 linked into the test's process and activated by the simulated QuarkXPress of the
// 4.01 kit hosted there (or of another kit), with its resource bundle beside it.

#include "carbon/common/tests/HostedCarbon.h"

namespace carbon::test {

struct HostedOrvella401 {
    testsupport::FixtureTree xtensions;
    sim::quarkxpress::test::PreparedExample example;
    std::unique_ptr<QuarkXPressHost> host;
    XTensionRecord* xtension = nullptr;

    // A first start: no preference file unless `preferenceFile` is given, whose bytes the
    // file then holds.
    using Example = HostedOrvella5::Example;
    explicit HostedOrvella401(Example shown = Example::open,
        sim::quarkxpress::HostKit kit = sim::quarkxpress::HostKit::carbon401,
        QSet<sim::quarkxpress::OtherXTension> off = {},
        const std::optional<QByteArray>& preferenceFile = std::nullopt);
    ~HostedOrvella401();
    HostedOrvella401(const HostedOrvella401&) = delete;
    HostedOrvella401& operator=(const HostedOrvella401&) = delete;

    bool active() const { return xtension->state == XTensionRecord::State::active; }
};

// Where the 4.01 host keeps Orvella401's preference file.
QString Orvella401PreferenceFilePath();

} // namespace carbon::test

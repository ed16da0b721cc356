#pragma once

// The XTension linked into the test's process and activated by the simulated QuarkXPress
// hosted there, as a loaded one would be.

#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "xtension/common/MainXT.h"
#include "xtension/v7/Orvella7XTension.h"

#include <memory>

namespace xtension::test {

using sim::quarkxpress::HostOptions;
using sim::quarkxpress::QuarkXPressHost;
using sim::quarkxpress::XTensionRecord;

// The XTension's stored preference dictionary while it lives; none stored afterwards.
class StoredPreferences {
public:
    explicit StoredPreferences(const QVariant& dictionary);
    ~StoredPreferences();
    StoredPreferences(const StoredPreferences&) = delete;
    StoredPreferences& operator=(const StoredPreferences&) = delete;
};

// Activates the linked XTension with the identity, which must outlive the host.
XTensionRecord& addLinkedXTension(
    QuarkXPressHost& host, const XTensionIdentity& identity = Orvella7Identity());

// A started host with the XTension set up and, unless asked otherwise, the example open.
struct HostedXTension {
    enum class Example { open, closed };

    sim::quarkxpress::test::PreparedExample example;
    std::unique_ptr<QuarkXPressHost> host;
    XTensionRecord* xtension = nullptr;

    explicit HostedXTension(Example opened = Example::open, HostOptions options = {});
    // The XTension's host interface.
    const XTHost& xtHost() const { return MainXT::GetInstance()->host(); }
    sim::quarkxpress::Layout& current() { return *host->documents().currentLayout(); }
};

} // namespace xtension::test

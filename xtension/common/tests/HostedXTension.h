#pragma once

// The XTension linked into the test's process and activated by the simulated QuarkXPress
// hosted there, as a loaded one would be. The tests run over one XTension in the host it is
// made for, as the program's parameter --xtension names it: Orvella7 (also without the
// parameter) in QuarkXPress 2015, Orvella6 in QuarkXPress 10.

#include "sim/quarkxpress/host/tests/HostTestSupport.h"
#include "xtension/common/MainXT.h"

#include <memory>

namespace xtension::test {

using sim::quarkxpress::HostOp;
using sim::quarkxpress::HostOptions;
using sim::quarkxpress::QuarkXPressHost;
using sim::quarkxpress::XTensionRecord;

struct TestedXTension {
    QString name; // "Orvella7"
    const XTensionIdentity& identity;
    sim::quarkxpress::HostKit hostKit;
    QString screenshotPrefix; // "xtension": its screenshots are "xtension-list.png" and so on
};

const TestedXTension& testedXTension();
// The options with the host of the tested XTension.
HostOptions testedHost(HostOptions options = {});
// What the tested XTension's host logs the operation as: "xtinfo 7 has picture".
QString loggedName(HostOp op);
// Where the screenshot of that name goes: build/screenshots/<prefix>-<what>.png.
QString screenshotPath(const QString& what);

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
    QuarkXPressHost& host, const XTensionIdentity& identity = testedXTension().identity);

// A started host of the tested XTension with it set up and, unless asked otherwise, the example
// open.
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

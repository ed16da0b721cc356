#pragma once

// What the host's tests share: a prepared copy of the example project, an XTension linked into
// the test through which a test asks the host's operations by name, and readers of the call
// log.

#include "platform/xtkit/XTBoundGroups.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"
#include "tests/support/FixtureTree.h"

#include <QEvent>
#include <QPointF>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace sim::quarkxpress::test {

// The example project laid out in a fixture folder (statuses as the manifest intends).
struct PreparedExample {
    testsupport::FixtureTree tree;
    QString project;
    PreparedExample();
    QString picture(const QString& name) const { return tree.path("work/pictures/" + name); }
};

// The test plug-ins of the build.
QString xtensionPath(const QString& fileName);

// A host string of the text made through the groups, and the text of one (released); nothing
// when the host refuses.
QXStringRef makeHostString(const xtkit::XTBoundGroups& groups, const QString& text);
std::optional<QString> takeHostString(const xtkit::XTBoundGroups& groups, QXStringRef string);

// Writes a resource bundle "<name>.bundle" into the folder: its Info.plist with the identifier
// and the files (by name) in Contents/Resources. Answers the bundle's path.
QString writeResourceBundle(const QString& folder, const QString& name, const QString& identifier,
    const std::map<QString, QByteArray>& files);

// A left-button mouse event at a point of a dialog item: the press, a move while it is held or
// the release.
void sendMouse(QWidget* item, QEvent::Type type, QPointF at);

// An XTension linked into the test ("CLNT"): it activates and sets up as a loaded one would,
// binding every group of the kit and those of the other XTensions that are loaded.
class LinkedClient {
public:
    static constexpr XTensionID kID = 'C' | ('L' << 8) | ('N' << 16) | ('T' << 24);

    // Adds the client to the host; a started host sets it up at once.
    static XTensionRecord& addTo(QuarkXPressHost& host);
    static xtkit::XTBoundGroups& groups();

    template <xtkit::XTOp op, class... Args> static XTError call(Args&&... args)
    {
        return groups().call<op>(std::forward<Args>(args)...);
    }

    static QXStringRef string(const QString& text);
    // The text of a host string, which is released; nothing when the host refuses it.
    static std::optional<QString> take(QXStringRef string);
    // Relinks the box's picture to the file at an absolute path, through a URI.
    static XTError relink(boxid box, const QString& path);
};

// An XTension of a Carbon-era kit linked into the test ("CRBN"): it activates with the kit's
// words and the Carbon record, asks the hook record for one callback code per dialog
// procedure the test gives, binds every group of the kit and registers the procedures under
// their codes at set-up.
class LinkedCarbonClient {
public:
    static constexpr XTensionID kID = 'C' | ('R' << 8) | ('B' << 16) | ('N' << 24);

    // Procedures get codes of the client's own; callbacks are registered under host codes.
    static XTensionRecord& addTo(QuarkXPressHost& host, const xtkit::XTKitVersion& kit,
        std::vector<XTCallbackProc> procedures = {},
        std::vector<std::pair<std::int32_t, XTCallbackProc>> callbacks = {});
    static xtkit::XTBoundGroups& groups();
    // The procedures' codes, in the order given.
    static const std::vector<std::int32_t>& codes();

    template <xtkit::XTOp op, class... Args> static XTError call(Args&&... args)
    {
        return groups().call<op>(std::forward<Args>(args)...);
    }
    static QXStringRef string(const QString& text) { return makeHostString(groups(), text); }
    static std::optional<QString> take(QXStringRef string)
    {
        return takeHostString(groups(), string);
    }
};

// A started host with the client and the example open.
struct ExampleHost {
    PreparedExample example;
    std::unique_ptr<QuarkXPressHost> host;
    explicit ExampleHost(HostOptions options = {});
    Layout& current() { return *host->documents().currentLayout(); }
};

// The names of the logged calls from the first one named `from` on (all when empty).
QStringList callNames(const QuarkXPressHost& host, const QString& from = {});

// The call log a host program writes (--call-log); empty when it cannot be read.
QString readCallLogFile(const QString& path);
// Waits up to 30 s until the call log holds the text.
bool waitForCallLogText(const QString& path, const QString& text);

} // namespace sim::quarkxpress::test

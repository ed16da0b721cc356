/*
 * Builds the window the script tests run on and gives them ways to act on it and look at it. Each
 * call parses the same JSON description into a new model, so no test sees another's changes.
 * Scripts go straight to the runner, and their effects are read back through typed references or
 * as one snapshot text. The references point into the model passed in, which must outlive them.
 */
#include "platform/osa/tests/ScriptFixture.h"

#include "platform/osa/ScriptRunner.h"
#include "platform/osa/WindowDescription.h"
#include "tests/support/WindowSnapshot.h"

#include <QStringList>

#include <stdexcept>

namespace osatest {
namespace {

// Tests rely on these values: button "t" is 20 wide, pop-up "p" has three items, and the table
// starts without rows. The name "f" is used in the window and again in box "B", so the enclosing
// tell decides which one a script reaches.
constexpr const char* kDescription = R"({
  "window": "W", "title": "Test", "size": [400, 320],
  "views": [
    {"kind": "text field", "name": "f", "frame": [10, 10, 100, 20], "editable": true},
    {"kind": "button", "name": "b", "frame": [10, 40, 80, 24], "title": "Go"},
    {"kind": "button", "name": "c", "frame": [10, 70, 80, 24], "title": "Check", "check box": true},
    {"kind": "button", "name": "t", "frame": [300, 10, 20, 20], "visible": false},
    {"kind": "popup button", "name": "p", "frame": [120, 10, 100, 24],
     "items": ["One", "Two", "Three"]},
    {"kind": "popup button", "name": "d", "frame": [120, 40, 100, 24], "pulls down": true,
     "items": ["Act", "Do", "-", "Other"]},
    {"kind": "progress indicator", "name": "g", "frame": [10, 100, 200, 16]},
    {"kind": "progress indicator", "name": "s", "frame": [220, 100, 16, 16], "indeterminate": true},
    {"kind": "image view", "name": "i", "frame": [250, 40, 64, 64]},
    {"kind": "box", "name": "B", "frame": [10, 130, 380, 180], "title": "Box", "views": [
      {"kind": "text field", "name": "f", "frame": [10, 20, 100, 20]},
      {"kind": "scroll view", "name": "L", "frame": [10, 50, 360, 120],
       "table": {"name": "L", "multiple selection": true,
                 "columns": [{"name": "a", "title": "A"}, {"name": "b", "title": "B"}]}}
    ]}
  ]
})";

} // namespace

std::unique_ptr<osa::WindowModel> makeWindows()
{
    QString error;
    auto window = osa::ReadWindowDescription(QByteArray(kDescription), error);
    // Thrown rather than returned as null, because tests dereference the result at once; the
    // exception also carries the reader's message.
    if (!window)
        throw std::runtime_error(error.toStdString());
    auto windows = std::make_unique<osa::WindowModel>();
    windows->add(std::move(window));
    return windows;
}

osa::ScriptError run(osa::WindowModel& windows, const QString& script)
{
    return osa::RunScriptText(script, windows);
}

QString quoted(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            escaped += QStringLiteral("\\\"");
            break;
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Goes down from box to scroll view to table, the last two both named "L". The casts and pointers
// are not checked at run time, so the window must have the layout made by makeWindows().
osa::TableView& table(osa::WindowModel& windows)
{
    return static_cast<osa::TableView&>(*view<osa::Box>(windows, QStringLiteral("B"))
                                             .child(QStringLiteral("L"))
                                             ->child(QStringLiteral("L")));
}

QString snapshot(osa::WindowModel& windows)
{
    return testsupport::WindowSnapshot(windows);
}

} // namespace osatest

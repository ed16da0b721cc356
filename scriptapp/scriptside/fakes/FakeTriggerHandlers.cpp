/*
 * Records the values a trigger offers at the moment it fires. The constructor hooks the bounds
 * change of each button in kTriggers; a change leads to fired, which matches the button's name to
 * a trigger, reads that trigger's values through the bridge and stores them before the test's work
 * runs. The callbacks hold this object and the destructor reaches the buttons through the window,
 * so the window must outlive it.
 */
#include "scriptapp/scriptside/fakes/FakeTriggerHandlers.h"

#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/window/Triggers.h"

#include <QStringList>

namespace scriptapp::scriptside {
namespace {

// The values each trigger's handler reads: the picture's master-page flag and keys, and the
// relink target or the full-list row.
std::vector<SInt32> inputsOf(Trigger trigger)
{
    switch (trigger) {
    case Trigger::Relink:
        return { 500, 501, 502, 503 };
    case Trigger::ReloadPic:
        return { 500, 501, 502, 504 };
    case Trigger::ForceListUpdate:
        return {};
    default:
        return { 500, 501, 502 };
    }
}

QVariant read(SInt32 id)
{
    // The bridge has one getter per type: 500 is read as a flag, 503 as text and the others as
    // integers.
    if (id == 500)
        return ASKAOrvella::GetBoolValueFromCGlobal(id);
    if (id == 503)
        return ASKAOrvella::GetStringValueFromCGlobal(id);
    return ASKAOrvella::GetIntValueFromCGlobal(id);
}

QString selectionText(osa::Window& main)
{
    const QString list = QStringLiteral("imainwap_list");
    auto* table = static_cast<osa::TableView*>(main.child(list)->child(list));
    QStringList rows;
    // The table counts rows from 0, so selected rows 2, 3 and 8 come out as "3,4,9".
    for (const int row : table->selection())
        rows.append(QString::number(row + 1));
    return rows.join(QLatin1Char(','));
}

constexpr Trigger kTriggers[] = { Trigger::Relink, Trigger::ReloadPic, Trigger::ReimportPic,
    Trigger::EmbedPic, Trigger::ForceListUpdate, Trigger::Print, Trigger::Suppress };

} // namespace

FakeTriggerHandlers::FakeTriggerHandlers(osa::Window& main)
    : main_(main)
{
    for (const Trigger trigger : kTriggers) {
        main_.child(TriggerButtonName(trigger))->handlers().boundsChanged
            = [this](osa::View& button) { fired(button); };
    }
}

FakeTriggerHandlers::~FakeTriggerHandlers()
{
    for (const Trigger trigger : kTriggers)
        main_.child(TriggerButtonName(trigger))->handlers().boundsChanged = nullptr;
}

void FakeTriggerHandlers::fired(osa::View& button)
{
    TriggerFiring firing;
    firing.button = button.name();
    firing.width = button.bounds().width();
    for (const Trigger trigger : kTriggers) {
        if (TriggerButtonName(trigger) != button.name())
            continue;
        for (const SInt32 id : inputsOf(trigger))
            firing.values.emplace_back(id, read(id));
        if (trigger == Trigger::ForceListUpdate)
            firing.selection = selectionText(main_);
    }
    // Stored before work runs, so work finds the current firing last in firings.
    firings.push_back(firing);
    if (work)
        work(firings.back());
}

} // namespace scriptapp::scriptside

#include "platform/osa/OSAComponent.h"

#include "platform/carbon/MacRoman.h"
#include "platform/osa/ScriptForms.h"
#include "platform/osa/ScriptRunner.h"
#include "platform/osa/WindowModel.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

struct ComponentRecord {
    // Shared, so that a script disposed of while it runs (by a handler it caused) runs on.
    // A component keeps a script or two, opened and closed around each: a short list to search
    // costs less than a hash table's allocations.
    using Kept = std::pair<OSAID, std::shared_ptr<const osa::script::CompiledScript>>;
    std::vector<Kept> scripts;
    OSAID nextID = 1;

    std::vector<Kept>::iterator find(OSAID id)
    {
        return std::find_if(
            scripts.begin(), scripts.end(), [id](const Kept& kept) { return kept.first == id; });
    }
};

namespace osa {
namespace {

WindowModel* gApplicationWindows = nullptr;

} // namespace

void SetApplicationWindows(WindowModel* windows)
{
    gApplicationWindows = windows;
}

WindowModel& ApplicationWindows()
{
    static WindowModel none;
    return gApplicationWindows ? *gApplicationWindows : none;
}

} // namespace osa

namespace {

std::optional<QString> sourceText(const AEDesc& source)
{
    if (source.type() == typeChar) {
        const auto* bytes = std::get_if<QByteArray>(&source.value());
        if (!bytes)
            return std::nullopt;
        return MacRomanToQString(std::string_view(bytes->constData(), std::size_t(bytes->size())));
    }
    if (source.type() == typeUTF8Text)
        return source.toText();
    return std::nullopt;
}

// A window's routines send a few texts over and over (one for each new table row), so the
// scripts of the latest texts are kept, the most recently used first. Compiling depends on the
// text alone.
std::shared_ptr<const osa::script::CompiledScript> compiled(
    const QString& text, osa::ScriptError& error)
{
    using Recent = std::pair<QString, std::shared_ptr<const osa::script::CompiledScript>>;
    thread_local std::vector<Recent> recent;
    constexpr std::size_t kept = 8;
    const auto found = std::find_if(
        recent.begin(), recent.end(), [&](const Recent& entry) { return entry.first == text; });
    if (found != recent.end()) {
        std::rotate(recent.begin(), found, found + 1);
        return recent.front().second;
    }
    auto script = std::make_shared<osa::script::CompiledScript>();
    if (!osa::script::CompileSharingForms(text, *script, error))
        return nullptr;
    if (recent.size() == kept)
        recent.pop_back();
    recent.emplace(recent.begin(), text, script);
    return script;
}

} // namespace

ComponentInstance OpenDefaultComponent(OSType componentType, OSType componentSubType)
{
    if (componentType != kOSAComponentType || componentSubType != kAppleScriptSubtype)
        return nullptr;
    return new ComponentRecord;
}

OSErr CloseComponent(ComponentInstance component)
{
    if (!component)
        return paramErr;
    delete component;
    return noErr;
}

OSAError OSACompile(ComponentInstance component, const AEDesc& sourceData, SInt32, OSAID* scriptID)
{
    if (!component || !scriptID)
        return paramErr;
    const auto text = sourceText(sourceData);
    if (!text)
        return errAECoercionFail;
    osa::ScriptError error;
    auto script = compiled(*text, error);
    if (!script)
        return error.number;
    const OSAID id = component->nextID++;
    component->scripts.emplace_back(id, std::move(script));
    *scriptID = id;
    return noErr;
}

OSAError OSAExecute(ComponentInstance component, OSAID compiledScriptID, OSAID, SInt32,
    OSAID* resultingScriptValueID)
{
    if (!component)
        return paramErr;
    const auto found = component->find(compiledScriptID);
    if (found == component->scripts.end())
        return errOSAInvalidID;
    const std::shared_ptr<const osa::script::CompiledScript> script = found->second;
    if (resultingScriptValueID)
        *resultingScriptValueID = kOSANullScript;
    return osa::RunScript(*script, osa::ApplicationWindows()).number;
}

OSAError OSADispose(ComponentInstance component, OSAID scriptID)
{
    if (!component)
        return paramErr;
    if (scriptID == kOSANullScript)
        return noErr;
    const auto found = component->find(scriptID);
    if (found == component->scripts.end())
        return errOSAInvalidID;
    component->scripts.erase(found);
    return noErr;
}

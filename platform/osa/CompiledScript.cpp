/*
 * Loads compiled scripts as shared objects, runs events in them and keeps their results until
 * disposal. OSALoadFile gives a script an id, OSAExecuteEvent runs it and files the result under a
 * new id, OSACoerceToDesc reads that result, and OSADispose ends either. Scripts and results sit
 * in one store behind a mutex, which is not held while script code runs. Failures to load or
 * execute are also kept per thread for OSAScriptError.
 */
#include "platform/osa/CompiledScript.h"

#include "platform/appleevents/AEErrors.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace osa {
namespace {

// An opened script file; closed when the last user lets go, so a script disposed of while one
// of its events still executes stays mapped until that event is done.
class ScriptLibrary {
public:
    ScriptLibrary(void* handle, OSAScriptEntry entry)
        : handle_(handle)
        , entry_(entry)
    {
    }
    ~ScriptLibrary() { dlclose(handle_); }
    ScriptLibrary(const ScriptLibrary&) = delete;
    ScriptLibrary& operator=(const ScriptLibrary&) = delete;

    OSAScriptEntry entry() const { return entry_; }

private:
    void* handle_;
    OSAScriptEntry entry_;
};

// Both maps draw ids from one counter, so an id names either a script or a result, never both, and
// OSADispose needs no hint which it is.
struct Store {
    std::mutex mutex;
    OSAID lastID = kOSANullScript;
    std::unordered_map<OSAID, std::shared_ptr<ScriptLibrary>> scripts;
    std::unordered_map<OSAID, AEDesc> values;

    // Call with the mutex held. Passes over the null id and ids still in use, so a live id is
    // never given out twice.
    OSAID nextID()
    {
        do
            ++lastID;
        while (lastID == kOSANullScript || scripts.contains(lastID) || values.contains(lastID));
        return lastID;
    }
};

Store& store()
{
    static Store instance;
    return instance;
}

struct LastError {
    OSAError number = noErr;
    QString message;
};
// One per thread, so a failure on another thread cannot replace the error a caller is about to
// read. Success does not reset it: read it after a failure.
thread_local LastError lastError;

// Keeps the error for OSAScriptError and hands the number back, so callers can return it in the
// same statement.
OSAError failed(OSAError number, QString message)
{
    lastError = { number, std::move(message) };
    return number;
}

} // namespace

OSAError OSALoadFile(const QString& scriptFile, std::int32_t, OSAID* resultingScriptID)
{
    if (!resultingScriptID)
        return paramErr;
    *resultingScriptID = kOSANullScript;
    const QFileInfo file(scriptFile);
    if (!file.isFile())
        return failed(fnfErr, QStringLiteral("There is no script file at %1.").arg(scriptFile));
    // Opened anew: a script changed on disk is the changed script at its next load.
    void* handle
        = dlopen(QFile::encodeName(file.absoluteFilePath()).constData(), RTLD_NOW | RTLD_LOCAL);
    // dlerror describes the latest failure of the dl functions, so it is read before any other of
    // them is called.
    if (!handle)
        return failed(errOSABadStorageType, QString::fromLocal8Bit(dlerror()));
    const auto entry = reinterpret_cast<OSAScriptEntry>(dlsym(handle, kOSAScriptEntryName));
    if (!entry) {
        // No ScriptLibrary owns the handle yet, so it is closed by hand; from the next step on,
        // the destructor does it.
        dlclose(handle);
        return failed(errOSABadStorageType,
            QStringLiteral("%1 is not a compiled script.").arg(file.fileName()));
    }
    auto library = std::make_shared<ScriptLibrary>(handle, entry);
    Store& scripts = store();
    // Locked only now: dlopen runs the file's own initialisers, which must not find the store
    // locked.
    const std::lock_guard lock(scripts.mutex);
    *resultingScriptID = scripts.nextID();
    scripts.scripts.emplace(*resultingScriptID, std::move(library));
    return noErr;
}

OSAError OSAExecuteEvent(
    const AppleEvent& event, OSAID contextID, std::int32_t, OSAID* resultingScriptValueID)
{
    if (!resultingScriptValueID)
        return paramErr;
    *resultingScriptValueID = kOSANullScript;
    std::shared_ptr<ScriptLibrary> library;
    {
        Store& scripts = store();
        const std::lock_guard lock(scripts.mutex);
        const auto found = scripts.scripts.find(contextID);
        if (found == scripts.scripts.end())
            return failed(
                errOSAInvalidID, QStringLiteral("No script has the id %1.").arg(contextID));
        // This share keeps the code mapped while the event runs, even if the script is disposed of
        // meanwhile.
        library = found->second;
    }
    // Unlocked: the script may call back into code that loads or runs scripts.
    AEDesc result;
    QString message;
    const OSErr error = library->entry()(event, result, message);
    // The caller gets the general code and the details wait in OSAScriptError. An entry returning
    // -50 with no message leaves -50 and "The script failed (-50)." there, while this returns
    // -1753.
    if (error != noErr) {
        failed(error,
            message.isEmpty() ? QStringLiteral("The script failed (%1).").arg(error) : message);
        return errOSAScriptError;
    }
    Store& scripts = store();
    const std::lock_guard lock(scripts.mutex);
    *resultingScriptValueID = scripts.nextID();
    scripts.values.emplace(*resultingScriptValueID, std::move(result));
    return noErr;
}

OSAError OSACoerceToDesc(OSAID scriptValueID, DescType desiredType, std::int32_t, AEDesc* result)
{
    if (!result)
        return paramErr;
    Store& scripts = store();
    const std::lock_guard lock(scripts.mutex);
    const auto found = scripts.values.find(scriptValueID);
    if (found == scripts.values.end())
        return errOSAInvalidID;
    // The stored value stays under its id, so it can be asked for again as another type. A failure
    // here returns its code without touching the kept error.
    std::optional<AEDesc> coerced = found->second.coerce(desiredType);
    if (!coerced)
        return errAECoercionFail;
    *result = std::move(*coerced);
    return noErr;
}

OSAError OSAScriptError(FourCharCode selector, AEDesc* resultingErrorDescription)
{
    if (!resultingErrorDescription)
        return paramErr;
    if (selector == kOSAErrorNumber)
        *resultingErrorDescription = AEDesc::int32(lastError.number);
    else if (selector == kOSAErrorMessage)
        *resultingErrorDescription = AEDesc::text(lastError.message);
    else
        return errOSABadSelector;
    return noErr;
}

OSAError OSADispose(OSAID scriptID)
{
    std::shared_ptr<ScriptLibrary> library; // closed outside the lock
    Store& scripts = store();
    const std::lock_guard lock(scripts.mutex);
    if (const auto found = scripts.scripts.find(scriptID); found != scripts.scripts.end()) {
        // Moved out so that erasing drops an empty pointer. Locals are destroyed in reverse order,
        // so the lock is released before the library goes and a dlclose, with the finalisers it
        // may run, happens unlocked.
        library = std::move(found->second);
        scripts.scripts.erase(found);
        return noErr;
    }
    return scripts.values.erase(scriptID) ? OSAError(noErr) : OSAError(errOSAInvalidID);
}

} // namespace osa

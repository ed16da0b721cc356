#pragma once

// Callbacks registered by an object: the host calls the selector (a member function) of the
// target with the callback record. The menu objects of XTensions register their add-menu and
// update-menu callbacks this way. One registration per owner, callback code and selector: a
// second object of the same class registering the same selector for the same code is
// refused, so its callbacks can never run twice. Main thread only.

#include "platform/xtkit/xtkit.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>

namespace xtkit {

class QXPXTCallbackRegistration;

class QXPXTCallback {
public:
    static QXPXTCallback& sharedInstance();

    // Nothing when refused: no host, the host refused, or the selector is registered already.
    template <class T>
    QXPXTCallbackRegistration* registerCallback(XTensionID owner, std::int32_t cbCode,
        std::uint32_t flags, std::int32_t priority, T* target,
        XTError (T::*selector)(void* cbparam))
    {
        std::string selectorKey = typeid(T).name();
        selectorKey.append(reinterpret_cast<const char*>(&selector), sizeof selector);
        return add(owner, cbCode, flags, priority, std::move(selectorKey),
            [target, selector](void* cbparam) { return (target->*selector)(cbparam); });
    }

    // Unregisters and frees the registration; an unknown one (or nullptr) is left alone.
    void unRegisterCallback(QXPXTCallbackRegistration* registration);

    // The host installs its side when it starts and removes it (nullptr) when it quits, after
    // the deactivate callbacks and before the XTensions are unloaded; the registrations made
    // with the previous host are dropped.
    static void setHostService(const xtcallbackservice* service);

private:
    QXPXTCallback() = default;

    QXPXTCallbackRegistration* add(XTensionID owner, std::int32_t cbCode, std::uint32_t flags,
        std::int32_t priority, std::string selectorKey, std::function<XTError(void*)> handler);
    static XTError dispatch(void* cbparam, void* context);

    const xtcallbackservice* service_ = nullptr;
    std::list<std::unique_ptr<QXPXTCallbackRegistration>> registrations_;
};

} // namespace xtkit

/*
 * Connects member functions of XTension objects to the host's callback service. The host gets one
 * static function, dispatch, with the registration's address as context; dispatch looks that
 * address up in the singleton's list and calls the stored handler. An address no longer in the
 * list is answered with XT_ERR_NOT_BOUND and not dereferenced.
 */
#include "platform/xtkit/QXPXTCallback.h"

#include <algorithm>

namespace xtkit {

class QXPXTCallbackRegistration {
public:
    XTensionID owner = 0;
    std::int32_t cbCode = 0;
    std::string selectorKey;
    std::function<XTError(void*)> handler;
    // Filled in by the host on registering; unregistering needs it.
    std::uint64_t hostRegistration = 0;
};

QXPXTCallback& QXPXTCallback::sharedInstance()
{
    static QXPXTCallback instance;
    return instance;
}

void QXPXTCallback::setHostService(const xtcallbackservice* service)
{
    // Registrations belong to the host they were made with.
    QXPXTCallback& self = sharedInstance();
    // Setting the same service again keeps the registrations. With another one they are freed
    // without a call to the old host.
    if (self.service_ != service)
        self.registrations_.clear();
    self.service_ = service;
}

QXPXTCallbackRegistration* QXPXTCallback::add(XTensionID owner, std::int32_t cbCode,
    std::uint32_t flags, std::int32_t priority, std::string selectorKey,
    std::function<XTError(void*)> handler)
{
    if (!service_)
        return nullptr;
    const bool registered
        = std::any_of(registrations_.begin(), registrations_.end(), [&](const auto& r) {
              return r->owner == owner && r->cbCode == cbCode && r->selectorKey == selectorKey;
          });
    if (registered)
        return nullptr;
    // The record lives on the heap, so the address given to the host stays the same when the
    // pointer moves into the list. On refusal it is freed on return.
    auto registration = std::make_unique<QXPXTCallbackRegistration>();
    registration->owner = owner;
    registration->cbCode = cbCode;
    registration->selectorKey = std::move(selectorKey);
    registration->handler = std::move(handler);
    if (service_->registercallback(owner, cbCode, flags, priority, &QXPXTCallback::dispatch,
            registration.get(), &registration->hostRegistration)
        != XT_NOERR)
        return nullptr;
    registrations_.push_back(std::move(registration));
    return registrations_.back().get();
}

void QXPXTCallback::unRegisterCallback(QXPXTCallbackRegistration* registration)
{
    // Compares addresses only, so the argument is not read before it is known to be in the list.
    const auto found = std::find_if(registrations_.begin(), registrations_.end(),
        [registration](const auto& r) { return r.get() == registration; });
    if (found == registrations_.end())
        return;
    if (service_)
        service_->unregistercallback((*found)->hostRegistration);
    registrations_.erase(found);
}

XTError QXPXTCallback::dispatch(void* cbparam, void* context)
{
    const QXPXTCallback& self = sharedInstance();
    const auto found = std::find_if(self.registrations_.begin(), self.registrations_.end(),
        [context](const auto& r) { return r.get() == context; });
    if (found == self.registrations_.end())
        return XT_ERR_NOT_BOUND;
    // A copy: the handler may unregister itself.
    const std::function<XTError(void*)> handler = (*found)->handler;
    return handler(cbparam);
}

} // namespace xtkit

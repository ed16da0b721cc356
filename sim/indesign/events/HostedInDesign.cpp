/*
 * Binds the handlers to the already built app_, then registers them in table_.
 */
#include "sim/indesign/events/HostedInDesign.h"

#include <utility>

namespace sim::indesign {

HostedInDesign::HostedInDesign(HostIdentity identity, EventHooks hooks)
    : events_(app_, std::move(identity), std::move(hooks))
{
    events_.install(table_);
}

} // namespace sim::indesign

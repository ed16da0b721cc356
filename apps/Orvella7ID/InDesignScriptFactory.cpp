/*
 * Names the concrete script class here, so callers need only the InDesignScript interface.
 */
#include "apps/Orvella7ID/InDesignScriptFactory.h"

#include "indesign/v7/AEInDesignScript.h"

std::unique_ptr<InDesignScript> makeInDesignScript(InDesignScriptCallbacks& callbacks)
{
    return std::make_unique<AEInDesignScript>(callbacks);
}

#pragma once

// The script object the program talks to InDesign through: Apple events to the running
// InDesign.

#include "indesign/v7/InDesignScript.h"

#include <memory>

std::unique_ptr<InDesignScript> makeInDesignScript(InDesignScriptCallbacks& callbacks);

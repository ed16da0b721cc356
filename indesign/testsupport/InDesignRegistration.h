#pragma once

// The test's own process registered in the workspace as the running InDesign CC 2015, from a
// bundle made in the test's tree, for the life of the registration.

#include "platform/workspace/Registration.h"
#include "tests/support/FixtureTree.h"

#include <memory>

namespace e2e {

// Throws when the process cannot be registered.
std::unique_ptr<workspace::Registration> registerAsInDesign(testsupport::FixtureTree& tree);

} // namespace e2e

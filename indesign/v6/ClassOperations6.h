#pragma once

// The class operations the version 6 application offers its compiled script, by class and
// selector, for ASKInitialize: Window's document callbacks, the InDesign in use, the modal
// flag and the handler call itself; TableController's selection and new-id callbacks; the
// link and rename tools' new paths. Each takes and answers descriptors.

#include "platform/osa/ASKInitialize.h"

#include <vector>

std::vector<osa::ClassOperation> InDesign6ClassOperations();

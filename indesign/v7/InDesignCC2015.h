#pragma once

// The InDesign the version 7 application works with: InDesign CC 2015.

#include "indesign/common/InDesignHostProfile.h"

// An application qualifies when its short version has at least 3 characters and the integer
// value of its first two is 11.
InDesignHostProfile InDesignCC2015();

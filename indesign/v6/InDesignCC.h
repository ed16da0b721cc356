#pragma once

// The InDesign the version 6 application works with: InDesign CC (9.x) or CC 2014 (10.x).

#include "indesign/common/InDesignHostProfile.h"

InDesignHostProfile InDesignCCAndCC2014();

#pragma once

// The InDesign the version 6 application works with: InDesign CC (9.x) or CC 2014 (10.x).

#include "indesign/common/InDesignHostProfile.h"
#include "platform/appleevents/AEDataModel.h"

InDesignHostProfile InDesignCCAndCC2014();

// The glue's code of the application's active document.
inline constexpr DescType pActiveDocumentCC = FourCC("pacd");

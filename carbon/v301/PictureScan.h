#pragma once

// Version 3.01's catalogue over version 4.01's scan and lists: its form of the scan (the
// host's JPEG and Photoshop values whether an application opens the file or not, DCS by the
// EPS flags' bits 6 and 7, its own Photoshop EPS reader).

#include "carbon/v5/ScanForm.h"

namespace carbon::v301 {

const v5::ScanForm& Orvella301ScanForm();

void BuildFullPictureList();
void GetPictureInfo(v5::picinfo& record);
void RefreshMarkedRowsDataInFullList();

} // namespace carbon::v301

#pragma once

// Version 4.01's catalogue over version 5's record and scan: its form of the scan (boxes not
// empty, progress after every record, EPS files always read by its own readers, the host's
// JPEG and Photoshop values only with an application, the profile from Spotlight, "?" for
// an application's version its bundle does not give, TIFF's
// XResolution, 'pcd!' and string 4 for a picture without a disk file), its count over the
// spreads, and its display list, which leaves out the shadow boxes without a disk file.

#include "carbon/v5/DocumentScan.h"
#include "carbon/v5/ScanForm.h"

namespace carbon::v401 {

using v5::picinfo;

const v5::ScanForm& Orvella401ScanForm();

// Master spreads 3 on, then spreads 1 to the last: their picture boxes that are not empty.
std::int32_t GetNumberOfDocPictures();
void BuildFullPictureList();
void GetPictureInfo(picinfo& record);
// As version 5's, besides leaving out the rows of shadow boxes without a disk file.
void BuildDisplayPictureList(bool showMasters, bool showDuplicates);
// Reads every full-list row whose refresh byte is set again, into the full list only (the
// callers rebuild the display list), and flags the selection as changed.
void RefreshMarkedRowsDataInFullList();
// The same by another version's form of the scan.
void RefreshMarkedRowsDataInFullList(const v5::ScanForm& form);

} // namespace carbon::v401

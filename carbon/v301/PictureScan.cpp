/*
 * Holds one constant scan form, made of this version's box test, DCS test, missing-file text and
 * EPS reader, and hands that same form to the shared scan code from each entry point, so a change
 * to it reaches the full list, the single record and the marked-row refresh alike.
 */
#include "carbon/v301/PictureScan.h"

#include "carbon/common/HostBoxes.h"
#include "carbon/common/HostStrings.h"
#include "carbon/v301/EPSHeader.h"
#include "carbon/v401/PictureScan.h"
#include "carbon/v5/PictureInfo.h"

namespace carbon::v301 {

namespace {

// Of the strings list laid out as 4.01's, whose texts the records show.
constexpr std::int16_t kNoDiskFileString = 13;
constexpr std::uint32_t kDCSFlags = 0xC0;

bool takesBox(const xtcarbonboxrec& record)
{
    return record.contentkind == XT_CONTENT_PICTURE && !IsEmptyPictureBox(record);
}

bool isDCS(std::uint32_t flags)
{
    // Either bit is enough: 0x40, 0x80 and 0xC0 all pass, 0x3F does not.
    return (flags & kDCSFlags) != 0;
}

void noDiskFileName(LocalString& name)
{
    GETSTRING(name, kNoDiskFileString);
}

constexpr const char* kDagger = "\xA0"; // Mac OS Roman

// The values go by position, so two neighbouring flags swapped by mistake would still compile.
constexpr v5::ScanForm kForm { &takesBox, 1, false, true, false, true, true, FourCC("pcd!"), &isDCS,
    &noDiskFileName, &ReadPhotoshopEPS, true, nullptr, kDagger };

} // namespace

const v5::ScanForm& Orvella301ScanForm()
{
    return kForm;
}

void BuildFullPictureList()
{
    v5::BuildFullPictureList(kForm);
}

void GetPictureInfo(v5::picinfo& record)
{
    v5::GetPictureInfo(record, kForm);
}

void RefreshMarkedRowsDataInFullList()
{
    v401::RefreshMarkedRowsDataInFullList(kForm);
}

} // namespace carbon::v301

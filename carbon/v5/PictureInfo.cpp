/*
 * Fills a picture record in two stages, so that slow file reads can overlap the questions put to
 * the host. The begin stage resets the record, asks the host about the box, its page, picture and
 * file, and leaves a Pending that names what must still be read. Those reads are numbered and
 * handed to the reader in batches. The complete stage takes the same record with its Pending,
 * makes sure its read was handed over, and merges the facts. Host answers, page labels and
 * application specs are cached for the filler's lifetime, so later changes to them go unseen.
 */
#include "carbon/v5/PictureInfo.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/HostBoxes.h"
#include "carbon/common/HostColorSpaces.h"
#include "carbon/common/HostStrings.h"
#include "carbon/common/SettingsBits.h"
#include "platform/carbon/Handles.h"
#include "platform/filemanager/FSSpecs.h"
#include "platform/imageio/TIFFHeader.h"
#include "platform/launchservices/ContentTypes.h"
#include "platform/spotlight/MDItem.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace carbon::v5 {

namespace {

using xtkit::XTOp;

// 1.0 in 16.16 fixed point. Dividing a fixed value by it drops the fraction, so 72.5 (0x00488000)
// becomes 72.
constexpr std::int32_t kFixedOne = 0x00010000;
constexpr std::int32_t kNoDiskFileResolution = 72;
constexpr std::int16_t kMissing = 1;
constexpr std::int16_t kFirstPasteboardPage = 2001;
// Files of these many records are begun before their reads start together.
constexpr std::size_t kReadBatch = 256;
// A TIFF resolution in centimetres is divided by 0.3937 as the fixed-point 0x64C9.
constexpr double kCentimetreDivisor = 0x64C9 / 65536.0;
constexpr std::uint16_t kTIFFResolutionCentimetre = 3;
constexpr std::uint32_t kDCSFlags = XT_EPS_DCS_CMYK | XT_EPS_DCS_MULTICHANNEL;

// Indexed by the Spotlight label number, 0 to 7; readMetadata sends every other number to entry 0.
const char* const kFinderLabels[]
    = { "None", "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange" };

struct TypeFormat {
    OSType type;
    PictureFormat format;
};

constexpr TypeFormat kTypeFormats[] = {
    { FourCC("PICT"), kPICT },
    { FourCC("EPSF"), kEPS },
    { FourCC("EPSP"), kEPS },
    { FourCC("TIFF"), kTIFF },
    { FourCC("JPEG"), kJPEG },
    { FourCC("..CT"), kScitexCT },
    { FourCC("GIFf"), kGIF },
    { FourCC("8BPS"), kPhotoshop },
    { FourCC("PNGf"), kPNG },
};

bool isEPSType(OSType type)
{
    return type == FourCC("EPSF") || type == FourCC("EPSP");
}

// The form's Photo CD type is tested before the table entry is used, because found may be the end
// iterator when only that type matched. An unknown type keeps its code in the second value, while
// a known one leaves 0 there.
void setFormat(picinfo& record, OSType type, const ScanForm& form)
{
    const auto* found = std::find_if(std::begin(kTypeFormats), std::end(kTypeFormats),
        [type](const TypeFormat& entry) { return entry.type == type; });
    const bool known = found != std::end(kTypeFormats) || type == form.photoCDType;
    PictureCell& cell = record[kFormat];
    cell.value[0] = !known ? kOtherFormat : type == form.photoCDType ? kPhotoCD : found->format;
    cell.value[1] = known ? 0 : std::int32_t(type);
    cell.state = kCellValid;
}

// Overwrites both values, the second with 0 unless given, but leaves the cell's text alone. A cell
// that needs a number and a text can therefore have them set in either order.
void setValue(picinfo& record, int attribute, std::int32_t value, std::int32_t second = 0)
{
    PictureCell& cell = record[attribute];
    cell.value[0] = value;
    cell.value[1] = second;
    cell.state = kCellValid;
}

void setText(picinfo& record, int attribute, const LocalString& text)
{
    record[attribute].text = text;
    record[attribute].state = kCellValid;
}

// Changes states only: values stored earlier stay in the cells and can be made valid later, as
// applyEPS does with the font and colour counts.
void setStates(picinfo& record, std::initializer_list<int> attributes, std::int16_t state)
{
    for (const int attribute : attributes)
        record[attribute].state = state;
}

// Step 1: every cell unread, the EPS cells not applicable, the trailer empty (what it held
// released).
void resetRecord(picinfo& record)
{
    static const CellText dash(LocalString::fromMacRoman("-"));
    static const CellText unknown(LocalString::fromMacRoman("? "));
    record.header.refresh = 0;
    // Clearing comes before the defaults below, since it wipes state, values and text alike. Of
    // the header only the refresh field is touched, because the box ID and master spread are
    // needed by the steps that follow.
    for (PictureCell& cell : record.cells)
        cell = PictureCell {};
    setStates(record, { kEPSColors, kHostEPSFonts, kFileEPSFonts }, kCellNotApplicable);
    // These placeholders remain wherever neither the host nor the file supplies a text. Their
    // cells stay unread, so the state tells a placeholder from a real value.
    for (const int attribute :
        { kProfile, kComment, kCameraModel, kFocalLength, kISOSpeed, kExposure })
        record[attribute].text = dash;
    for (const int attribute : { kKind, kApplicationVersion, kFinderLabel })
        record[attribute].text = unknown;
    record.path = {};
    record.fileStamp = 0;
    record.fileType = 0;
    std::fill(std::begin(record.reserved), std::end(record.reserved), 0u);
    record.volume = 0;
    record.folder = 0;
    record.pathReference = {};
    record.fileReference = {};
    record.application = {};
    record.epsFontNames.clear();
}

// A host file object released when the scope ends.
class HostFile {
public:
    HostFile() = default;
    ~HostFile()
    {
        if (file_)
            Host<XTOp::fileRelease>(file_);
    }
    // A copy would release the same host object twice.
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    // Meant for one host call on an empty holder: a second call would overwrite the first
    // reference without releasing it.
    XTFileRef* out() { return &file_; }
    XTFileRef get() const { return file_; }

private:
    XTFileRef file_ = nullptr;
};

// A name that fills the whole array has no terminator, so the scan stops at the capacity as well
// as at the first zero.
QString utf16Name(const std::uint16_t* characters)
{
    std::size_t length = 0;
    while (length < XT_CM_PROFILE_NAME_CAPACITY && characters[length] != 0)
        ++length;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(characters), qsizetype(length));
}

// The profile's name, or with the second profile in use that name followed by "+".
void setProfile(picinfo& record)
{
    // If the host call fails, the record keeps the dash and the unread state from the reset. An
    // empty name also shows a dash, but as a valid cell.
    xtcmcolorinfo info {};
    if (Host<XTOp::cmColorInfo32>(record.header.boxID, &info) != XT_NOERR)
        return;
    QString name = utf16Name(info.profile);
    // The second profile's name replaces the first one's. The plus sign is added only to a name
    // that is not empty, so that an empty one still falls back to the dash.
    if (info.flags & XT_CM_USES_SECOND_PROFILE) {
        name = utf16Name(info.secondprofile);
        if (!name.isEmpty())
            name += u'+';
    }
    setText(
        record, kProfile, LocalString::fromQString(name.isEmpty() ? QStringLiteral("-") : name));
}

// The number of Pascal strings one after another in a Memory Manager block.
std::int32_t pascalStringCount(char** block)
{
    if (!block)
        return 0;
    const Size size = GetHandleSize(block);
    std::int32_t count = 0;
    // Each step skips a length byte and the characters it counts. The bytes 3 a b c 0 2 x y are
    // visited at 0, 4 and 5, which gives 3, the empty string included. The cast keeps lengths
    // above 127 from turning negative and moving the scan backwards.
    for (Size at = 0; at < size; at += 1 + static_cast<unsigned char>((*block)[at]))
        ++count;
    return count;
}

// Step 12 with the read-EPS-information setting on: the host's EPS information.
std::uint32_t takeHostEPSInformation(picinfo& record, const ScanForm& form)
{
    xtepsinfo info {};
    if (Host<XTOp::pictureInfo32>(record.header.boxID, XT_PICINFO_EPS, &info) != XT_NOERR)
        return 0;
    // A preview is tested after DCS and wins when both are present. applyEPS may later replace
    // either with the JPEG format.
    if (form.isDCS(info.flags))
        record[kFormat].value[0] = kEPSDCS;
    if (info.previewoffset != 0 && info.previewlength != 0)
        record[kFormat].value[0] = kEPSTIFFPreview;
    // Only the values are stored here; the cells stay not applicable until applyEPS finds an EPS
    // without Photoshop image data. The colour count also serves modelOfEPSMode, so this must run
    // before the file's facts are applied.
    record[kHostEPSFonts].value[0] = pascalStringCount(info.fontnames);
    record[kEPSColors].value[0] = info.colorcount;
    // The font names and flags are used before the information is given back to the host.
    const std::uint32_t flags = info.flags;
    Host<XTOp::pictureReleaseInfo>(std::int32_t(XT_PICINFO_EPS), &info);
    return flags;
}

void setNotApplicableModelAndResolution(picinfo& record)
{
    setStates(record, { kColorModel, kResolution, kEffectiveResolution }, kCellNotApplicable);
}

// Step 12 for what the host tells.
void setHostImage(picinfo& record, XTFixed dpi, std::uint32_t space)
{
    // A colour space without a matching model is stored as 0 and still marked valid, unlike the
    // EPS branch of takeHostPictureData, which marks it not applicable.
    record[kColorModel].value[0] = ColorModelOfHostSpace(space).value_or(0);
    setValue(record, kResolution, dpi / kFixedOne);
    setStates(record, { kColorModel, kEffectiveResolution }, kCellValid);
}

// Chooses by file type who supplies the colour model and resolution: the host at once, the file's
// header later, or nobody. Expects pending.read to be set already, since the EPS and TIFF branches
// switch on parts of that read.
void takeHostPictureData(picinfo& record, XTPictureRef picture, OSType type,
    PictureInfoFiller::Pending& pending, const ScanForm& form)
{
    if (type == FourCC("JPEG") || type == FourCC("8BPS")) {
        XTFixed dpi = 0;
        std::uint32_t space = 0;
        // Both answers are needed; if either call fails, both cells stay unread.
        if (Host<XTOp::pictureResolution>(picture, &dpi) != XT_NOERR
            || Host<XTOp::pictureColorSpace>(picture, &space) != XT_NOERR)
            return;
        // Whether an application opens the file is known only after the background read, so the
        // pair waits in pending for completePictureInfo.
        if (form.hostImageNeedsApplication)
            pending.hostImage.emplace(dpi, space);
        else
            setHostImage(record, dpi, space);
    } else if (isEPSType(type) && !form.epsAlwaysRead && !SettingsBit(kReadAdditionalEPSInfoBit)) {
        // With the extra EPS reading off, the host's answers are final and the file's comments are
        // not read. Colour model and resolution are judged separately, so one can be valid while
        // the other is not applicable.
        std::uint32_t space = 0;
        if (Host<XTOp::pictureColorSpace>(picture, &space) == XT_NOERR) {
            const std::optional<std::int32_t> model = ColorModelOfHostSpace(space);
            record[kColorModel].value[0] = model.value_or(kUnknownModel);
            record[kColorModel].state = model ? kCellValid : kCellNotApplicable;
        }
        XTFixed dpi = 0;
        if (Host<XTOp::pictureResolution>(picture, &dpi) == XT_NOERR && dpi > 0) {
            setValue(record, kResolution, dpi / kFixedOne);
            record[kEffectiveResolution].state = kCellValid;
        } else {
            setStates(record, { kResolution, kEffectiveResolution }, kCellNotApplicable);
        }
    } else if (isEPSType(type)) {
        // The DCS flags travel in pending because applyEPS lets them overrule the colour mode
        // found in the file.
        pending.dcsFlags = takeHostEPSInformation(record, form);
        pending.read->epsComments = true;
    } else if (type == FourCC("TIFF")) {
        pending.read->tiffHeader = true;
    } else {
        setNotApplicableModelAndResolution(record);
    }
}

// Step 4: a picture without a disk file, such as one pasted.
void setNoDiskFile(picinfo& record, const xtcarbonboxrec& box, const ScanForm& form)
{
    setValue(record, kDiskFile, kNoDiskFile);
    LocalString name;
    form.noDiskFileName(name);
    setText(record, kName, name);
    setValue(record, kFormat, kPICT);
    setValue(record, kColorModel, kRGB);
    setValue(record, kResolution, kNoDiskFileResolution);
    // The box's bounds are scaled to 16.16 so that the cell has the same unit as the picture
    // bounds stored by takeFile: a width of 100 is stored as 6553600.
    setValue(record, kDimensions, (box.picbounds.right - box.picbounds.left) * kFixedOne,
        (box.picbounds.bottom - box.picbounds.top) * kFixedOne);
    setText(record, kFinderLabel, LocalString::fromMacRoman("-"));
    record[kEffectiveResolution].state = kCellValid;
    setStates(record, { kPath, kFileSize, kModified, kApplication, kKind, kApplicationVersion },
        kCellNotApplicable);
}

// Spotlight numbers as 16-bit numbers, as the record keeps them.
std::optional<std::int16_t> shortValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(number))
        return std::nullopt;
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined. 40000 becomes 32767, and 50.7 is cut to 50.
    return std::int16_t(std::clamp(number, double(std::numeric_limits<std::int16_t>::min()),
        double(std::numeric_limits<std::int16_t>::max())));
}

std::optional<CellText> cellText(const std::optional<QString>& text)
{
    return text ? std::optional(CellText(LocalString::fromQString(*text))) : std::nullopt;
}

std::optional<CellText> textValue(const QVariant& value)
{
    // A value that is not a string counts as absent; numbers are not converted to text.
    return value.typeId() == QMetaType::QString ? cellText(value.toString()) : std::nullopt;
}

// "1/" and the rounded reciprocal; nothing for a time whose reciprocal rounds below 1.
std::optional<CellText> exposureText(const QVariant& value)
{
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    // 0.008 seconds gives 1/125 and 1.5 seconds gives 1/1, while 2 seconds or longer gives
    // nothing. Zero and negative times are refused before the division.
    if (!value.isValid() || !ok || !std::isfinite(seconds) || seconds <= 0 || seconds >= 2)
        return std::nullopt;
    return cellText(QStringLiteral("1/%1").arg(std::lround(1 / seconds)));
}

void readMetadata(
    const QString& path, const QString& contentType, bool profile, PictureFileFacts& facts)
{
    const MDItemRef item = MDItemCreate(path, contentType);
    // Without an item every Spotlight fact stays empty, and the record keeps its placeholders.
    if (!item)
        return;
    const auto attribute = [&item](const QString& name) { return MDItemCopyAttribute(item, name); };
    facts.comment = textValue(attribute(kMDItemFinderComment));
    facts.cameraModel = textValue(attribute(kMDItemAcquisitionModel));
    if (const auto focal = shortValue(attribute(kMDItemFocalLength)))
        facts.focalLength = cellText(QStringLiteral("%1 mm").arg(*focal));
    if (const auto speed = shortValue(attribute(kMDItemISOSpeed)))
        facts.isoSpeed = cellText(QString::number(*speed));
    facts.exposure = exposureText(attribute(kMDItemExposureTimeSeconds));
    facts.kind = textValue(attribute(kMDItemKind));
    // Read only on request: a name found here would otherwise replace the one setProfile took from
    // the host.
    if (profile)
        facts.profile = textValue(attribute(kMDItemProfileName));
    // A missing label leaves the question mark from the reset, whereas a label that is present but
    // outside 1 to 7 reads as None.
    if (const QVariant label = attribute(kMDItemFSLabel); label.isValid()) {
        const qint64 number = label.toLongLong();
        facts.finderLabel = CellText(
            LocalString::fromMacRoman(kFinderLabels[number >= 1 && number <= 7 ? number : 0]));
    }
}

// An absent text leaves the cell as it is, both placeholder and state.
void setOptionalText(picinfo& record, int attribute, const std::optional<CellText>& text)
{
    if (text) {
        record[attribute].text = *text;
        record[attribute].state = kCellValid;
    }
}

std::int32_t modelOfEPSMode(const EPSRecord& eps, const picinfo& record)
{
    switch (eps.colorMode) {
    case 1:
        // Mode 1 covers three models. One bit per sample is a bitmap; otherwise a nonzero colour
        // count from the host makes it a duotone, and a count of 0, which also results when the
        // host call failed, makes it greyscale.
        return eps.bitDepth == 1               ? kBitmap
            : record[kEPSColors].value[0] != 0 ? kDuotone
                                               : kGrayscale;
    case 2:
        return kLabColor;
    case 3:
        return kRGB;
    case 4:
        return kCMYK;
    case 5:
        return kMultichannel;
    default:
        return kUnknownModel;
    }
}

void applyEPS(picinfo& record, const EPSRecord& eps, std::uint32_t dcsFlags, const ScanForm& form)
{
    // Without Photoshop image data there is no model or resolution to report, so the colour and
    // font counts become the valid cells instead. With image data it is the reverse, and those
    // three stay not applicable.
    if (!eps.photoshopImageData) {
        setNotApplicableModelAndResolution(record);
        setStates(record, { kEPSColors, kHostEPSFonts, kFileEPSFonts }, kCellValid);
        record[kFileEPSFonts].value[0] = eps.fontCount;
        if (eps.fontCount != 0 && !eps.fontNames.isEmpty())
            record.epsFontNames = eps.fontNames;
        return;
    }
    if (eps.jpeg)
        record[kFormat].value[0] = kEPSJPEG;
    // The host's DCS flags come before the file's colour mode, and CMYK wins if both flags are
    // set.
    if (dcsFlags & XT_EPS_DCS_CMYK)
        record[kColorModel].value[0] = kCMYK;
    else if (dcsFlags & XT_EPS_DCS_MULTICHANNEL)
        record[kColorModel].value[0] = kMultichannel;
    else
        record[kColorModel].value[0] = modelOfEPSMode(eps, record);
    constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
    if (form.epsResolutionFromWidth) {
        // Without a width, or one so narrow that the value does not fit, no resolution.
        const double width = record[kDimensions].value[0] / double(kFixedOne);
        // Columns over the placed width in inches: 600 columns in a width of 144 points give 600 *
        // 72 / 144 = 300. The -1 stands for a missing width and fails the range test below.
        const double resolution = width > 0 ? std::round(eps.columns * 72.0 / width) : -1;
        // The colour model does not depend on the width, so it becomes valid before the resolution
        // can be rejected.
        record[kColorModel].state = kCellValid;
        if (resolution < 0 || resolution > kLargest) {
            setStates(record, { kResolution, kEffectiveResolution }, kCellNotApplicable);
            return;
        }
        record[kResolution].value[0] = std::int32_t(resolution);
        setStates(record, { kResolution, kEffectiveResolution }, kCellValid);
        return;
    }
    // The file's own resolution is cut, not rounded: 299.9 becomes 299. Infinity and NaN become 0,
    // and the clamp keeps the conversion to an integer defined.
    const double resolution = std::trunc(double(eps.resolution));
    record[kResolution].value[0]
        = std::isfinite(resolution) ? std::int32_t(std::clamp(resolution, 0.0, kLargest)) : 0;
    setStates(record, { kColorModel, kResolution, kEffectiveResolution }, kCellValid);
}

std::int32_t modelOfPhotometric(std::uint16_t photometric, bool oneBit)
{
    switch (photometric) {
    case 0:
    case 1:
        // The photometric value does not tell a bitmap from greyscale, so the one-bit flag of the
        // box record decides.
        return oneBit ? kBitmap : kGrayscale;
    case 2:
        return kRGB;
    case 3:
        return kIndexed;
    case 5:
        return kCMYK;
    default:
        return kUnknownModel;
    }
}

void applyTIFF(picinfo& record, const TIFFValues& tiff, bool oneBit)
{
    // A failed read leaves the format set from the file type and keeps colour model and resolution
    // unread.
    if (tiff.result != noErr)
        return;
    // An unread compression is the format's default, none.
    switch (tiff.compression) {
    case imageio::kTIFFCompressionOldJPEG:
        record[kFormat].value[0] = kTIFFJPEG;
        break;
    case imageio::kTIFFCompressionLZW:
        record[kFormat].value[0] = kTIFFLZW;
        break;
    case imageio::kTIFFCompressionNone:
    case kTIFFNotRead16:
        break;
    default:
        record[kFormat].value[0] = kTIFFCompressed;
    }
    if (tiff.photometric != kTIFFNotRead16)
        setValue(record, kColorModel, modelOfPhotometric(tiff.photometric, oneBit));
    // All three parts are needed. If one was not read, the cells stay unread, which differs from
    // the not applicable state given for a zero denominator.
    if (tiff.resolutionNumerator == kTIFFNotRead32 || tiff.resolutionDenominator == kTIFFNotRead32
        || tiff.resolutionUnit == kTIFFNotRead16)
        return;
    // A zero denominator gives no resolution rather than a division by it.
    if (tiff.resolutionDenominator == 0) {
        setStates(record, { kResolution, kEffectiveResolution }, kCellNotApplicable);
        return;
    }
    double resolution = double(tiff.resolutionNumerator) / tiff.resolutionDenominator;
    // A count per centimetre is turned into one per inch: 118 / 0.3937 is about 299.7, which is
    // rounded to 300 below.
    if (tiff.resolutionUnit == kTIFFResolutionCentimetre)
        resolution /= kCentimetreDivisor;
    // The upper limit is applied while the value is still a double, because a huge ratio would not
    // fit the integer.
    record[kResolution].value[0] = std::int32_t(
        std::min(std::round(resolution), double(std::numeric_limits<std::int32_t>::max())));
    setStates(record, { kResolution, kEffectiveResolution }, kCellValid);
}

void noDiskFileName5(LocalString& name)
{
    name = LocalString::fromMacRoman("No Disk File");
}

bool isDCS5(std::uint32_t flags)
{
    return (flags & kDCSFlags) != 0;
}

// The values are positional, so a change to the order of ScanForm's members must be repeated here.
constexpr ScanForm kVersion5 { &IsPictureBox, 20, true, false, false, false, false, FourCC("pcd "),
    &isDCS5, &noDiskFileName5, &ReadEPSRecord, false, nullptr };

} // namespace

const ScanForm& Version5ScanForm()
{
    return kVersion5;
}

size_t qHash(const PictureFileRead& read, size_t seed)
{
    // Hashes the same four fields that equality compares; a field added to the struct belongs in
    // both.
    return qHashMulti(seed, read.posixPath, read.epsComments, read.tiffHeader, read.profile);
}

// Runs on reader threads, so it touches no record and no host call; everything goes back in the
// returned facts. The application cache is shared by all the reads of one filler.
PictureFileFacts ReadPictureFileFacts(const PictureFileRead& read,
    launchservices::DefaultApplicationCache& applications, const ScanForm& form)
{
    PictureFileFacts facts;
    // One look at the file's type serves its kind and its application.
    const QString contentType = launchservices::contentTypeForPath(read.posixPath);
    if (const auto application = applications.defaultApplicationForContentType(contentType)) {
        facts.application = PictureFileFacts::Application { application->path,
            LocalString::fromQString(application->displayName),
            LocalString::fromQString(application->shortVersion) };
    }
    readMetadata(read.posixPath, contentType, read.profile, facts);
    if (read.epsComments)
        facts.eps = form.readEPS(read.posixPath);
    if (read.tiffHeader)
        facts.tiff = ReadTIFFValues(read.posixPath, form.tiffXResolution);
    return facts;
}

// The reader's function keeps a pointer to this filler, which must therefore stay at its address
// while reads can run. The form is held by reference and must outlive the filler.
PictureInfoFiller::PictureInfoFiller(const ScanForm& form)
    : form_(form)
    , reader_([this](const PictureFileRead& read) {
        return ReadPictureFileFacts(read, applications_, form_);
    })
{
}

PictureInfoFiller::Pending PictureInfoFiller::beginPictureInfo(
    picinfo& record, const xtcarbonboxrec* boxRecord)
{
    resetRecord(record);
    Pending pending;
    // Declared at function level because boxRecord may point into it until the function returns.
    std::optional<HostBoxRecord> fetched;
    if (!boxRecord) {
        fetched.emplace(record.header.boxID);
        boxRecord = fetched->get();
    }
    if (!boxRecord) {
        setValue(record, kDiskFile, kFileNotReached);
        return pending;
    }
    pending.oneBit = boxRecord->onebit == 1;
    // Done before the early return for pictures without a disk file, so they get a page and label
    // too.
    setPage(record);
    XTPictureRef picture = nullptr;
    std::uint8_t noFile = 0;
    const bool pictured
        = Host<XTOp::pictureOfBox32>(record.header.boxID, &picture, &noFile) == XT_NOERR && picture;
    // Stays 0, which is not the missing status, when there is no picture or the host does not
    // answer.
    std::int16_t status = 0;
    if (pictured && Host<XTOp::pictureCarbonStatus>(picture, &status) == XT_NOERR)
        setValue(record, kLinkStatus, status);
    setValue(record, kPrintStatus, (boxRecord->picflags & XT_PICFLAG_SUPPRESS_PRINTOUT) ? 1 : 0);
    setValue(record, kScaling, boxRecord->geometry[XT_GEOMETRY_SCALEH],
        boxRecord->geometry[XT_GEOMETRY_SCALEV]);
    setValue(record, kAngle, boxRecord->geometry[XT_GEOMETRY_ANGLE]);

    if (IsNoDiskPicture(record.header.boxID)) {
        setNoDiskFile(record, *boxRecord, form_);
        return pending;
    }
    setValue(record, kDiskFile, kFileReached);
    // Set before takeFile, which for a missing picture still fills in name, format and dimensions
    // but returns without touching these states.
    if (status == kMissing)
        setStates(record,
            { kPath, kFileSize, kColorModel, kResolution, kEffectiveResolution, kApplication,
                kEPSColors, kHostEPSFonts, kFileEPSFonts },
            kCellUnknown);
    // Values that takeFile stored before it failed remain in the record; only the disk file cell
    // changes and no read is left pending.
    if (!pictured || noFile || !takeFile(record, picture, status, pending)) {
        setValue(record, kDiskFile, kFileNotReached);
        pending.read.reset();
        return pending;
    }
    return pending;
}

void PictureInfoFiller::flush()
{
    reader_.prefetch(unflushed_);
    unflushed_.clear();
    // Each begun read is either in the list just handed over or in an earlier one, so all numbers
    // up to begunReads_ are now covered.
    flushedReads_ = begunReads_;
}

FSSpec PictureInfoFiller::applicationSpec(const QString& path)
{
    auto found = applicationSpecs_.constFind(path);
    if (found == applicationSpecs_.cend()) {
        FSSpec spec;
        // A failed lookup is cached as an empty spec, so the same path is not tried again for the
        // next record.
        if (FSSpecForPath(path, &spec) != noErr)
            spec = {};
        found = applicationSpecs_.insert(path, spec);
    }
    return *found;
}

// Step 2: the page number (a pasteboard box's page beside it) or the master spread's number,
// and the label the host gives the box's page, asked once for each page.
void PictureInfoFiller::setPage(picinfo& record)
{
    std::int32_t page = record.header.masterSpread;
    bool pasteboard = false;
    if (page == 0) {
        xtboxpagedata data {};
        // Without page data the page cell stays unread and no label is asked for.
        if (Host<XTOp::boxPageData32>(record.header.boxID, &data) != XT_NOERR)
            return;
        // A box on page 2001 with attached page 3 is recorded as page 3, with the pasteboard flag
        // kept for the label.
        pasteboard = data.page >= kFirstPasteboardPage;
        page = pasteboard ? data.attachedpage : data.page;
    }
    // The master spread is part of the key because its number can equal a page number: spread 3
    // gives (3, 3) and page 3 gives (0, 3).
    const std::pair key(record.header.masterSpread, page);
    auto label = pageLabels_.constFind(key);
    if (label == pageLabels_.cend()) {
        QXStringRef host = nullptr;
        LocalString text;
        if (Host<XTOp::boxPageLabel32>(record.header.boxID, &host) == XT_NOERR)
            TakeLocalString(host, text);
        // A label the host could not give is stored as empty text and not asked for again. The
        // pasteboard mark is left out of the cache, since boxes on the page itself share the
        // entry.
        label = pageLabels_.insert(key, text);
    }
    setValue(record, kPage, page);
    if (pasteboard && form_.pasteboardMark)
        record[kPage].text = CellText(LocalString::fromQString(
            LocalString::fromMacRoman(form_.pasteboardMark).toQString() + label->toQString()));
    else
        record[kPage].text = *label;
}

// Asks in two stages, because a missing picture needs only place and name. The returned reference
// points into files_, so it must not be used after another call that may insert an entry.
PictureInfoFiller::HostFileAnswers& PictureInfoFiller::fileAnswers(
    XTFileRef file, const QString& path, bool beyondMissing)
{
    auto found = files_.find(path);
    if (found == files_.end()) {
        HostFileAnswers answers;
        QXStringRef name = nullptr;
        // A file that does not exist can still be placed: exists only has to be answered here, and
        // its value is tested for reached.
        answers.placed = Host<XTOp::fileExists>(file, &answers.exists) == XT_NOERR
            && Host<XTOp::fileLocation>(file, &answers.volume, &answers.folder) == XT_NOERR
            && Host<XTOp::fileName>(file, &name) == XT_NOERR;
        TakeLocalString(name, answers.name);
        found = files_.insert(path, answers);
    }
    HostFileAnswers& answers = *found;
    // Kept apart from the insertion because the first box to ask may be a missing one and a later
    // box may need the rest. The flag is set before the calls, so failures are not repeated
    // either.
    if (beyondMissing && !answers.informed) {
        answers.informed = true;
        std::uint8_t canOpen = 0;
        answers.information
            = Host<XTOp::fileInfo>(file, &answers.stamp, &answers.type, &answers.size) == XT_NOERR;
        // The order matters: the reference is checked only after it has been made, and the first
        // failure ends the chain.
        answers.reached = answers.information && answers.exists
            && Host<XTOp::fileCanOpen>(file, &canOpen) == XT_NOERR && canOpen
            && Host<XTOp::fileGetFSRef>(file, &answers.reference) == XT_NOERR
            && Host<XTOp::fileCheckFSRef>(&answers.reference) == XT_NOERR;
    }
    return answers;
}

bool PictureInfoFiller::takeFile(
    picinfo& record, XTPictureRef picture, std::int16_t status, Pending& pending)
{
    xtfixedrect bounds {};
    if (Host<XTOp::pictureBounds>(picture, &bounds) != XT_NOERR)
        return false;
    setValue(record, kDimensions, bounds.right - bounds.left, bounds.bottom - bounds.top);
    // The holder releases the host's file object on every return below.
    HostFile file;
    QXStringRef path = nullptr;
    if (Host<XTOp::pictureFile>(picture, file.out()) != XT_NOERR || !file.get()
        || Host<XTOp::fileHFSPath>(file.get(), &path) != XT_NOERR)
        return false;
    record.pathReference = HostPathString::take(path);
    record.path = LocalString::fromQString(record.pathReference.text());
    const bool missing = status == kMissing;
    HostFileAnswers& answers = fileAnswers(file.get(), record.pathReference.text(), !missing);
    if (!answers.placed)
        return false;
    record.volume = answers.volume;
    record.folder = answers.folder;
    setText(record, kName, answers.name);

    std::int64_t seconds = 0;
    // The low 32 bits are kept by way of the unsigned type: 3000000000 seconds is stored as
    // -1294967296, and casting back to unsigned restores it.
    if (Host<XTOp::pictureDate>(picture, &seconds) == XT_NOERR)
        setValue(record, kModified, std::int32_t(std::uint32_t(seconds)));
    // The profile name has one source for each form: the host here, or Spotlight through the read.
    if (!form_.profileFromSpotlight)
        setProfile(record);
    OSType type = 0;
    if (Host<XTOp::pictureFileType>(picture, &type) == XT_NOERR)
        setFormat(record, type, form_);
    // A missing picture is a success without a read, so the caller does not mark it as not
    // reached.
    if (missing)
        return true;

    if (!answers.information)
        return false;
    record.fileStamp = answers.stamp;
    record.fileType = answers.type;
    if (type == 0)
        setFormat(record, answers.type, form_);
    // Sizes are limited to 32 bits and stored by bit pattern: 5000000000 bytes becomes 4294967295,
    // held as -1.
    setValue(record, kFileSize,
        std::int32_t(std::uint32_t(std::clamp<std::int64_t>(answers.size, 0, UINT32_MAX))));
    // Tested only now, so that a file which has information but cannot be opened still shows its
    // size and type.
    if (!answers.reached)
        return false;
    record.fileReference = answers.reference;
    if (answers.posixPath.isEmpty())
        answers.posixPath = QFile::decodeName(QByteArray::fromStdString(answers.reference.path));
    // Must exist before takeHostPictureData, which turns on the EPS or TIFF part, and be complete
    // before queueRead, which copies it.
    pending.read = PictureFileRead { answers.posixPath, false, false, form_.profileFromSpotlight };
    takeHostPictureData(record, picture, type, pending, form_);
    queueRead(answers, pending);
    return true;
}

void PictureInfoFiller::queueRead(HostFileAnswers& answers, Pending& pending)
{
    // Boxes that place the same file with the same read share one number: the second box finds its
    // read already queued and takes the first one's number. A read with other parts gets a new
    // number and replaces the remembered one.
    if (answers.queued != pending.read) {
        answers.queued = pending.read;
        answers.readNumber = ++begunReads_;
        unflushed_.push_back(*pending.read);
        if (unflushed_.size() >= kReadBatch)
            flush();
    }
    pending.readNumber = answers.readNumber;
}

void PictureInfoFiller::completePictureInfo(picinfo& record, const Pending& pending)
{
    // Pictures that are missing, not reached or without a disk file have no read and are already
    // finished.
    if (!pending.read)
        return;
    // With three reads flushed, a record holding number 4 forces a flush, while one holding number
    // 2 does not.
    if (pending.readNumber > flushedReads_)
        flush();
    const PictureFileFacts& facts = reader_.facts(*pending.read);
    // Step 10: the default application.
    if (const std::optional<PictureFileFacts::Application>& application = facts.application) {
        // The first value is 0 when an application was found and 1 when none was; the latter keeps
        // the file's type as the second value.
        setValue(record, kApplication, 0);
        record.application = applicationSpec(application->path);
        record[kApplication].text = application->name;
        setOptionalText(record, kApplicationVersion,
            application->version.isEmpty() && form_.unknownVersion
                ? CellText(LocalString::fromMacRoman(form_.unknownVersion))
                : application->version);
        // The host's model and resolution held back by takeHostPictureData are used only here, so
        // without an application those cells stay unread.
        if (pending.hostImage)
            setHostImage(record, pending.hostImage->first, pending.hostImage->second);
    } else {
        setValue(record, kApplication, 1, std::int32_t(record.fileType));
    }
    // Step 11: Spotlight.
    setOptionalText(record, kComment, facts.comment);
    setOptionalText(record, kCameraModel, facts.cameraModel);
    setOptionalText(record, kFocalLength, facts.focalLength);
    setOptionalText(record, kISOSpeed, facts.isoSpeed);
    setOptionalText(record, kExposure, facts.exposure);
    setOptionalText(record, kKind, facts.kind);
    setOptionalText(record, kFinderLabel, facts.finderLabel);
    // Empty unless the read asked for it, so a name taken from the host is kept.
    setOptionalText(record, kProfile, facts.profile);
    // Step 12: what the file's header tells.
    if (facts.eps)
        applyEPS(record, *facts.eps, pending.dcsFlags, form_);
    if (facts.tiff)
        applyTIFF(record, *facts.tiff, pending.oneBit);
}

void GetPictureInfo(picinfo& record, const ScanForm& form)
{
    // The caches last for this one record; for many boxes, a shared filler avoids repeated host
    // questions and reads. The flush happens inside completePictureInfo, since read 1 is above the
    // flushed count of 0.
    PictureInfoFiller filler(form);
    const PictureInfoFiller::Pending pending = filler.beginPictureInfo(record);
    filler.completePictureInfo(record, pending);
}

} // namespace carbon::v5

/*
 * Works out a picture's colour model from its embedded ICC profile, else from a TIFF header, else
 * from the first bytes of a JPEG, PNG or Photoshop file. Each step translates the format's own
 * code into one of four shared names, with an empty string for no answer. An unhelpful profile
 * lets the search go on, but a TIFF header ends it whatever it yields.
 */
#include "platform/spotlight/ColorSpace.h"

#include "platform/imageio/TIFFHeader.h"
#include "platform/quicklook/JPEGStructure.h"
#include "platform/spotlight/ICCProfile.h"
#include "platform/spotlight/MetadataBytes.h"

#include <QtEndian>

#include <lcms2.h>

namespace spotlight {

namespace {

// Enough for the markers of a JPEG with its metadata segments before the frame.
constexpr qint64 kHeaderBytes = 512 * 1024;

const QString kRGB = QStringLiteral("RGB");
const QString kCMYK = QStringLiteral("CMYK");
const QString kGray = QStringLiteral("Gray");
const QString kLab = QStringLiteral("Lab");

// Empty for a profile that does not open and for a colour space outside these four, so the caller
// falls back to the header.
QString profileColorSpace(const QByteArray& profile)
{
    const ICCProfileHandle handle = openICCProfile(profile);
    if (!handle)
        return {};
    switch (cmsGetColorSpace(handle.get())) {
    case cmsSigRgbData:
        return kRGB;
    case cmsSigCmykData:
        return kCMYK;
    case cmsSigGrayData:
        return kGray;
    case cmsSigLabData:
        return kLab;
    default:
        return {};
    }
}

// Palette entries are RGB colours and YCbCr is a coding of RGB, so both count as RGB.
QString tiffColorSpace(quint16 photometric)
{
    switch (photometric) {
    case 0: // white is zero
    case 1: // black is zero
        return kGray;
    case 2: // RGB
    case 3: // palette
    case 6: // YCbCr
        return kRGB;
    case 5: // separated
        return kCMYK;
    case 8: // CIE L*a*b*
    case 9:
    case 10:
        return kLab;
    default:
        return {};
    }
}

QString headerColorSpace(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8")) {
        const std::optional<quicklook::JPEGFrame> frame = quicklook::readJPEGFrame(head);
        if (!frame)
            return {};
        // Goes by the number of components alone; three are RGB even when stored as YCbCr. Two
        // give no answer.
        return frame->components == 1 ? kGray
            : frame->components == 3  ? kRGB
            : frame->components == 4  ? kCMYK
                                      : QString();
    }
    // The colour type is byte 25: 8 bytes of signature, 8 of chunk length and name, 8 of width and
    // height, 1 of bit depth. Types 4 and 6 are gray and RGB with alpha.
    if (head.startsWith("\x89PNG\r\n\x1A\n") && head.size() > 25) {
        const char type = head[25];
        return type == 0 || type == 4             ? kGray
            : type == 2 || type == 3 || type == 6 ? kRGB
                                                  : QString();
    }
    // The colour mode is a big-endian 16-bit number in bytes 24 and 25, hence at least 26 bytes.
    if (head.startsWith("8BPS") && head.size() >= 26) {
        switch (qFromBigEndian<quint16>(head.constData() + 24)) {
        case 1: // grayscale
            return kGray;
        case 2: // indexed
        case 3: // RGB
            return kRGB;
        case 4:
            return kCMYK;
        case 9:
            return kLab;
        default:
            return {};
        }
    }
    return {};
}

} // namespace

QString PictureColorSpace(const MetadataFile& file, const QByteArray& iccProfile)
{
    if (const QString space = profileColorSpace(iccProfile); !space.isEmpty())
        return space;
    if (const auto tiff = file.tiffHeader())
        return tiff->photometricInterpretation ? tiffColorSpace(*tiff->photometricInterpretation)
                                               : QString();
    return headerColorSpace(file.head(kHeaderBytes));
}

} // namespace spotlight

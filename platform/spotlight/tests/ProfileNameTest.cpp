/*
 * Checks that a colour profile's name is found both in bare ICC bytes and through an MDItem query
 * on a picture that embeds them. sRGBProfile makes the profile with Little CMS, encodedWithProfile
 * has Qt embed it in a JPEG or TIFF, and the test writes that to a FixtureTree and asks for
 * kMDItemProfileName. Since the bare bytes are checked first, a later failure points to the
 * embedding or its reading rather than to the name parser.
 */
#include "platform/spotlight/ProfileName.h"

#include "platform/spotlight/MDItem.h"
#include "tests/support/FixtureTree.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <lcms2.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A Little CMS profile handle is a void pointer, so unique_ptr needs this deleter to close it. It
// is not called for a null handle.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};

// One translation of the profile's name, with two-letter language and country codes as
// cmsMLUsetWide takes them.
struct Description {
    const char* language;
    const char* country;
    std::wstring text;
};

// An sRGB profile of the ICC version made by Little CMS, carrying the descriptions (a
// version 2 profile holds the first one only). Curves of curveEntries points, when given,
// make a profile too large for one JPEG segment.
QByteArray sRGBProfile(
    double version, const std::vector<Description>& descriptions, cmsUInt32Number curveEntries = 0)
{
    const std::unique_ptr<void, ProfileCloser> profile(cmsCreate_sRGBProfile());
    // The version decides how the description is stored: as a single text below version 4, as a
    // list of translations from 4 on.
    cmsSetProfileVersion(profile.get(), version);
    cmsMLU* mlu = cmsMLUalloc(nullptr, cmsUInt32Number(descriptions.size()));
    for (const Description& d : descriptions)
        cmsMLUsetWide(mlu, d.language, d.country, d.text.c_str());
    cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, mlu);
    // cmsWriteTag keeps its own copy, so the list is freed here, as each curve is below.
    cmsMLUfree(mlu);
    // Zero keeps the curves of the built-in profile. Otherwise at least 2 points are needed,
    // because the ramp divides by curveEntries - 1.
    if (curveEntries) {
        const cmsTagSignature curves[] = { cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag };
        for (cmsUInt32Number i = 0; i < 3; ++i) {
            // Distinct curves, so none is stored as a link to another.
            std::vector<cmsUInt16Number> table(curveEntries);
            // A straight ramp raised by i and capped at 65,535. With 20,000 points and i = 2 it
            // starts at 2, and its last point, 65,537, is cut to 65,535.
            for (cmsUInt32Number n = 0; n < curveEntries; ++n)
                table[n] = cmsUInt16Number(
                    std::min<cmsUInt32Number>(65535, n * 65535 / (curveEntries - 1) + i));
            cmsToneCurve* curve = cmsBuildTabulatedToneCurve16(nullptr, curveEntries, table.data());
            cmsWriteTag(profile.get(), curves[i], curve);
            cmsFreeToneCurve(curve);
        }
    }
    cmsUInt32Number size = 0;
    // With no buffer, the call gives just the size needed. The second call fills an array of that
    // size.
    cmsSaveProfileToMem(profile.get(), nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
    return bytes;
}

// A picture in the colour space the profile describes, encoded by Qt's writer, which embeds
// the profile as given.
QByteArray encodedWithProfile(const QByteArray& profile, const char* format)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    image.setColorSpace(QColorSpace::fromIccProfile(profile));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed write gives an empty array, which the caller asserts against.
    return writer.write(image) ? bytes : QByteArray();
}

TEST(ProfileName, IsReadFromTheProfileEmbeddedInAJPEGOrATIFF)
{
    // English stands second of three, so taking the first translation would give "Bildschirm" and
    // fail. The French-only profile shows that another language is used when there is no English.
    // The last entry is picked by index at the end of the test, so its place matters.
    const struct {
        const char* name;
        QByteArray profile;
        QString expected;
    } profiles[] = {
        { "version 2", sRGBProfile(2.1, { { "en", "US", L"Studio sRGB" } }), "Studio sRGB" },
        { "version 4, English among others",
            sRGBProfile(4.3,
                { { "de", "DE", L"Bildschirm" }, { "en", "US", L"Display" },
                    { "fr", "FR", L"\u00C9cran" } }),
            "Display" },
        { "version 4, French only",
            sRGBProfile(4.3, { { "fr", "FR", L"\u00C9cran \u00E9talonn\u00E9" } }),
            QString::fromUtf8("\u00C9cran \u00E9talonn\u00E9") },
        { "larger than a JPEG segment", sRGBProfile(2.1, { { "en", "US", L"Measured" } }, 20000),
            "Measured" },
    };
    testsupport::FixtureTree tree;
    for (const auto& p : profiles) {
        ASSERT_EQ(spotlight::ICCProfileName(p.profile).toStdString(), p.expected.toStdString())
            << p.name;
        for (const char* format : { "jpeg", "tiff" }) {
            const QByteArray file = encodedWithProfile(p.profile, format);
            ASSERT_FALSE(file.isEmpty()) << p.name << " " << format;
            // Later profiles reuse these two names, so a result remembered by path from an earlier
            // profile would fail here.
            const QString path = tree.add(QStringLiteral("picture.") + format, file);
            const QVariant read = MDItemCopyAttribute(MDItemCreate(path), kMDItemProfileName);
            EXPECT_EQ(read.toString().toStdString(), p.expected.toStdString())
                << p.name << " in a " << format;
        }
    }
    // A segment has room for 65,533 bytes, and 14 of them go to the ICC signature and the chunk
    // numbers, leaving 65,519. Three curves of 20,000 two-byte points come to about 120,000 bytes.
    EXPECT_GT(profiles[3].profile.size(), 65519) << "split over two segments";
}

TEST(ProfileName, DamagedProfilesHaveNoName)
{
    const QByteArray good = sRGBProfile(2.1, { { "en", "US", L"Studio sRGB" } });
    // The 200 bytes hold the 128-byte header, the tag count and five whole 12-byte tag entries,
    // then stop within the sixth. The last profile is complete, but its description carries no
    // text.
    const QByteArray cases[] = { {}, "not a profile", good.left(200), sRGBProfile(4.3, {}) };
    for (const QByteArray& profile : cases)
        EXPECT_EQ(spotlight::ICCProfileName(profile).toStdString(), "") << profile.size();
}

} // namespace

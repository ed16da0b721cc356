/*
 * Tests the rows of the picture info list and their styles. BuildPictureInfoList turns one record
 * into titles, values and spacers, and BuildNoneAndMultipleSelectionList makes the same shape
 * without values. The tests compare the texts in order, then check both builders against each
 * other for several sets of open sections. InfoRowStyleFor is tested apart on rows made by hand,
 * since it needs only a row and a status profile.
 */
#include "browser/tools/info/PictureInfoRows.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace {

constexpr InfoSectionsOpen kAllOpen { true, true, true, true };

// An EPS picture whose fonts and colours were read, and its embedded fonts not.
picinfo epsPicture()
{
    picinfo r;
    r.name = "badge.eps";
    r.posixPath = "/Work/badge.eps";
    r.pageText = "B-2";
    r.scalingText = "100.0%";
    r.angleText = "0.0°";
    r.fileSizeText = "922 bytes";
    r.modificationDateText = "2 Jun 2023 09:14";
    r.format = "EPS";
    r.colorSpace = "CMYK";
    r.resolutionText = "-";
    r.effectiveResolutionText = "-";
    r.layer = "Pictures";
    r.printStatusText = "✔ Print";
    // A status other than 0 lets the tests tell a status taken over from the record from the 0 of
    // a row without a picture.
    r.status = 2;
    r.statusText = "❢ Modified";
    r.details.edit().defaultAppName = "Viewer";
    r.details.edit().defaultAppVersion = "3.1";
    r.details.edit().epsFonts = { "Helvetica-Bold", "Times-Roman" };
    r.details.edit().epsFontsRead = true;
    r.details.edit().epsCustomColors = { "Harbour Blue" };
    r.details.edit().epsCustomColorsRead = true;
    r.details.edit().fileKind = "EPS image";
    r.details.edit().finderLabelText = "None";
    r.colorProfile = "-";
    r.details.edit().cameraModel = "K-20";
    r.details.edit().isoSpeedText = "200";
    r.details.edit().exposureText = "1/250";
    r.details.edit().finderComment = "From the print shop";
    return r;
}

PictureMetadataTexts someMetadata()
{
    PictureMetadataTexts m;
    // Going through pointers gives every text a dash first, so that only the camera and the
    // keywords set below differ from an absent value.
    for (QString* value : { &m.created, &m.camera, &m.fNumber, &m.focalLength, &m.aperture,
             &m.copyright, &m.software, &m.title, &m.headline, &m.description, &m.instructions,
             &m.city, &m.state, &m.country, &m.latitude, &m.longitude, &m.keywords, &m.whereFrom })
        *value = "-";
    m.camera = "Lumeno Optics";
    m.keywords = "harbour, boats";
    return m;
}

QStringList textsOf(const std::vector<PictureInfoRow>& rows)
{
    QStringList texts;
    for (const PictureInfoRow& row : rows)
        texts.append(row.text);
    return texts;
}

TEST(PictureInfoRows, OnePictureListsEverySectionInOrder)
{
    const std::vector<PictureInfoRow> rows
        = BuildPictureInfoList(epsPicture(), kAllOpen, "3.0 in × 2.0 in", someMetadata());
    // The dimensions come from the argument, not the record. The metadata section mixes two
    // sources: Camera and Keywords come from the metadata texts, while Model, ISO speed and
    // Comments come from the record's details. Spacers are empty strings between sections, with
    // none after the last.
    const QStringList expected {
        "GENERAL",
        "\tPage: \tB-2",
        "\tScale: \t100.0%",
        "\tAngle: \t0.0°",
        "\tSize: \t922 bytes",
        "\tDimensions: \t3.0 in × 2.0 in",
        "\tModified: \t2 Jun 2023 09:14",
        "\tFormat: \tEPS",
        "\tSpace: \tCMYK",
        "\tResolution: \t-",
        "\tEff. Resol.: \t-",
        "\tLayer: \tPictures",
        "\tPrintout: \t✔ Print",
        "\tStatus: \t❢ Modified",
        "",
        "DEFAULT APP",
        "\tName: \tViewer",
        "\tVersion: \t3.1",
        "",
        "EPS FONTS & COLORS",
        "\tPS fonts: \t2",
        "\tEmbedded: \tn/a",
        "\tColors: \t1",
        "",
        "IMAGE METADATA",
        "\tFile kind: \tEPS image",
        "\tTags: \tNone",
        "\tProfile: \t-",
        "\tCreated: \t-",
        "\tCamera: \tLumeno Optics",
        "\tModel: \tK-20",
        "\tF number: \t-",
        "\tFocal len: \t-",
        "\tISO speed: \t200",
        "\tExposure: \t1/250",
        "\tAperture: \t-",
        "\tCopyright: \t-",
        "\tSoftware: \t-",
        "\tTitle: \t-",
        "\tHeadline: \t-",
        "\tDescription: \t-",
        "\tInstructions: \t-",
        "\tCity: \t-",
        "\tState/Prov: \t-",
        "\tCountry: \t-",
        "\tLatitude: \t-",
        "\tLongitude: \t-",
        "\tKeywords: \tharbour, boats",
        "\tWhere from: \t-",
        "\tComments: \tFrom the print shop",
    };
    EXPECT_EQ(textsOf(rows), expected);

    // The text has to match a row exactly, because the iterator found is dereferenced at once.
    const auto rowOf = [&rows](const QString& text) {
        return *std::find_if(
            rows.begin(), rows.end(), [&](const PictureInfoRow& row) { return row.text == text; });
    };
    EXPECT_EQ(rowOf("\tDimensions: \t3.0 in × 2.0 in").type, InfoRowType::Dimensions);
    EXPECT_EQ(rowOf("\tPrintout: \t✔ Print").type, InfoRowType::Print);
    const PictureInfoRow status = rowOf("\tStatus: \t❢ Modified");
    EXPECT_EQ(status.type, InfoRowType::Status);
    EXPECT_EQ(status.status, 2);
    // listRead separates a list that was read from one that was not: the fonts were read and show
    // their count, the embedded fonts were not and show n/a.
    EXPECT_TRUE(rowOf("\tPS fonts: \t2").listRead);
    EXPECT_EQ(rowOf("\tPS fonts: \t2").type, InfoRowType::PostScriptFonts);
    EXPECT_FALSE(rowOf("\tEmbedded: \tn/a").listRead);
    EXPECT_EQ(rowOf("\tColors: \t1").type, InfoRowType::CustomColors);
    // The GENERAL title is row 0 and its 13 values are rows 1 to 13, so row 14 is the first
    // spacer.
    EXPECT_EQ(rows[14].type, InfoRowType::Spacer);
}

// Closed sections keep their titles and spacers; the rows without values have the same
// shape as a picture's.
TEST(PictureInfoRows, SectionsOpenAndCloseAlikeForOneAndForNoPicture)
{
    const InfoSectionsOpen cases[] = {
        { false, false, false, false },
        { true, false, false, false },
        { false, true, true, false },
        { false, false, false, true },
        kAllOpen,
    };
    // Value rows in each section, in section order: general, default app, EPS, metadata. A row
    // added to a section has to be counted here too.
    const std::size_t sectionRows[] = { 13, 2, 3, 25 };
    for (const InfoSectionsOpen& open : cases) {
        SCOPED_TRACE(::testing::PrintToString(open));
        const std::vector<PictureInfoRow> one
            = BuildPictureInfoList(epsPicture(), open, "-", someMetadata());
        const std::vector<PictureInfoRow> none = BuildNoneAndMultipleSelectionList(open);
        // Four titles and three spacers stay when everything is closed, which makes 7. With the
        // two middle sections open it is 7 + 2 + 3 = 12, and with all open 7 + 13 + 2 + 3 + 25 =
        // 50.
        std::size_t expected = 7;
        for (std::size_t s = 0; s < 4; ++s)
            expected += open[s] ? sectionRows[s] : 0;
        // These checks stop the test on a mismatch, because the loop below reads both lists with
        // one index.
        ASSERT_EQ(one.size(), expected);
        ASSERT_EQ(none.size(), expected);
        for (std::size_t i = 0; i < one.size(); ++i) {
            EXPECT_EQ(none[i].type, one[i].type);
            EXPECT_EQ(none[i].section, one[i].section);
            EXPECT_EQ(none[i].titleIsOpen, one[i].titleIsOpen);
            // Titles and spacers are the same in both lists. A value row is cut after its last
            // tab, so "\tPage: \tB-2" has to match "\tPage: \t".
            if (one[i].type == InfoRowType::Title || one[i].type == InfoRowType::Spacer)
                EXPECT_EQ(none[i].text, one[i].text);
            else
                EXPECT_EQ(none[i].text, one[i].text.left(one[i].text.lastIndexOf('\t') + 1));
            // Holds for the Status row too, where the picture's own row carries 2.
            EXPECT_EQ(none[i].status, 0);
            EXPECT_FALSE(none[i].listRead);
        }
        for (const InfoSection section : kInfoSections) {
            // The section's numeric value is also its index in the open flags, so the enum and the
            // flags have to keep the same order.
            const auto title = std::find_if(one.begin(), one.end(), [&](const PictureInfoRow& r) {
                return r.type == InfoRowType::Title && r.section == section;
            });
            ASSERT_NE(title, one.end());
            EXPECT_EQ(title->titleIsOpen, open[std::size_t(section)]);
            EXPECT_EQ(title->text, InfoSectionTitle(section));
        }
    }
}

TEST(PictureInfoRows, LabelsAreSmallAndValuesBoldWithTheStatusColoured)
{
    PictureInfoRow value;
    value.type = InfoRowType::Value;
    value.text = "\tPage: \t12";
    const InfoRowStyle style = InfoRowStyleFor(value, kApplicationStatusProfile);
    // One run for the label and one for the value; the indexes below need both.
    ASSERT_EQ(style.runs.size(), 2u);
    EXPECT_EQ(style.runs[0].start, 0);
    // "\tPage:" is a tab and five characters, so the label's run is 6 long and leaves out the
    // space and tab before the value.
    EXPECT_EQ(style.runs[0].length, 6); // the label's length, counted from the start
    EXPECT_EQ(style.runs[0].pointSize, 10);
    EXPECT_FALSE(style.runs[0].bold);
    // The value's run has to reach the end of the text, here position 10.
    EXPECT_EQ(style.runs[1].start + style.runs[1].length, value.text.size());
    EXPECT_TRUE(style.runs[1].bold);
    EXPECT_EQ(style.runs[1].pointSize, 11);
    EXPECT_EQ(style.rightTabStop, 63);
    EXPECT_EQ(style.paragraphSpacing, 12);
    EXPECT_EQ(style.minimumLineHeight, 15);

    // The braces follow the member order: type, text, section, open flag, status, list flag.
    PictureInfoRow title { InfoRowType::Title, "GENERAL", InfoSection::General, true, 0, false };
    const InfoRowStyle titleStyle = InfoRowStyleFor(title, kApplicationStatusProfile);
    ASSERT_EQ(titleStyle.runs.size(), 1u);
    EXPECT_TRUE(titleStyle.runs[0].bold);
    // The single run covers all 7 characters of "GENERAL". A title holds no tab, so it gets no tab
    // stop either.
    EXPECT_EQ(titleStyle.runs[0].length, 7);
    EXPECT_FALSE(titleStyle.rightTabStop);
    PictureInfoRow spacer;
    spacer.type = InfoRowType::Spacer;
    EXPECT_TRUE(InfoRowStyleFor(spacer, kApplicationStatusProfile).runs.empty());

    const QColor green = QColor::fromRgbF(0.1f, 0.8f, 0.2f);
    const QColor red = QColor::fromRgbF(1, 0, 0);
    const QColor brown = QColor::fromRgbF(0.6f, 0.4f, 0.2f);
    // The profile decides what a status number means. The application's profile gives green for 0
    // and 4 and red for 1, and the XTension profile gives green for 20. The other numbers tried
    // here, among them 9 and 7, come out brown.
    const struct {
        PictureStatusProfile profile;
        qint64 status;
        QColor color;
    } statuses[] = {
        { kApplicationStatusProfile, 0, green },
        { kApplicationStatusProfile, 4, green }, // no disk file, "❢ OK"
        { kApplicationStatusProfile, 1, red },
        { kApplicationStatusProfile, 2, brown },
        { kApplicationStatusProfile, 3, brown },
        { kApplicationStatusProfile, 9, brown },
        { kXTensionStatusProfile, 20, green },
        { kXTensionStatusProfile, 7, brown },
    };
    for (const auto& c : statuses) {
        PictureInfoRow status;
        status.type = InfoRowType::Status;
        // The text is the same in every case, so the colour can only come from the status number
        // and the profile.
        status.text = "\tStatus: \t✔ OK";
        status.status = c.status;
        // Run 1 is the value; the label before it is not what takes the status colour.
        EXPECT_EQ(InfoRowStyleFor(status, c.profile).runs.at(1).color, c.color) << c.status;
    }
}

} // namespace

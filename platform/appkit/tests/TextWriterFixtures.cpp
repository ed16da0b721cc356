/*
 * Builds the sample report the writer tests share and checks its formatting once a reader has
 * turned a written file into HTML and Qt has loaded that. The builder and the check both derive a
 * row's status, weight and colour from the row number modulo 3, so a change to one needs the same
 * change in the other. The check walks the document in reading order and so also notices rows that
 * are missing or out of order.
 */
#include "platform/appkit/tests/TextWriterFixtures.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace textwriters {

QString sampleStatus(int row)
{
    static const QString statuses[]
        = { QStringLiteral("✔ OK"), QStringLiteral("✖ Missing"), QStringLiteral("❢ Modified") };
    return statuses[row % 3];
}

appkit::AttributedText sampleReport(int rows)
{
    appkit::AttributedText text;
    appkit::TextAttributes heading;
    heading.centred = true;
    // The whole heading is one centred run of several paragraphs; the titles appended next carry
    // default attributes, which lets the check see that the centring stops.
    text.append(u"Picture List for Document: Brochure “été” 📷\r\rMade with Orvella\r\r"
                u"Date: 2 Mar 2024 at 10:15\r\r\r",
        heading);
    text.append(u"Name\tStatus\tPath\t\r\r");
    appkit::TextAttributes cell;
    cell.fontFamily = QStringLiteral("DejaVu Sans");
    cell.pointSize = 9;
    for (int row = 0; row < rows; ++row) {
        appkit::TextAttributes status = cell;
        status.bold = row % 3 != 0;
        status.foregroundColor = row % 3 == 1 ? kRed : row % 3 == 2 ? kBrown : QColor(0, 0, 0);
        text.append(QStringLiteral("pic %1 {a}\\b 日本 🌄.tif").arg(row), cell);
        text.append(u"\t");
        text.append(sampleStatus(row), status);
        text.append(u"\t");
        text.append(QStringLiteral("/Volumes/Work/Été/pic %1.tif").arg(row), cell);
        text.append(u"\t\r\r\r");
    }
    return text;
}

// A failed ASSERT here leaves this function but not the calling test, which goes on with its next
// step.
void expectSampleAttributes(const QTextDocument& document, int rows)
{
    struct Fragment {
        QString text;
        QTextCharFormat format;
        bool centred;
    };
    // The document is flattened into one list of runs, each with the alignment of its paragraph,
    // so that a search can cross block borders.
    std::vector<Fragment> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.push_back({ it.fragment().text(), it.fragment().charFormat(),
                (block.blockFormat().alignment() & Qt::AlignHCenter) != 0 });
    }
    // Gives the index of the first fragment from `from` on that contains the text, or
    // fragments.size() if there is none, which the ASSERT_LT after each search turns into a
    // failure.
    const auto fragmentWith = [&](const QString& text, size_t from) {
        for (size_t i = from; i < fragments.size(); ++i) {
            if (fragments[i].text.contains(text))
                return i;
        }
        return fragments.size();
    };
    const auto family = [](const QTextCharFormat& format) {
        return format.fontFamilies().toStringList().value(0);
    };
    size_t at = fragmentWith(QStringLiteral("Picture List"), 0);
    ASSERT_LT(at, fragments.size());
    EXPECT_EQ(family(fragments[at].format), QStringLiteral("Helvetica"));
    EXPECT_TRUE(fragments[at].centred) << "the heading";
    at = fragmentWith(QStringLiteral("Date: "), at);
    ASSERT_LT(at, fragments.size());
    EXPECT_TRUE(fragments[at].centred) << "the heading's last paragraph";
    at = fragmentWith(QStringLiteral("Status"), at);
    ASSERT_LT(at, fragments.size());
    EXPECT_FALSE(fragments[at].centred) << "the titles after the heading";
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        // The space after the number keeps row 1 from matching "pic 10 " or the path "pic 1.tif".
        // Searching from the last hit, that fragment included, still works if a reader joins
        // neighbouring runs.
        at = fragmentWith(QStringLiteral("pic %1 ").arg(row), at);
        ASSERT_LT(at, fragments.size());
        EXPECT_EQ(fragments[at].format.fontPointSize(), 9);
        EXPECT_EQ(family(fragments[at].format), QStringLiteral("DejaVu Sans"));
        EXPECT_FALSE(fragments[at].centred);
        at = fragmentWith(sampleStatus(row), at);
        ASSERT_LT(at, fragments.size());
        const QTextCharFormat& status = fragments[at].format;
        // Row 0 is plain, rows 1 and 2 are bold, row 3 is plain again. Any weight from bold up
        // counts as bold.
        EXPECT_EQ(status.fontWeight() >= QFont::Bold, row % 3 != 0);
        const QColor expected = row % 3 == 1 ? kRed : row % 3 == 2 ? kBrown : QColor(0, 0, 0);
        // Compared as 8-bit channels, the precision of colours in HTML: kBrown's 0.6, 0.4 and 0.2
        // come to 153, 102 and 51.
        EXPECT_EQ(status.foreground().color().rgb(), expected.rgb());
        EXPECT_EQ(status.fontPointSize(), 9);
    }
}

QStringList wordsByLine(const QString& text)
{
    QStringList lines = linesOf(text, false);
    // simplified() also trims the ends, so a line of nothing but tabs becomes empty.
    for (QString& line : lines)
        line = line.simplified();
    return lines;
}

} // namespace textwriters

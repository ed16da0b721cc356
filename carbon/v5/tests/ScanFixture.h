#pragma once

// Orvella5 hosted with a layout, its pictures scanned as the main dialog scans them, and the
// texts of the records read back. Picture files of JPEG and TIFF open with the desktop's
// "Picture Viewer" (version 2.4); no application takes the other types.

#include "carbon/common/tests/HostedCarbon.h"
#include "carbon/v5/PictureRecord.h"

#include <QJsonArray>

namespace carbon::v5::test {

using carbon::test::HostedOrvella5;

// The scan of the host's current layout: its count, the lists allocated for it and filled.
std::int32_t ScanCurrentLayout();

// The full list's first record of the box; fails the test when there is none.
const picinfo& RowOfBox(boxid32 box);
QString AttributeText(const picinfo& record, std::int16_t attribute);

// A project of one layout (millimetres, pages 1 | 2 3, master spreads Blank Single, Blank
// Facing and A-Master) holding the boxes, written into the tree and opened in the host.
void OpenLayoutOfBoxes(HostedOrvella5& hosted, testsupport::FixtureTree& tree,
    const QJsonArray& boxes, const QJsonArray& selection = {});
void OpenLayoutOfBoxes(carbon::test::QuarkXPressHost& host, testsupport::FixtureTree& tree,
    const QJsonArray& boxes, const QJsonArray& selection = {});
// A picture box on a page with a linked picture of the type at the path (relative to the
// tree), recorded as imported with the file's modification time (now for no file).
QJsonObject PictureBox(const testsupport::FixtureTree& tree, std::int64_t id, int page,
    const QString& path, const QString& type, const QJsonObject& extra = {});

} // namespace carbon::v5::test

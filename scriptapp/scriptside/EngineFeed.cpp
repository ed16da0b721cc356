/*
 * Hands the script side's reports to the engine, which takes them as numbered values. WriteGraphic
 * fills one shared staging record under the same ids each time, so a graphic has to be taken in
 * before the next one is written; LoadDocument keeps to this by giving WriteGraphic to the full
 * list's fill as its row callback. ReadFilesAhead stays apart from these values: it turns links
 * into requests on a FileFactsReads, which LoadDocument can later put to use.
 */
#include "scriptapp/scriptside/EngineFeed.h"

#include "scriptapp/bridge/ScriptBridge.h"
#include "scriptapp/engine/PictureInfo.h"

#include <algorithm>
#include <limits>

namespace scriptapp::scriptside {
namespace {

// The value ids of the staging record and the document.
enum : SInt32 {
    kGraphicCount = 105,
    kName = 106,
    kFormat = 107,
    kFileSize = 108,
    kColorSpace = 109,
    kLinkStatus = 110,
    kResolution = 111,
    kPageText = 112,
    kMasterPage = 113,
    kNonPrinting = 114,
    kPageNumber = 115,
    kHorizontalScale = 116,
    kVerticalScale = 117,
    kAngle = 118,
    kFirstKey = 119,
    kSecondKey = 120,
    kHFSPath = 121,
    kLinkYear = 122, // to 127: year, month, day, hour, minute, second
    kEffectiveResolution = 128,
    kSelected = 129,
    kHorizontalUnits = 130,
    kVerticalUnits = 131,
    kEPS = 132,
};

// Clamps rather than cuts off the high bits, so a large value stays large and keeps its sign:
// 3,000,000,000 bytes go out as 2,147,483,647, where a plain cast would give a negative size.
SInt32 int32Of(qint64 value)
{
    return SInt32(std::clamp<qint64>(
        value, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max()));
}

} // namespace

void WriteGraphic(const GraphicReport& graphic, qint64 documentNumber)
{
    using A = ASKAOrvella;
    A::SetStringValueToCGlobal(kName, graphic.name);
    A::SetStringValueToCGlobal(kFormat, graphic.format);
    A::SetIntValueToCGlobal(kFileSize, int32Of(graphic.size));
    A::SetStringValueToCGlobal(kColorSpace, graphic.colorSpace);
    A::SetIntValueToCGlobal(kLinkStatus, graphic.status);
    A::SetFloatValueToCGlobal(kResolution, float(graphic.resolution));
    A::SetStringValueToCGlobal(kPageText, graphic.page.text);
    A::SetBoolValueToCGlobal(kMasterPage, graphic.page.masterPage);
    A::SetBoolValueToCGlobal(kNonPrinting, graphic.nonPrinting);
    A::SetIntValueToCGlobal(kPageNumber, graphic.page.number);
    A::SetFloatValueToCGlobal(kHorizontalScale, float(graphic.horizontalScale));
    A::SetFloatValueToCGlobal(kVerticalScale, float(graphic.verticalScale));
    A::SetFloatValueToCGlobal(kAngle, float(graphic.angle));
    A::SetIntValueToCGlobal(kFirstKey, int32Of(graphic.id));
    A::SetIntValueToCGlobal(kSecondKey, int32Of(documentNumber));
    A::SetStringValueToCGlobal(kHFSPath, graphic.hfsPath);
    // Year, month, day, hour, minute, second; the report has day, month, year first.
    const QList<int> date = graphic.linkDate.value_or(QList<int>(6, 0));
    // value() gives 0 for a position the list lacks. A link date of 5, 3, 2024, 14, 30, 0 goes out
    // as 2024, 3, 5, 14, 30, 0; a graphic without one sends six zeros.
    const int fields[] = { date.value(2), date.value(1), date.value(0), date.value(3),
        date.value(4), date.value(5) };
    for (int i = 0; i < 6; ++i)
        A::SetIntValueToCGlobal(kLinkYear + i, fields[i]);
    A::SetFloatValueToCGlobal(kEffectiveResolution, float(graphic.effectiveResolution));
    A::SetBoolValueToCGlobal(kSelected, graphic.selected);
    A::SetBoolValueToCGlobal(kEPS, graphic.eps);
    A::CopyFullPathUsingFileSystemRepresentation(graphic.posixPath);
}

void ReadFilesAhead(const std::vector<LinkedFile>& files, FileFactsReads& reads)
{
    std::vector<FileFactsRequest> requests;
    requests.reserve(files.size());
    for (const LinkedFile& file : files) {
        // A link that yields no request is left out, so there may be fewer requests than files.
        if (std::optional<FileFactsRequest> request
            = FileFactsRequestFor(float(file.status), file.eps, StagedPathBytes(file.posixPath)))
            requests.push_back(std::move(*request));
    }
    ReadFileFactsAhead(reads, requests);
}

// An empty report is a valid load too: it releases the old lists and leaves a count of 0, which is
// how ScriptSide clears the engine.
void LoadDocument(
    const DocumentReport& document, qint64 documentNumber, std::shared_ptr<FileFactsReads> reads)
{
    using A = ASKAOrvella;
    A::DisposePictureListsInMemory();
    A::SetIntValueToCGlobal(kHorizontalUnits, document.horizontalUnits);
    A::SetIntValueToCGlobal(kVerticalUnits, document.verticalUnits);
    A::SetIntValueToCGlobal(kGraphicCount, SInt32(document.graphics.size()));
    A::HandleInitialize();
    // Has to come before the fill, during which the graphics' file facts are wanted.
    if (reads)
        UseFileFactsReads(std::move(reads));
    A::GetAndFillFullListEntries(SInt32(document.graphics.size()),
        [&](SInt32 row) { WriteGraphic(document.graphics[std::size_t(row)], documentNumber); });
    A::HandleActivate();
    A::SetInitialListRowSelection();
}

} // namespace scriptapp::scriptside

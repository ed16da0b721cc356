/*
 * Shows a Find's progress in window "Main" by adding a row for each match and by scripts that
 * start, step and stop the progress indicator. Rows are numbered by gFindState.rowCounter, which
 * has to be reset whenever the list is emptied. The functions that build scripts only return text,
 * so they can be checked without a window.
 */
#include "scriptapp/search/FindListRows.h"

#include "platform/carbon/PascalString.h"
#include "scriptapp/search/FindControls.h"
#include "scriptapp/window/RunAppleScript.h"
#include "scriptapp/window/ScriptText.h"
#include "scriptapp/window/WindowNames.h"
#include "scriptapp/window/WindowOperations.h"

namespace scriptapp {
namespace {

// The names are quoted, while the command goes in bare and is therefore a FixedText.
QString ChasingArrowsScript(
    const QString& indicator, const QString& window, FixedText command, bool update)
{
    ScriptText s;
    s.line("tell window ", Quoted(window));
    s.line("tell progress indicator ", Quoted(indicator));
    s.line(command);
    s.line("end tell");
    // Placed after the inner "end tell", so the update is addressed to the window and not to the
    // indicator.
    if (update)
        s.line("update");
    s.line("end tell");
    return s.text();
}

} // namespace

QString FindListKindText(const QString& finderKind, OSType fileType)
{
    if (!finderKind.isEmpty())
        return finderKind;
    // Highest byte first: 0x4A504547 gives "JPEG".
    const char type[4]
        = { char(fileType >> 24), char(fileType >> 16), char(fileType >> 8), char(fileType) };
    if (type[0] == type[1] && type[1] == type[2] && type[2] == type[3])
        return QStringLiteral("Unknown");
    return QString::fromLatin1(type, 4);
}

void SetOneFindListRow(const findinfo& match)
{
    AddListRow(kFindMatchesList, kMainWindow);
    const QStringList texts { PascalToQString(match.volume.name.data()), match.displayName,
        FindListKindText(match.kind, match.finderInfo.fdType) };
    // Raised before use, so the first match after a reset fills row 1, the row just added.
    SetListRowText(kFindMatchesList, kMainWindow, ++gFindState.rowCounter, QuotedList(texts));
}

QString StartChasingArrowsScript(const QString& indicator, const QString& window)
{
    return ChasingArrowsScript(indicator, window, "start", true);
}

QString StopChasingArrowsScript(const QString& indicator, const QString& window)
{
    return ChasingArrowsScript(indicator, window, "stop", false);
}

void AnimateChasingArrows()
{
    EnableProgressIndicator(kFindChasingArrows, kMainWindow);
    AdvanceChasingArrows();
}

void AdvanceChasingArrows()
{
    SimpleRunAppleScript(StartChasingArrowsScript(kFindChasingArrows, kMainWindow));
}

void DeleteChasingArrows()
{
    SimpleRunAppleScript(StopChasingArrowsScript(kFindChasingArrows, kMainWindow));
    HideProgressIndicator(kFindChasingArrows, kMainWindow);
}

} // namespace scriptapp

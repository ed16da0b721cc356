/*
 * Asks for a folder and hands its path with the given rows to the link or move routine. Both
 * handlers go through chooseFolder and return its error before they touch a picture. A result of
 * noErr says that a folder was chosen and the work handed over, not how single pictures fared.
 */
#include "carbon/v301/FolderActions.h"

#include "carbon/common/FolderChooser.h"
#include "carbon/common/HostStrings.h"
#include "platform/filemanager/FSSpecs.h"

#include <optional>

namespace carbon::v301 {

namespace {

// Prompts of string list 25200.
constexpr std::int16_t kLinkPrompt = 61;
constexpr std::int16_t kMovePrompt = 112;
constexpr std::int16_t kCopyPrompt = 113;
constexpr std::int16_t kCopyOnlyPrompt = 114;

// The folder chosen with the prompt, as a path; the chooser's error when there is none.
OSErr chooseFolder(std::int16_t prompt, QString* path)
{
    LocalString text;
    GETSTRING(text, prompt);
    FSSpec folder;
    if (const OSErr chosen = NavPickFolder(&folder, text); chosen != noErr)
        return chosen;
    // A folder that was picked but has no path is reported as not found, and the caller's string
    // stays unchanged.
    const std::optional<QString> found = PathOfFSSpec(folder);
    if (!found)
        return OSErr(dirNFErr);
    *path = *found;
    return noErr;
}

} // namespace

OSErr HandleLinkToFolder(const QList<std::int32_t>& rows)
{
    QString folder;
    if (const OSErr chosen = chooseFolder(kLinkPrompt, &folder); chosen != noErr)
        return chosen;
    LinkPicturesToFolder(rows, folder);
    return noErr;
}

OSErr HandleMoveToFolder(const QList<std::int32_t>& rows, MoveMode mode)
{
    // Any mode other than move and copyAndRelink gets the copy-only prompt.
    const std::int16_t prompt = mode == MoveMode::move ? kMovePrompt
        : mode == MoveMode::copyAndRelink              ? kCopyPrompt
                                                       : kCopyOnlyPrompt;
    QString folder;
    if (const OSErr chosen = chooseFolder(prompt, &folder); chosen != noErr)
        return chosen;
    MovePicturesToFolder(rows, folder, mode);
    return noErr;
}

} // namespace carbon::v301

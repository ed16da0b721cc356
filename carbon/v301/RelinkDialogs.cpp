/*
 * Runs the Relink and Unlink dialogs, whose procedures receive one message at a time from the
 * host: define, create items, open, then actions, timer ticks and the closing button. Input and
 * answer travel through globals, because a procedure is handed only the host's record. Each Run
 * function therefore sets those globals before it opens its dialog and reads the answer after the
 * dialog has closed. Relinking itself happens after the Relink dialog is gone, while the Unlink
 * answer is only returned for the caller to act on.
 */
#include "carbon/v301/RelinkDialogs.h"

#include "carbon/common/CarbonGlobals.h"
#include "carbon/common/PictureLists.h"
#include "carbon/common/XDItemStates.h"
#include "carbon/common/XDItemTexts.h"
#include "carbon/v301/LinkActions.h"
#include "carbon/v5/PictureRecord.h"
#include "carbon/v5/SearchPanelViews.h"
#include "platform/filemanager/HFSPath.h"

#include <QFileInfo>

namespace carbon::v301 {

bool g_usercanceled = false;
std::int16_t g_unlinkselection = 0;

namespace {

using namespace v5;
using xtkit::XTOp;

constexpr std::int16_t kRelinkDialog = 25203;
constexpr std::int16_t kUnlinkDialog = 25206;
constexpr std::int16_t kOKButton = 1;

namespace relinkItem {
enum : std::int16_t {
    PictureLabel = 3,
    PictureArea = 4,
    PictureName = 5,
    FoundLabel = 6,
    FoundArea = 7,
    FoundName = 8,
    Retain = 9,
    ReplaceAll = 10,
};
} // namespace relinkItem

namespace unlinkItem {
enum : std::int16_t { KeepName = 3, NoDiskFile = 4, KeepNameText = 5, NoDiskFileText = 6 };
} // namespace unlinkItem

// What the Relink dialog is run for: set by its caller, read by its procedure.
struct RelinkSubject {
    boxid32 box = 0;
    QString pictureName;
    QString foundPath;
    // Decides which choices the dialog opens with, and is passed on again when OK accepts them.
    bool diskFile = true;
};
// Replaced whole by each RunRelinkDialog call, so nothing of an earlier picture is left in it.
RelinkSubject G_RELINKSUBJECT;
// The two images are drawn on the first tick, once the dialog shows.
bool G_FIRSTTIMERELINKWAPSHOWING = false;
constexpr std::int32_t kTimerMilliseconds = 100;

// Both dialogs get their OK button here, so it must not be in the list passed in.
void createItems(std::initializer_list<std::pair<std::int16_t, std::int32_t>> items)
{
    for (const auto& [id, kind] : items)
        Host<XTOp::xdCreateItem>(id, kind, 0, 0, 0);
    Host<XTOp::xdCreateItem>(kOKButton, std::int32_t(XD_BUTTON), XD_DEFAULT_BUTTON, 0, 0);
}

void setChecked(std::int16_t id, bool checked)
{
    Host<XTOp::xdSetItemValue>(id, checked ? 1 : 0);
}

void openRelinkDialog()
{
    SetStaticControlText(relinkItem::PictureName, G_RELINKSUBJECT.pictureName);
    SetStaticControlText(relinkItem::FoundName, QFileInfo(G_RELINKSUBJECT.foundPath).fileName());
    const RelinkChoices choices = RelinkDialogOpening(G_RELINKSUBJECT.diskFile);
    setChecked(relinkItem::Retain, choices.retain);
    setChecked(relinkItem::ReplaceAll, choices.replaceAll);
    // Disabling does not change the tick set just above, and OK still reads that tick.
    if (!choices.replaceAllEnabled)
        Disable1Control(relinkItem::ReplaceAll);
    // Raised before the timer starts, so that the first tick finds it set and draws.
    G_FIRSTTIMERELINKWAPSHOWING = true;
    Host<XTOp::xdStartTimer>(kTimerMilliseconds);
}

void drawRelinkImages()
{
    if (!G_FIRSTTIMERELINKWAPSHOWING)
        return;
    // Lowered before the drawing, so any further tick returns at once and the images are drawn
    // once per opening.
    G_FIRSTTIMERELINKWAPSHOWING = false;
    DrawBoxPreviewInItem(relinkItem::PictureArea, G_RELINKSUBJECT.box, 2);
    DrawFileIconInItem(relinkItem::FoundArea, G_RELINKSUBJECT.foundPath, 1);
}

} // namespace

XTError RelinkWap(void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    // The result is 1 for the messages handled below and goes back to 0 in the default branch; the
    // Unlink procedure does the same.
    record->result = 1;
    switch (record->message) {
    case XDM_DEFINE:
        Host<XTOp::xdSetDialogResource>(G_ResSpecRef, kRelinkDialog);
        break;
    case XDM_CREATEITEMS:
        createItems({ { relinkItem::PictureLabel, XD_STATICTEXT },
            { relinkItem::PictureArea, XD_USERITEM }, { relinkItem::PictureName, XD_STATICTEXT },
            { relinkItem::FoundLabel, XD_STATICTEXT }, { relinkItem::FoundArea, XD_USERITEM },
            { relinkItem::FoundName, XD_STATICTEXT }, { relinkItem::Retain, XD_CHECKBOX },
            { relinkItem::ReplaceAll, XD_CHECKBOX } });
        break;
    case XDM_OPEN:
        openRelinkDialog();
        break;
    case XDM_TIMER:
        drawRelinkImages();
        break;
    case XDM_OK:
        AcceptRelinkDialog(G_RELINKSUBJECT.diskFile,
            { MyIsBtnChecked(relinkItem::Retain), MyIsBtnChecked(relinkItem::ReplaceAll), true });
        break;
    case XDM_CANCEL:
        // Cancelling only raises the flag; it is RunRelinkDialog that then skips the relink.
        g_usercanceled = true;
        break;
    default:
        record->result = 0;
        break;
    }
    return XT_NOERR;
}

XTError UnlinkWap(void* cbparam)
{
    auto* record = static_cast<xdwapparamrec*>(cbparam);
    record->result = 1;
    switch (record->message) {
    case XDM_DEFINE:
        Host<XTOp::xdSetDialogResource>(G_ResSpecRef, kUnlinkDialog);
        break;
    case XDM_CREATEITEMS:
        createItems({ { unlinkItem::KeepName, XD_RADIOBUTTON },
            { unlinkItem::NoDiskFile, XD_RADIOBUTTON }, { unlinkItem::KeepNameText, XD_STATICTEXT },
            { unlinkItem::NoDiskFileText, XD_STATICTEXT } });
        break;
    case XDM_OPEN:
        setChecked(unlinkItem::KeepName, true);
        setChecked(unlinkItem::NoDiskFile, false);
        break;
    case XDM_ITEMACTION:
        // Both buttons are written on each click, which keeps exactly one of them on: a click on
        // NoDiskFile sets KeepName to 0 and NoDiskFile to 1. Actions of other items leave the pair
        // alone.
        if (record->item == unlinkItem::KeepName || record->item == unlinkItem::NoDiskFile) {
            setChecked(unlinkItem::KeepName, record->item == unlinkItem::KeepName);
            setChecked(unlinkItem::NoDiskFile, record->item == unlinkItem::NoDiskFile);
        }
        break;
    case XDM_OK:
        // Written on OK alone. A cancel falls to the default branch and leaves the 0 that
        // RunUnlinkDialog stored.
        g_unlinkselection = MyIsBtnChecked(unlinkItem::KeepName) ? 1 : 2;
        break;
    default:
        record->result = 0;
        break;
    }
    return XT_NOERR;
}

void RunRelinkDialog(std::int32_t row, const QString& foundPath)
{
    picinfo picture;
    GetPictureRowDataFromDisplayList(row, picture);
    // A path that cannot be converted becomes an empty string, and the dialog then shows an empty
    // picture name.
    const QString path = POSIXPathFromHFSPath(picture.pathReference.text()).value_or(QString());
    // Must be filled before the dialog opens, since the open message reads the names and the disk
    // file state from it.
    G_RELINKSUBJECT = { picture.header.boxID, QFileInfo(path).fileName(), foundPath,
        picture[kDiskFile].value[0] != kNoDiskFile };
    // The dialog procedure only ever raises this flag, so without the reset one cancel would block
    // every later relink.
    g_usercanceled = false;
    Host<XTOp::xdOpenDialog>(gXtrelinkwapcbcode, std::int32_t(0), std::int32_t(0));
    if (!g_usercanceled)
        HandleRelinkPicture(row, foundPath);
}

std::int16_t RunUnlinkDialog()
{
    // Cleared so that a cancelled dialog cannot return the answer of the previous run.
    g_unlinkselection = 0;
    Host<XTOp::xdOpenDialog>(gXtunlinkwapcbcode, std::int32_t(0), std::int32_t(0));
    return g_unlinkselection;
}

} // namespace carbon::v301

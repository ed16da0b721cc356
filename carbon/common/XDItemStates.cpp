/*
 * Wraps host calls on dialog items so that callers pass an item number and get plain values back.
 * The state setters do not look at the host's result, while the readers turn a failure into a
 * usable answer, such as no rows, unchecked or no dialog open. The routines over rows share
 * rowCount, so none of an item's rows are touched when its count can't be read.
 */
#include "carbon/common/XDItemStates.h"

#include "carbon/common/CarbonGlobals.h"

namespace carbon {

namespace {

using xtkit::XTOp;

constexpr std::int16_t kNoItem = -1;
constexpr std::int16_t kLastCharacter = 32767;

std::int32_t rowCount(std::int16_t item)
{
    std::int32_t count = 0;
    return Host<XTOp::xdRowCount>(item, &count) == XT_NOERR ? count : 0;
}

void removeAllRows(std::int16_t item)
{
    // Goes from the last row down, so that a removal doesn't shift the rows still to go: with 3
    // rows, 2, 1, 0.
    for (std::int32_t row = rowCount(item) - 1; row >= 0; --row)
        Host<XTOp::xdRemoveRow>(item, row);
}

} // namespace

void Enable1Control(std::int16_t item)
{
    Host<XTOp::xdSetItemState>(item, std::int16_t(XD_STATE_ENABLED));
}

void Disable1Control(std::int16_t item)
{
    Host<XTOp::xdSetItemState>(item, std::int16_t(XD_STATE_DISABLED));
}

void Hide1Control(std::int16_t item)
{
    Host<XTOp::xdSetItemState>(item, std::int16_t(XD_STATE_HIDDEN));
}

void Move1Control(std::int16_t item, std::int16_t horizontal, std::int16_t vertical)
{
    xtrect rect {};
    // Without the current rectangle there is nothing to offset, and the item stays put.
    if (Host<XTOp::xdItemRect>(item, &rect) != XT_NOERR)
        return;
    MyOffSetXRect(&rect, horizontal, vertical);
    Host<XTOp::xdSetItemRect>(item, &rect, std::uint8_t(1));
}

std::int32_t ItemValue(std::int16_t item, std::int32_t unanswered)
{
    // Set beforehand, since the host's result is not checked here.
    std::int32_t value = unanswered;
    Host<XTOp::xdItemValue>(item, &value);
    return value;
}

bool MyIsBtnChecked(std::int16_t item)
{
    std::int32_t value = 0;
    return Host<XTOp::xdItemValue>(item, &value) == XT_NOERR && value == 1;
}

void SelectField(std::int16_t item)
{
    Host<XTOp::xdSelectText>(item, std::int16_t(0), kLastCharacter);
}

void ForceLoseFocusOnAnyEditField()
{
    Host<XTOp::xdSetFocus>(kNoItem);
}

void RedrawDialog(WindowRef window)
{
    // Pending drawing comes first, so that the flush carries it to the screen.
    Host<XTOp::xdDrawPending>();
    QDFlushPortBuffer(window);
}

bool IsADialogOpen()
{
    std::uint8_t shown = 0;
    return Host<XTOp::screenFrontDialog>(&shown) == XT_NOERR && shown;
}

DialogRef MyGetDialogFromWindow(WindowRef window)
{
    return GetDialogFromWindow(window);
}

void MyGetLocalMouse(Point* point, WindowRef window)
{
    *point = GetWindowMouseLocation(window);
}

void MyOffSetXRect(xtrect* rect, std::int16_t horizontal, std::int16_t vertical)
{
    // Both edges of a pair get the same offset, so width and height stay as they were.
    rect->left = std::int16_t(rect->left + horizontal);
    rect->right = std::int16_t(rect->right + horizontal);
    rect->top = std::int16_t(rect->top + vertical);
    rect->bottom = std::int16_t(rect->bottom + vertical);
}

void MyZoomRects()
{
}

void myNavWindowEventProc(std::int32_t, void*, void*)
{
}

void EmptyList(std::int16_t item)
{
    removeAllRows(item);
}

void MyEmptyPopUp(std::int16_t item)
{
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(0));
    removeAllRows(item);
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(1));
}

void DisableAllPopUpRows(std::int16_t item)
{
    // Drawing is off during the loop, so the pop-up isn't redrawn row by row.
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(0));
    for (std::int32_t row = 0, count = rowCount(item); row < count; ++row)
        Host<XTOp::xdSetRowEnabled>(item, row, std::uint8_t(0));
    Host<XTOp::xdSetDrawing>(item, std::uint8_t(1));
}

} // namespace carbon

#pragma once

// The XTensions' information panel below the preview and the name: one text field per
// attribute, the units pop-up of the dimensions, the print setting pull-down, the icons of the
// file and of its default application, the label swatch (or the no-label mark) and the
// pull-downs of the EPS fonts, embedded fonts and custom colours. It takes the place of the
// browser's information table and export button; the preview, the name, rename in place,
// reveal and show in layout stay the browser panel's; its path pull-down lists the HFS path
// from the volume down (XTPathPullDown.h). Every refresh of the browser panel refreshes it too.

#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/info/XTAttributeFields.h"

#include <QWidget>

struct BrowserActions;
class LeftPanel;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace xtension {

class XTAttributeFieldsPanel : public QWidget, public GlobalsAccess {
    Q_OBJECT

public:
    static constexpr int kIconSize = 32;

    // Placed on the browser panel's side, below its name and buttons.
    explicit XTAttributeFieldsPanel(LeftPanel& leftPanel);

    // The browser panel's refresh, then this panel's.
    void registerActions(BrowserActions& actions);

    // The units item "dimensionsUnits" names selected, the no-label mark hidden.
    void leftPanelLoadControls();
    void displaySelectedRowInLeftPlacard();

    QLabel* field(AttributeField which) const { return fields_[std::size_t(which)]; }
    QComboBox* dimensionsPopUp() const { return dimensionsPopUp_; }
    QToolButton* suppressionPopUp() const { return suppressionPopUp_; }
    QToolButton* epsPullDown(EPSList list) const { return epsPullDowns_[std::size_t(list)]; }
    QLabel* creatorIcon() const { return creatorIcon_; }
    QLabel* finderIcon() const { return finderIcon_; }
    QLabel* finderLabelSwatch() const { return finderLabelSwatch_; }
    QLabel* noneX() const { return noneX_; }
    // Whether the icon view shows the generic icon.
    static bool showsGenericIcon(const QLabel& view);

private:
    void buildFields();
    // Item 0 the title, then the list's names of the first selected picture, without actions.
    void menuNeedsUpdate(EPSList list);
    void updatePrintMarks();
    // The path pull-down's items, after the browser panel's own menuNeedsUpdate.
    void pathMenuNeedsUpdate();
    void pathPopUpAction(int item);
    void setIcon(QLabel& view, bool generic, const QString& path);

    LeftPanel& leftPanel_;
    std::array<QLabel*, kAttributeFieldCount> fields_ {};
    std::array<QToolButton*, 3> epsPullDowns_ {};
    QComboBox* dimensionsPopUp_ = nullptr;
    QToolButton* suppressionPopUp_ = nullptr;
    QLabel* creatorIcon_ = nullptr;
    QLabel* finderIcon_ = nullptr;
    QLabel* finderLabelSwatch_ = nullptr;
    QLabel* noneX_ = nullptr;
};

} // namespace xtension

#pragma once

// The sorting controller: orders the display list by the sort column's option after every
// rebuild, turns header clicks into sort settings and runs the select pop-up. It answers the
// sorting group of the actions.

#include "browser/core/SharedInstance.h"
#include "browser/core/Sorting.h"
#include "browser/prefs/GlobalsAccess.h"

#include <QObject>

struct BrowserActions;
class QComboBox;

class Sorting final : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    Sorting(QComboBox& selectPopUp, const BrowserActions& actions);

    // The one the session installed; nullptr while there is none.
    static Sorting* sharedSortingInstance() { return SharedInstance<Sorting>::get(); }

    void registerActions(BrowserActions& actions);

    // Rebuilds the display list and sorts it by the header's column (the load, a column's
    // new option); in list view the selection is kept by picture id. The order stays.
    void handleClickOnColumnHeader(qint64 headerItemID);
    // The user's click on a header: the sort column clicked again flips the order; the
    // selection is kept around the rebuild.
    void userClickOnColumnHeader(qint64 headerItemID);
    void forceResortOfPictureList();

    // The pop-up's item by index; the pop-up shows its title again afterwards.
    void selectPopUpAction(qint64 item);
    // The select-same items need one reference picture.
    void updateSelectPopUp(bool enable);

    SortSettings sortSettings() const { return CurrentSortSettings(); }

private:
    // Sorts the display list just built from the full list.
    void SortFileList();
    void fillSelectPopUp();

    QComboBox& selectPopUp_;
    const BrowserActions& actions_;
};

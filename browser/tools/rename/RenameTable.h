#pragma once

// The rename tool's controller: the rename panel (its controls store the name rules in the
// preferences at once), the preview sheet with the rename list, the batch rename with relink
// on a background thread, and the information panel's rename in place.
//
// The batch works from a copy of what it needs, taken on the main thread when it starts: the
// files of the rows to rename with the picture ids of their occurrences, and the document the
// list was made from, named by its full path, so the relinks and the save reach that document
// whichever is in front by then. The thread touches no picture list and no control: what it
// reports is carried to the main thread in order and shown there. The host is asked from the
// thread, one request at a time.

#include "browser/core/RunCancel.h"
#include "browser/core/SharedInstance.h"
#include "browser/core/picinfo.h"
#include "browser/prefs/GlobalsAccess.h"
#include "browser/tools/rename/BatchRename.h"
#include "browser/tools/rename/NewNameComposition.h"
#include "browser/tools/rename/RenamePanel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <thread>

struct BrowserActions;
class QLineEdit;
class QWidget;
class RenameHost;
class RenameSheet;

class RenameTable : public QObject, public GlobalsAccess {
    Q_OBJECT

public:
    // The panel is made here; the session places it among the tool panels. The sheet, a child
    // of mainWindow, comes down over it.
    RenameTable(QWidget& mainWindow, const BrowserActions& actions, const RenameProfile& profile,
        std::shared_ptr<RenameHost> host);
    // A batch under way is told to stop and waited for: its last group is relinked.
    ~RenameTable() override;

    // The one the session installed; nullptr while there is none.
    static RenameTable* sharedRenameTableInstance() { return SharedInstance<RenameTable>::get(); }

    void registerActions(BrowserActions& actions);

    RenamePanel& panel() const { return *panel_; }
    RenameSheet& renameWindow() const { return *renameWindow_; }
    // Files renamed per host request while the batch runs.
    void setBatchGroupSize(qsizetype size) { batchGroupSize_ = size; }

    // The panel.
    void renamePanelLoadControls();
    void renameTypeMatrixAction(int row);
    void ifPopUp1Action(int index);
    void ifPopUp2Action(int index);
    void thenPopUpAction(int index);
    void newNamePopUpAction(int component);
    void leadingZerosButtonAction();
    void serialFormatPopUpAction(int index);
    void resetSerialsButtonAction();
    void removeDocumentExtensionButtonAction();
    void caseSensitiveButtonAction();
    void controlTextDidChange(QLineEdit* field);
    void setComposedExampleTemplate();

    // The preview sheet.
    void previewAndRenameButtonAction();
    void ForceBuildRenamePictureList();
    void sortingSegmentedControlAction(int segment);
    // While a batch runs it asks the batch to stop; otherwise it empties the list and ends
    // the sheet.
    void cancelButtonAction();
    // After the user's confirmation the batch starts on its thread.
    void renameAndRelinkButtonAction();

    // The information panel's rename in place: the new name checked, the file renamed (never
    // replacing), every occurrence relinked and read again, the main list re-sorted. The
    // file's own name is a success that does nothing. On failure the alert "Error renaming
    // picture." and false.
    bool renameSinglePicture(const picinfo& record, const QString& newName);

    bool isBatchRunning() const { return thread_.joinable(); }

signals:
    // The batch has ended and its outcomes are shown.
    void batchFinished(QPrivateSignal);

private:
    class BatchProgress;

    void connectControls();
    NewNameSettings newNameSettings() const;
    RenameDocument loadedDocument() const;
    void applyRuleChoice(qint64 subject, qint64 condition, qint64 action);
    void showRuleControls();
    void showComponentFields(int component);
    void sheetDidEnd();
    void startBatch();
    // The rows' statuses, on the main thread, in the order the batch made them.
    void noteRenamed(std::span<const RenameFileOutcome> outcomes);
    void endBatch(BatchRenameResult result);
    void reloadPreviewTable();

    QWidget& mainWindow_;
    const BrowserActions& actions_;
    const RenameProfile& profile_;
    const std::shared_ptr<RenameHost> host_;
    QPointer<RenamePanel> panel_; // the tool panel's page owns it once placed
    RenameSheet* renameWindow_ = nullptr; // owned by the main window
    qsizetype batchGroupSize_ = BatchRenameJob().groupSize;
    bool mustReloadFullList_ = false;
    bool closing_ = false;
    RenameDocument batchDocument_;
    std::optional<RunCancel> cancel_;
    std::atomic_bool threadDone_ { false };
    std::thread thread_;
};

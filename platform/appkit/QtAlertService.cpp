/*
 * Answers alert and panel requests by building a Qt dialog on the stack, running it modally and
 * turning what the user did into a button index or a list of paths. The public methods check for a
 * termination signal, then hand a lambda to the main thread and wait for it, so the lambda can use
 * the caller's request and result by reference. Panels pass through one file dialog class, with an
 * optional row filter and extra controls added before it runs. The folder each chooser ended in is
 * kept between calls and gives the next panel its starting point.
 */
#include "platform/appkit/QtAlertService.h"

#include "platform/appkit/MainThread.h"
#include "platform/appkit/TerminationSignals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace appkit {

namespace {

QMessageBox::Icon iconFor(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Informational:
        return QMessageBox::Information;
    case AlertStyle::Caution:
        return QMessageBox::Warning;
    case AlertStyle::Critical:
        return QMessageBox::Critical;
    }
    // Reached by a style that no case names; such an alert is shown as a warning.
    return QMessageBox::Warning;
}

// Window-modal on the sheet parent when there is one, application-modal otherwise.
void makeModal(QWidget& dialog, QWidget* sheetParent)
{
    dialog.setWindowModality(sheetParent ? Qt::WindowModal : Qt::ApplicationModal);
}

int showAlert(const AlertRequest& request)
{
    QMessageBox box(iconFor(request.style), QString(), request.message, QMessageBox::NoButton,
        request.sheetParent ? request.sheetParent->window() : nullptr);
    box.setInformativeText(request.informativeText);
    makeModal(box, request.sheetParent);

    // A request without buttons still gets one, so front() and back() below have an element to
    // return.
    const QStringList titles
        = request.buttons.isEmpty() ? QStringList { QStringLiteral("OK") } : request.buttons;
    std::vector<QPushButton*> buttons;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // The role only steers Qt's placing of the buttons. The answer is worked out from the
        // position in this list, so several buttons may share RejectRole.
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        buttons.push_back(box.addButton(titles[i], role));
    }
    box.setDefaultButton(buttons.front());
    // Esc and closing the box answer with the last button: "Cancel" when there are two.
    box.setEscapeButton(buttons.back());
    box.exec();

    // The return value of exec() is no index for buttons added by title, so the clicked one is
    // looked up by pointer. With "Save", "Discard" and "Cancel", a click on "Discard" gives 1.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    }
    // No button of ours was clicked; the answer is the same as for Esc.
    return static_cast<int>(buttons.size()) - 1;
}

// The alert's texts, then the answer of a closed box: the last button.
int reportOnStandardError(const AlertRequest& request)
{
    QByteArray text = request.message.toUtf8();
    if (!request.informativeText.isEmpty())
        text += ' ' + request.informativeText.toUtf8();
    std::fprintf(stderr, "%s\n", text.constData());
    std::fflush(stderr);
    // Matches the index showAlert gives for a closed box: three buttons give 2, and none gives 0,
    // the index of the lone "OK".
    return int(std::max<qsizetype>(request.buttons.size(), 1)) - 1;
}

// A file dialog that takes a folder with one of the bundle extensions as a chosen file.
class BundleChoosingDialog final : public QFileDialog {
public:
    BundleChoosingDialog(QWidget* parent, const QString& caption, QStringList bundleExtensions)
        : QFileDialog(parent, caption)
        , bundleExtensions_(std::move(bundleExtensions))
    {
        // Qt's own dialog, whose accept this can answer.
        setOption(QFileDialog::DontUseNativeDialog, !bundleExtensions_.isEmpty());
    }

    // To be read after the dialog was accepted. The bundle path wins because accept() below ends
    // the dialog without Qt's own handling of the selection.
    QStringList chosen() const
    {
        return bundle_.isEmpty() ? selectedFiles() : QStringList { bundle_ };
    }

    // Qt's accept would open a folder when a file is asked for, so a bundle folder has to end the
    // dialog here. With the extension "pack", choosing the folder "Plan.PACK" is accepted as it
    // stands, while "Plan" goes on to Qt and is entered. Several selected items, and save panels,
    // are left to Qt as well.
    void accept() override
    {
        const QStringList selected = selectedFiles();
        if (fileMode() != QFileDialog::AnyFile && selected.size() == 1) {
            const QFileInfo info(selected.first());
            // suffix() is the part after the last dot, without the dot, so the extensions have to
            // be given without one too.
            if (info.isDir() && bundleExtensions_.contains(info.suffix(), Qt::CaseInsensitive)) {
                bundle_ = info.absoluteFilePath();
                done(QDialog::Accepted);
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    QStringList bundleExtensions_;
    QString bundle_;
};

// Folders, and the files the request's filter accepts until every file is asked for.
class FileFilterProxy final : public QSortFilterProxyModel {
public:
    explicit FileFilterProxy(std::function<bool(const QString&)> accepts, QObject* parent)
        : QSortFilterProxyModel(parent)
        , accepts_(std::move(accepts))
    {
    }

    void showAllFiles()
    {
        // An empty function makes filterAcceptsRow take every row; the rows already judged are
        // tested again only because of the invalidation that follows.
        accepts_ = nullptr;
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!accepts_ || !files)
            return true;
        const QModelIndex index = files->index(sourceRow, 0, sourceParent);
        // Folders pass whatever the filter says, since otherwise the user could not browse to the
        // files inside them.
        return files->isDir(index) || accepts_(files->filePath(index));
    }

private:
    std::function<bool(const QString&)> accepts_;
};

// The check boxes and the show-all switch under the file browser; each box's state goes back
// into the request's when the user chooses.
void addAccessory(QFileDialog& dialog, const PanelRequest& request, FileFilterProxy* proxy,
    std::vector<QCheckBox*>& boxes)
{
    const bool hasBoxes = request.checkBoxes && !request.checkBoxes->empty();
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    // Qt's own dialog is laid out in a grid. Without that grid nothing is added and boxes stays
    // empty, which leaves the request's states untouched.
    if ((!hasBoxes && request.showAllFilesTitle.isEmpty()) || !grid)
        return;
    auto* area = new QWidget(&dialog);
    area->setObjectName(QStringLiteral("panelAccessory"));
    area->setMinimumHeight(request.accessoryHeight);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (hasBoxes) {
        for (const PanelCheckBox& box : *request.checkBoxes) {
            auto* check = new QCheckBox(box.title, area);
            check->setChecked(box.checked);
            check->setEnabled(box.enabled);
            column->addWidget(check);
            // Kept in the request's order, because showPanel copies the states back by index.
            boxes.push_back(check);
        }
    }
    if (!request.showAllFilesTitle.isEmpty()) {
        auto* all = new QCheckBox(request.showAllFilesTitle, area);
        all->setObjectName(QStringLiteral("panelShowAllFiles"));
        // Without a filter there is nothing to lift. The disabled box also keeps the user from
        // reaching the handler below, which uses proxy unchecked.
        all->setEnabled(proxy != nullptr);
        QObject::connect(all, &QCheckBox::toggled, area, [all, proxy](bool on) {
            if (!on)
                return;
            // The switch works one way: the filter is gone once dropped, so the box stays ticked
            // and can't be turned off.
            all->setEnabled(false);
            proxy->showAllFiles();
        });
        column->addWidget(all);
    }
    column->addStretch();
    grid->addWidget(area, grid->rowCount(), 0, 1, grid->columnCount());
}

// The key under which a panel's last folder is remembered. Requests that name no chooser share a
// folder when both their kind and their message agree.
QString chooserKey(const PanelRequest& request)
{
    if (!request.chooser.isEmpty())
        return request.chooser;
    return QString::number(int(request.kind)) + u'|' + request.message;
}

// Runs one panel and returns the chosen paths, or an empty list on cancel. lastDirectory is read
// for the start folder and changed only after a choice, so a cancelled panel leaves it alone.
QStringList showPanel(const PanelRequest& request, QString& lastDirectory)
{
    BundleChoosingDialog dialog(request.sheetParent ? request.sheetParent->window() : nullptr,
        request.message,
        request.kind == PanelRequest::Kind::OpenFile ? request.bundleExtensions : QStringList());
    // The order for the start folder is the request's own, then the one remembered for this
    // chooser, then home.
    makeModal(dialog, request.sheetParent);
    // A chooser not used before starts at home, not where Qt's dialogs were last.
    const QString directory = !request.directory.isEmpty() ? request.directory
        : !lastDirectory.isEmpty()                         ? lastDirectory
                                                           : QDir::homePath();
    dialog.setDirectory(directory);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.actionButton.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.actionButton);
    const bool openFile = request.kind == PanelRequest::Kind::OpenFile;
    const bool accessory = (request.checkBoxes && !request.checkBoxes->empty())
        || !request.showAllFilesTitle.isEmpty();
    FileFilterProxy* proxy = nullptr;
    std::vector<QCheckBox*> boxes;
    if (openFile && (request.fileFilter || accessory)) {
        // Only Qt's own dialog takes a filter model and an accessory area.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (request.fileFilter) {
            // The dialog is the parent and deletes the proxy, so the pointer is good for as long
            // as the dialog's controls can use it.
            proxy = new FileFilterProxy(request.fileFilter, &dialog);
            dialog.setProxyModel(proxy);
        }
        addAccessory(dialog, request, proxy, boxes);
    }

    switch (request.kind) {
    case PanelRequest::Kind::OpenFile:
        dialog.setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles
                                                           : QFileDialog::ExistingFile);
        break;
    case PanelRequest::Kind::OpenFolder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case PanelRequest::Kind::Save:
        // Replacing an existing file is confirmed by the dialog itself.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        break;
    }

    // The caller's own widget is taken by every kind of panel, unlike the check boxes, which only
    // file-opening panels get. Adding it to the layout makes it a child of the dialog until the
    // run is over.
    if (request.accessory) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(request.accessory, grid->rowCount(), 0, 1, grid->columnCount());
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (request.accessory)
        request.accessory->setParent(nullptr); // the dialog would delete it
    if (!accepted)
        return {};
    // Reached only after a choice, so cancelling discards any ticks. When no boxes were built the
    // loop does not run and a null checkBoxes is not touched.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        (*request.checkBoxes)[i].checked = boxes[i]->isChecked();
    const QStringList chosen = dialog.chosen();
    // This is the folder the dialog was showing, not the chosen item, so choosing a bundle
    // remembers the folder around it.
    if (!chosen.isEmpty())
        lastDirectory = dialog.directory().absolutePath();
    return chosen;
}

} // namespace

void QtAlertService::beep()
{
    if (isTerminatingOnSignal())
        return;
    // Doesn't wait: the lambda captures nothing and the caller needs no result.
    performOnMainThread([] { QApplication::beep(); }, false);
}

int QtAlertService::runAlert(const AlertRequest& request)
{
    if (isTerminatingOnSignal())
        return reportOnStandardError(request);
    int answer = 0;
    performOnMainThread(
        [&] {
            // The signal may have come while this waited for the main thread.
            answer = isTerminatingOnSignal() ? reportOnStandardError(request) : showAlert(request);
        },
        true);
    return answer;
}

QStringList QtAlertService::runPanel(const PanelRequest& request)
{
    if (isTerminatingOnSignal())
        return {};
    QStringList chosen;
    performOnMainThread(
        [&] {
            // The map is looked up inside the lambda to keep it on the main thread. A first use
            // adds an empty entry, which showPanel reads as no folder yet. References into a
            // std::map stay valid if a nested panel adds another key.
            if (!isTerminatingOnSignal())
                chosen = showPanel(request, lastDirectories_[chooserKey(request)]);
        },
        true);
    return chosen;
}

namespace {

AlertService* gInstalledService = nullptr;

} // namespace

// The Qt service is the default, so the interface's accessor lives beside it.
AlertService& alertService()
{
    // An installed service takes precedence; the Qt one is created at the first call that finds
    // none and then lives on with its remembered folders.
    if (gInstalledService)
        return *gInstalledService;
    static QtAlertService qtService;
    return qtService;
}

// The pointer is not owned, so the service must outlive its use here. Null brings the Qt service
// back.
void setAlertService(AlertService* service)
{
    gInstalledService = service;
}

} // namespace appkit

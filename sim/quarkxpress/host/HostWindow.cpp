/*
 * Mirrors the front project of a QuarkXPressHost and hands menu and list choices back to it.
 * Changes travel in a loop: the host emits documentsChanged, which starts refreshSoon_, and its
 * timeout calls refresh(), which rebuilds the title, the layout list and the view from the host's
 * documents. The window keeps no project state beyond what it displays. Errors bypass that loop
 * and go straight to the message label, from errorReported or from a failed open.
 */
#include "sim/quarkxpress/host/HostWindow.h"

#include "platform/appkit/AlertService.h"
#include "platform/xtkit/XTMenuTags.h"
#include "sim/quarkxpress/host/LayoutView.h"
#include "sim/quarkxpress/host/QuarkXPressHost.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sim::quarkxpress {

namespace {

constexpr int kFileMenuTag = 1;
constexpr int kUtilitiesMenuTag = 9;

} // namespace

HostWindow::HostWindow(QuarkXPressHost& host)
    : host_(host)
    , layouts_(new QComboBox)
    , scroll_(new QScrollArea)
    , view_(new LayoutView(host))
    , message_(new QLabel)
{
    setWindowTitle(QStringLiteral("QuarkXPress"));
    buildMenus();
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addWidget(layouts_);
    scroll_->setWidget(view_);
    // The view sets its own size in layoutChanged(); a resizable scroll area would stretch it to
    // the viewport instead.
    scroll_->setWidgetResizable(false);
    column->addWidget(scroll_, 1);
    message_->setWordWrap(true);
    column->addWidget(message_);
    setCentralWidget(central);
    resize(720, 560);

    connect(layouts_, &QComboBox::activated, this, &HostWindow::chooseLayout);
    // Several documentsChanged signals in one pass of the event loop restart the same zero-length
    // timer, so they end in one refresh.
    refreshSoon_.setSingleShot(true);
    refreshSoon_.setInterval(0);
    connect(&refreshSoon_, &QTimer::timeout, this, &HostWindow::refresh);
    connect(&host_, &QuarkXPressHost::documentsChanged, &refreshSoon_, qOverload<>(&QTimer::start));
    connect(&host_, &QuarkXPressHost::errorReported, message_, &QLabel::setText);
    refresh();
}

void HostWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    xtkit::setMenuItemTag(file->menuAction(), kFileMenuTag);
    file->addAction(
        QStringLiteral("Open Project…"), QKeySequence::Open, this, &HostWindow::openProject);
    file->addAction(QStringLiteral("Close Project"), QKeySequence::Close, this, [this] {
        if (const OpenProject* front = host_.documents().front())
            host_.closeProject(front->ref);
    });
    file->addSeparator();
    file->addAction(QStringLiteral("Quit"), QKeySequence::Quit, qApp, &QCoreApplication::quit);
    utilities_ = menuBar()->addMenu(QStringLiteral("Utilities"));
    xtkit::setMenuItemTag(utilities_->menuAction(), kUtilitiesMenuTag);
    connect(utilities_, &QMenu::aboutToShow, &host_, &QuarkXPressHost::updateMenus);
}

QString HostWindow::message() const
{
    return message_->text();
}

void HostWindow::openProject()
{
    appkit::PanelRequest request;
    request.message = QStringLiteral("Choose a project:");
    request.nameFilters = { QStringLiteral("Projects (*.qxp)"), QStringLiteral("All files (*)") };
    const QStringList chosen = appkit::alertService().runPanel(request);
    if (chosen.isEmpty())
        return;
    const auto opened = host_.openProject(chosen.first());
    if (const auto* error = std::get_if<QString>(&opened))
        message_->setText(*error);
}

void HostWindow::chooseLayout(int index)
{
    const OpenProject* front = host_.documents().front();
    // The index comes from a list filled from project.layouts but is used on front->layouts, so
    // the two must keep the same order. The front project may also have changed since the list was
    // filled, hence the range test.
    if (!front || index < 0 || index >= front->layouts.size())
        return;
    host_.documents().makeCurrent(front->layouts[index].doc);
    host_.noteCurrentLayoutChanged();
}

void HostWindow::refresh()
{
    const OpenProject* front = host_.documents().front();
    setWindowTitle(front ? QStringLiteral("QuarkXPress — %1").arg(front->project.name)
                         : QStringLiteral("QuarkXPress"));
    {
        // Clearing and refilling moves the current index; blocked signals keep that from looking
        // like a change of layout.
        const QSignalBlocker blocker(layouts_);
        layouts_->clear();
        if (front) {
            for (const Layout& layout : front->project.layouts)
                layouts_->addItem(layout.name);
            layouts_->setCurrentIndex(front->project.currentLayout);
        }
        layouts_->setEnabled(front != nullptr);
    }
    // The view must have its new size before the scroll area is asked to reveal a place in it.
    view_->layoutChanged();
    const QRect shown = view_->boxRect(host_.shownBox());
    // The margins are half the box plus 20 pixels around its centre: a box 100 pixels wide asks
    // for 70 on either side.
    if (!shown.isEmpty())
        scroll_->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 20,
            shown.height() / 2 + 20);
}

} // namespace sim::quarkxpress

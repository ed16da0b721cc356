/*
 * Checks that an installed alert service receives the requests, and drives the Qt service's real
 * message boxes and file dialogs. A Qt call returns only once its dialog is answered, so each test
 * first starts a polling timer and then makes the call; the timer fires from the event loop that
 * runs meanwhile, finds the visible dialog and acts on it. Arming the timer after the call would
 * leave the dialog waiting.
 */
#include "platform/appkit/AlertService.h"

#include "platform/appkit/QtAlertService.h"
#include "tests/support/FixtureTree.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using appkit::AlertRequest;
using appkit::AlertStyle;

// Answers at once with the preset index and keeps the requests for inspection; a panel returns no
// paths, as if nothing was chosen.
class ScriptedAlerts final : public appkit::AlertService {
public:
    int answer = 0;
    QList<AlertRequest> alerts;
    int beeps = 0;

    void beep() override { ++beeps; }
    int runAlert(const AlertRequest& request) override
    {
        alerts.push_back(request);
        return answer;
    }
    QStringList runPanel(const appkit::PanelRequest&) override { return {}; }
};

QMessageBox* visibleMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Acts on the message box as soon as one is up, from the main event loop.
void answerWhenShown(std::function<void(QMessageBox&)> act)
{
    // Allocated on the heap because it must outlive this function; it deletes itself once a box
    // was found.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QMessageBox* box = visibleMessageBox()) {
            // Stopped before acting, so that events handled during act cannot start it a second
            // time. Deletion is deferred because this lambda runs from the timer's own signal.
            poll->stop();
            poll->deleteLater();
            act(*box);
        }
    });
    poll->start();
}

// The title must match exactly. If no button has it, nothing is clicked and the box stays up,
// which keeps the test waiting.
void clickButton(QMessageBox& box, const QString& title)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == title)
            button->click();
    }
}

} // namespace

TEST(AlertService, InstalledServiceAnswersUntilRemoved)
{
    ScriptedAlerts scripted;
    scripted.answer = 1;
    appkit::setAlertService(&scripted);

    AlertRequest request;
    request.style = AlertStyle::Critical;
    request.message = QStringLiteral("Are you sure you want to proceed?");
    request.buttons = { QStringLiteral("Rename"), QStringLiteral("Cancel") };
    EXPECT_EQ(appkit::alertService().runAlert(request), 1);
    appkit::alertService().beep();
    ASSERT_EQ(scripted.alerts.size(), 1);
    EXPECT_EQ(scripted.alerts[0].message, request.message);
    EXPECT_EQ(scripted.beeps, 1);

    // The service is held by address, so it is removed before scripted goes out of scope; null
    // makes the Qt service answer again.
    appkit::setAlertService(nullptr);
    EXPECT_NE(dynamic_cast<appkit::QtAlertService*>(&appkit::alertService()), nullptr);
}

TEST(QtAlertService, AnswerIsTheIndexOfThePressedButton)
{
    QWidget window;
    window.show();
    const QStringList twoButtons = { QStringLiteral("Rename"), QStringLiteral("Cancel") };
    const struct {
        const char* name;
        QStringList buttons;
        QWidget* sheetParent;
        std::function<void(QMessageBox&)> act;
        int answer;
    } cases[] = {
        { "no titles give OK", {}, nullptr, [](QMessageBox& b) { clickButton(b, "OK"); }, 0 },
        { "first", twoButtons, nullptr, [](QMessageBox& b) { clickButton(b, "Rename"); }, 0 },
        { "second", twoButtons, nullptr, [](QMessageBox& b) { clickButton(b, "Cancel"); }, 1 },
        { "closing picks the last", twoButtons, nullptr, [](QMessageBox& b) { b.close(); }, 1 },
        { "as a sheet", twoButtons, &window,
            [&window](QMessageBox& b) {
                // Checked here because the box can be examined while it is up, before the click
                // ends the call.
                EXPECT_EQ(b.windowModality(), Qt::WindowModal);
                EXPECT_EQ(b.parentWidget(), &window);
                clickButton(b, "Cancel");
            },
            1 },
    };
    appkit::QtAlertService service;
    for (const auto& c : cases) {
        // Each case arms a new timer, since the previous one is gone after its single answer.
        answerWhenShown(c.act);
        AlertRequest request;
        request.message = QStringLiteral("The file could not be moved.");
        request.informativeText = QStringLiteral("A file of that name exists.");
        request.buttons = c.buttons;
        request.sheetParent = c.sheetParent;
        EXPECT_EQ(service.runAlert(request), c.answer) << c.name;
    }
}

// Chooses the path in the file dialog as soon as one is up, noting the folder it opened in.
void chooseWhenShown(const QString& path, QString* openedIn)
{
    // Like the timer for message boxes, it is armed before the panel is run and removes itself at
    // the first visible file dialog.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, path, openedIn] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            poll->stop();
            poll->deleteLater();
            *openedIn = dialog->directory().absolutePath();
            // The folder was noted first because selecting an absolute path can move the dialog to
            // that path's folder.
            dialog->selectFile(path);
            // Invoked by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
            return;
        }
    });
    poll->start();
}

// The steps build on each other in one service. The report chooser picks in Reports, yet the
// application panel still opens in the directory its request names. The report chooser then
// reopens in Reports although Elsewhere was chosen in between, and a chooser with a new name and
// no directory starts in the home folder.
TEST(QtAlertService, EachChooserOpensInTheFolderLastChosenInIt)
{
    testsupport::FixtureTree tree;
    const QString applications = tree.addFolder("Applications");
    const QString elsewhere = tree.add("Elsewhere/viewer.desktop", "[Desktop Entry]\n");
    const QString reports = tree.addFolder("Reports");
    appkit::QtAlertService service;
    appkit::PanelRequest application;
    application.kind = appkit::PanelRequest::Kind::OpenFile;
    application.message = QStringLiteral("Choose an application:");
    application.directory = applications;
    appkit::PanelRequest report;
    report.kind = appkit::PanelRequest::Kind::Save;
    report.chooser = QStringLiteral("report");
    report.fileName = QStringLiteral("List.rtf");
    // Differs from the report request only in its chooser name, so a different folder can come
    // only from that name.
    appkit::PanelRequest info = report;
    info.chooser = QStringLiteral("information");

    QString openedIn;
    chooseWhenShown(reports + "/List.rtf", &openedIn);
    EXPECT_EQ(service.runPanel(report), QStringList { reports + "/List.rtf" });
    chooseWhenShown(elsewhere, &openedIn);
    EXPECT_EQ(service.runPanel(application), QStringList { elsewhere });
    EXPECT_EQ(openedIn.toStdString(), applications.toStdString());

    chooseWhenShown(reports + "/List 2.rtf", &openedIn);
    service.runPanel(report);
    EXPECT_EQ(openedIn.toStdString(), reports.toStdString()) << "not the application's folder";
    chooseWhenShown(tree.path("Info.rtf"), &openedIn);
    service.runPanel(info);
    EXPECT_EQ(openedIn.toStdString(), QDir::homePath().toStdString()) << "another chooser";
}

TEST(QtAlertService, AlertAskedFromAWorkerThreadRunsOnTheMainThread)
{
    appkit::QtAlertService service;
    QThread* boxThread = nullptr;
    // Armed on the main thread, so the timer fires in the event loop kept running below.
    answerWhenShown([&boxThread](QMessageBox& box) {
        boxThread = box.thread();
        clickButton(box, "Cancel");
    });

    std::atomic<int> answer { -1 };
    std::atomic<bool> done { false };
    std::thread worker([&] {
        AlertRequest request;
        request.buttons = { QStringLiteral("Rename"), QStringLiteral("Cancel") };
        answer = service.runAlert(request);
        done = true;
    });
    // The worker's call needs the main thread to show and answer the box, so events are processed
    // until it is done; joining first would leave both threads waiting for each other.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    worker.join();

    // Button 1 is Cancel; the initial -1 would show that no answer was stored.
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(boxThread, QCoreApplication::instance()->thread());
}

#include "platform/appkit/AlertService.h"

#include "platform/appkit/QtAlertService.h"

#include <QApplication>
#include <QEventLoop>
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
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QMessageBox* box = visibleMessageBox()) {
            poll->stop();
            poll->deleteLater();
            act(*box);
        }
    });
    poll->start();
}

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
                EXPECT_EQ(b.windowModality(), Qt::WindowModal);
                EXPECT_EQ(b.parentWidget(), &window);
                clickButton(b, "Cancel");
            },
            1 },
    };
    appkit::QtAlertService service;
    for (const auto& c : cases) {
        answerWhenShown(c.act);
        AlertRequest request;
        request.message = QStringLiteral("The file could not be moved.");
        request.informativeText = QStringLiteral("A file of that name exists.");
        request.buttons = c.buttons;
        request.sheetParent = c.sheetParent;
        EXPECT_EQ(service.runAlert(request), c.answer) << c.name;
    }
}

TEST(QtAlertService, AlertAskedFromAWorkerThreadRunsOnTheMainThread)
{
    appkit::QtAlertService service;
    QThread* boxThread = nullptr;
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
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    worker.join();

    EXPECT_EQ(answer, 1);
    EXPECT_EQ(boxThread, QCoreApplication::instance()->thread());
}

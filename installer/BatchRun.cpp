/*
 * Drives an Installer by standing in for the user: the alert service is swapped for one that
 * answers from the options, and the methods behind the buttons are called directly.
 * parseBatchOptions checks the arguments first; runBatch then queues the choice of the host and
 * runs the event loop. The first actionFinished signal ends the choice and starts the action, the
 * second sets the exit code.
 */
#include "installer/BatchRun.h"

#include "installer/InstallerTexts.h"
#include "platform/appkit/AlertService.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdio>

namespace installer {

namespace {

const QString kBatch = QStringLiteral("--batch");

void print(const QString& label, const QString& text)
{
    QString shown = text;
    shown.replace(u'\r', u'\n');
    std::printf("%s: %s\n", qPrintable(label), qPrintable(shown));
    // Flushed at once, so that a script reading a pipe sees each line as it happens.
    std::fflush(stdout);
}

// The answers of a batch run, each alert printed.
class BatchAnswers final : public appkit::AlertService {
public:
    explicit BatchAnswers(const BatchOptions& options)
        : options_(options)
    {
    }

    void beep() override { }

    int runAlert(const appkit::AlertRequest& request) override
    {
        print(QStringLiteral("Alert"), request.message);
        if (!request.informativeText.isEmpty())
            print(QStringLiteral("Detail"), request.informativeText);
        // Button indexes differ between alerts: the installer puts Cancel first in one warning and
        // Continue Anyway first in the other, so the answer is looked up by its text.
        if (!request.buttons.contains(texts::kContinueAnyway))
            return 0;
        return int(request.buttons.indexOf(
            options_.continueAnyway ? texts::kContinueAnyway : texts::kCancel));
    }

    QStringList runPanel(const appkit::PanelRequest& request) override
    {
        if (request.kind == appkit::PanelRequest::Kind::OpenFile)
            return { options_.host };
        if (request.kind == appkit::PanelRequest::Kind::OpenFolder && options_.folder)
            return { *options_.folder };
        return {};
    }

private:
    // Only a reference, so the options must outlive this object.
    const BatchOptions& options_;
};

} // namespace

bool asksForBatch(const QStringList& arguments)
{
    return arguments.contains(kBatch);
}

std::variant<BatchOptions, QString> parseBatchOptions(const QStringList& arguments)
{
    BatchOptions options;
    int actions = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The word after --host or --folder is its value whatever it looks like: "--host
        // --install" makes "--install" the host, leaves actions at 0 and is refused below.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == kBatch)
            continue;
        if (argument == QLatin1String("--host") && hasValue)
            options.host = arguments[++i];
        else if (argument == QLatin1String("--folder") && hasValue)
            options.folder = arguments[++i];
        else if (argument == QLatin1String("--continue-anyway"))
            options.continueAnyway = true;
        else if (argument == QLatin1String("--install")
            || argument == QLatin1String("--uninstall")) {
            options.action = argument == QLatin1String("--install")
                ? BatchOptions::Action::install
                : BatchOptions::Action::uninstall;
            ++actions;
        } else
            return QStringLiteral("unknown option or missing value: %1").arg(argument);
    }
    if (options.host.isEmpty())
        return QStringLiteral("--host names no application");
    if (actions != 1)
        return QStringLiteral("give one of --install and --uninstall");
    return options;
}

int runBatch(Installer& installer, const BatchOptions& options)
{
    BatchAnswers answers(options);
    appkit::setAlertService(&answers);
    bool chosen = false;
    QObject::connect(&installer, &Installer::actionFinished, &installer, [&](bool succeeded) {
        if (chosen) {
            print(QStringLiteral("Message"), installer.afterInstallationMessage->text());
            QCoreApplication::exit(succeeded ? 0 : 1);
            return;
        }
        // Set before the action starts, because a refused action emits actionFinished at once,
        // from inside this handler.
        chosen = true;
        if (!succeeded) {
            QCoreApplication::exit(1);
        } else if (options.action == BatchOptions::Action::install) {
            installer.installButtonAction();
        } else if (!installer.uninstallButton->isEnabled()) {
            print(QStringLiteral("Message"), QStringLiteral("No earlier copy to remove."));
            QCoreApplication::exit(1);
        } else {
            installer.uninstallButtonAction();
        }
    });
    // Queued so that the choice begins inside exec(): a cancelled choice ends immediately, and an
    // exit() called before the loop runs would have no effect.
    QMetaObject::invokeMethod(
        &installer, [&installer] { installer.chooseApplicationButtonAction(); },
        Qt::QueuedConnection);
    const int code = QCoreApplication::exec();
    // The answers live on this stack frame, so the service must let go of them before the return.
    appkit::setAlertService(nullptr);
    return code;
}

} // namespace installer

// installer_update_bench [--in FOLDER] [--runs R]
// The user's wait for an update of the XTension, from the click on Update to the window
// painted with its message (the earlier copy is deleted after that), against one cp -a of the same
// item followed by sync (what a user updating by hand would run to be as safe), in one run. Items:
// the built Orvella7 item (about 60 MB, a few files), the same ten times over, and 20,000 small
// files in nested folders (where syncing every file on its own would lose). Each timed step runs
// after a sync of the disk; the order of the two turns each round. "first" is the first round,
// "warm" the median of the others. Needs about 3 GB free; everything it writes is removed at the
// end.
#include "bench/process-timing/ProcessTiming.h"
#include "installer/Installer.h"
#include "installer/InstallerWindow.h"
#include "platform/appkit/AlertService.h"
#include "platform/appkit/Sound.h"
#include "platform/cfprefs/PropertyList.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using benchtiming::Clock;

const QString kItem = QStringLiteral("Kestrin Orvella 7.xnt");

// The host's choice by panel; no alert is expected.
class Answers final : public appkit::AlertService {
public:
    void beep() override { }
    int runAlert(const appkit::AlertRequest& request) override
    {
        std::fprintf(stderr, "unexpected alert: %s\n%s\n", qPrintable(request.message),
            qPrintable(request.informativeText));
        ++alerts;
        return 0;
    }
    QStringList runPanel(const appkit::PanelRequest&) override { return { host }; }
    QString host;
    int alerts = 0;
};

class Silence final : public appkit::SoundOutput {
public:
    void play(const QString&) override { }
};

bool run(const std::vector<std::string>& argv)
{
    return benchtiming::runCommand(argv).exitCode == 0;
}

void sync()
{
    run({ "sync" });
}

bool writeFile(const fs::path& path, std::size_t size, char fill)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::WriteOnly)
        && file.write(QByteArray(qsizetype(size), fill)) == qsizetype(size);
}

struct Input {
    std::string name;
    fs::path item; // ".../KestrinProduct/Kestrin Orvella 7.xnt"
    std::uintmax_t bytes = 0;
    std::size_t files = 0;
};

void measure(Input& input)
{
    for (const auto& entry : fs::recursive_directory_iterator(input.item)) {
        if (fs::is_regular_file(entry.symlink_status())) {
            input.bytes += entry.file_size();
            ++input.files;
        }
    }
}

std::vector<Input> makeInputs(const fs::path& holder)
{
    std::vector<Input> inputs;
    const auto itemIn = [&](const char* name) {
        const fs::path folder = holder / "Inputs" / name / "KestrinProduct";
        fs::create_directories(folder);
        return folder / kItem.toStdString();
    };
    Input built { "built item", itemIn("built") };
    run({ "cp", "-a", INSTALLER_PRODUCT, built.item.string() });
    Input large { "10x built item", itemIn("large") };
    run({ "cp", "-a", INSTALLER_PRODUCT, large.item.string() });
    for (int i = 2; i <= 10; ++i)
        run({ "cp", "-a", (large.item / "Orvella7.so").string(),
            (large.item / ("Orvella7-" + std::to_string(i) + ".so")).string() });
    Input many { "20,000 small files", itemIn("many") };
    for (int folder = 0; folder < 400; ++folder) {
        fs::path at = many.item / "Resources";
        for (int depth = 0; depth <= folder % 8; ++depth)
            at /= "Level" + std::to_string(depth);
        at /= "Folder" + std::to_string(folder);
        fs::create_directories(at);
        for (int file = 0; file < 50; ++file)
            writeFile(
                at / ("File" + std::to_string(file) + ".strings"), 4096, char('a' + file % 26));
        fs::create_symlink("File0.strings", at / "Link.strings");
    }
    for (Input* input : { &built, &large, &many }) {
        measure(*input);
        inputs.push_back(*input);
    }
    return inputs;
}

// "QuarkXPress 2015.app" with its XTensions folder beside it, holding an earlier copy.
QString makeHost(const fs::path& folder, const Input& input)
{
    const fs::path app = folder / "QuarkXPress 2015.app";
    fs::create_directories(app / "Contents" / "MacOS");
    fs::create_directories(folder / "XTensions");
    cfprefs::writePropertyListFile(
        QString::fromStdString((app / "Contents" / "Info.plist").string()),
        QVariantMap { { "CFBundleShortVersionString", "11.0.0" },
            { "CFBundleIdentifier", "com.quark.QuarkXPress" } });
    run({ "cp", "-a", input.item.string(), (folder / "XTensions" / kItem.toStdString()).string() });
    return QString::fromStdString(app.string());
}

// One click on Update to the painted message; seconds, or -1 when it did not succeed.
double timedUpdate(installer::InstallerWindow& window, Answers& answers, const QString& host)
{
    installer::Installer& in = window.installer();
    QEventLoop loop;
    bool succeeded = false;
    const QMetaObject::Connection finished
        = QObject::connect(&in, &installer::Installer::actionFinished, &loop, [&](bool ok) {
              succeeded = ok;
              loop.quit();
          });
    answers.host = host;
    in.chooseApplicationButtonAction();
    loop.exec();
    if (!succeeded || in.installButton->text() != QLatin1String("Update"))
        return -1;
    sync();
    QEventLoop shown;
    const QMetaObject::Connection outcome
        = QObject::connect(&in, &installer::Installer::outcomeShown, &shown, &QEventLoop::quit);
    const Clock::time_point start = Clock::now();
    in.installButtonAction();
    shown.exec();
    window.grab(); // the window painted with the outcome
    const double seconds = benchtiming::secondsSince(start);
    loop.exec(); // the earlier copy deleted meanwhile
    QObject::disconnect(outcome);
    QObject::disconnect(finished);
    return succeeded ? seconds : -1;
}

double timedCopyAndSync(const Input& input, const fs::path& destination)
{
    std::error_code error;
    fs::remove_all(destination, error);
    fs::create_directories(destination.parent_path());
    sync();
    const Clock::time_point start = Clock::now();
    if (!run({ "cp", "-a", input.item.string(), destination.string() }))
        return -1;
    sync();
    return benchtiming::secondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::string in = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--in" && i + 1 < argc)
            in = argv[++i];
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(2, std::atoi(argv[++i]));
    }
    if (benchtiming::freeBytesAt(in) < (std::uint64_t(3) << 30)) {
        std::fprintf(stderr, "%s needs 3 GB free\n", in.c_str());
        return 1;
    }
    std::string holderName = in + "/orvella-installer-bench-XXXXXX";
    if (!::mkdtemp(holderName.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path holder = holderName;
    Answers answers;
    appkit::setAlertService(&answers);
    Silence silence;
    appkit::setSoundOutput(&silence);

    std::printf("%-20s %8s %7s | first: %7s %7s %6s | warm: %7s %7s %6s\n", "item", "MB", "files",
        "update", "cp+sync", "ratio", "update", "cp+sync", "ratio");
    int status = 0;
    for (const Input& input : makeInputs(holder)) {
        const fs::path hostFolder = holder / "Hosts" / input.name;
        const QString host = makeHost(hostFolder, input);
        installer::InstallerWindow window(installer::orvella7ForQ2015Profile(),
            { QString::fromStdString(input.item.parent_path().string()), QString(), QString() });
        window.show();
        window.installer().initializeInstaller();
        std::vector<double> ours;
        std::vector<double> peer;
        for (int round = 0; round < runs; ++round) {
            const fs::path peerCopy = holder / "Peer" / input.name / kItem.toStdString();
            if (round % 2 == 0) {
                ours.push_back(timedUpdate(window, answers, host));
                peer.push_back(timedCopyAndSync(input, peerCopy));
            } else {
                peer.push_back(timedCopyAndSync(input, peerCopy));
                ours.push_back(timedUpdate(window, answers, host));
            }
            if (ours.back() < 0 || peer.back() < 0 || answers.alerts) {
                std::fprintf(stderr, "%s: round %d failed\n", input.name.c_str(), round + 1);
                status = 1;
            }
        }
        const double oursWarm = benchtiming::median({ ours.begin() + 1, ours.end() });
        const double peerWarm = benchtiming::median({ peer.begin() + 1, peer.end() });
        std::printf("%-20s %8.1f %7zu | first: %6.3fs %6.3fs %5.2fx | warm: %6.3fs %6.3fs %5.2fx\n",
            input.name.c_str(), double(input.bytes) / (1 << 20), input.files, ours[0], peer[0],
            ours[0] / peer[0], oursWarm, peerWarm, oursWarm / peerWarm);
        std::fflush(stdout);
    }
    appkit::setAlertService(nullptr);
    appkit::setSoundOutput(nullptr);
    std::error_code error;
    fs::remove_all(holder, error);
    return status;
}

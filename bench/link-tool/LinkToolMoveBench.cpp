// link_tool_move_bench [sizes] [runs]
// The link tool's move of N pictures into a folder of the same file system, each picture
// relinked and checked by reading it again through the version 7 script object over the socket
// transport, to the simulated InDesign serving from a second thread. For each size (default
// 200 and 2,000) the median of the runs (default 3; the files go back and forth between two
// folders) in milliseconds per picture, and the per-picture ratio of the largest size to the
// smallest: 1 when the cost grows linearly.
#include "bench/support/GeneratedDocument.h"
#include "bench/support/SocketHost.h"
#include "browser/core/BrowserActions.h"
#include "browser/core/BrowserGlobals.h"
#include "browser/core/PictureLists.h"
#include "browser/core/RunCancel.h"
#include "browser/core/ScanProgress.h"
#include "browser/tools/links/MoveCopyCollect.h"
#include "browser/tools/links/PictureRelinks.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/DocumentScan7.h"
#include "indesign/v7/InDesign7Host.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/appleevents/SocketTarget.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace sim::indesign;

// Goes both to gInDesignAppPath and to loadDocumentGlobals, so the two name the same application.
const QString kInDesign = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");

// Takes the scan's progress calls and drops them, as the benchmark has no window to show them in.
class SilentProgress final : public ScanProgress {
public:
    void showProgressBar(qint64, qint64, qint64) override { }
    void setProgressValue(qint64) override { }
    void hideProgressBar() override { }
    void startSpinner() override { }
    void stopSpinner() override { }
    void setCountText(const QString&) override { }
    void reloadCurrentTableAndRedisplay() override { }
    void clearCachedList() override { }
};

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3. The list must not be empty, which main ensures by
// running at least once.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Small JPEG pictures, each different.
std::optional<QStringList> writePictures(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(64, 48, QImage::Format_RGB32);
        // The product wraps at 32 bits, and because the multiplier is odd its low 24 bits, the
        // colour, differ for the first 16 million pictures. The OR sets the alpha byte to opaque.
        image.fill(QColor::fromRgb(uint(0xff000000u | uint(i * 2654435761u))));
        // Five padded digits, as in picture-00007.jpg, keep name order equal to number order.
        const QString path = QDir(folder).filePath(
            QStringLiteral("picture-%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        if (!image.save(path, "JPEG"))
            return std::nullopt;
        paths << path;
    }
    return paths;
}

struct SizeFigures {
    int pictures = 0;
    double msPerPicture = 0;
};

// The moves of one size; nothing when a move or a relink failed.
std::optional<SizeFigures> measure(int pictures, int runs)
{
    QTemporaryDir folder;
    const QString a = folder.filePath(QStringLiteral("A"));
    const QString b = folder.filePath(QStringLiteral("B"));
    // writePictures creates only A; B has to exist as the target of the first move.
    QDir().mkpath(b);
    const std::optional<QStringList> paths = writePictures(a, pictures);
    if (!paths)
        return std::nullopt;
    const auto links
        = bench::linksToPictures(*paths, [](const QString&) { return QStringLiteral("JPEG"); });
    if (!links)
        return std::nullopt;
    // One graphic per picture, graphic i taking link i, so the number of graphics found by the
    // scan can be compared with the number of pictures.
    const auto document = bench::writeGeneratedDocument(folder.path(),
        { QStringLiteral("Moves.indd"), { QStringLiteral("Layer 1") }, pictures, 20, [&](int i) {
             Graphic graphic;
             graphic.id = 1000 + i;
             graphic.placement.layer = QStringLiteral("Layer 1");
             graphic.placedSize = QSizeF(64, 48);
             graphic.link = links.value()[i];
             return graphic;
         } });
    if (!document)
        return std::nullopt;
    // Declared after the folder and before the script: locals are destroyed in reverse, so the
    // script goes first, then the host it talks to, then the files.
    bench::SocketHost host(document.value(), folder.path());
    if (!host.ready())
        return std::nullopt;

    LoadApplicationCGlobals();
    gPictureStatusProfile = kApplicationStatusProfile;
    gInDesignAppPath = kInDesign;
    WindowCallbacks callbacks;
    AEInDesignScript script(callbacks, std::make_shared<ae::SocketTarget>(host.socketPath()));
    script.loadDocumentGlobals(kInDesign);
    SilentProgress progress;
    BrowserActions actions;
    // The callback holds references to script and progress, so both must live as long as the
    // actions can be called.
    actions.window.traverseImages = [&](qint64 pictureID, qint64 transferType) {
        DocumentScan7(script, progress).TraverseImages(pictureID, transferType);
    };
    actions.tools.links.setRelinkingFailed = [] { NoteRelinkingFailed(); };
    // A named object, so that it lasts to the end of this function; an unnamed temporary would be
    // gone before the scan below.
    InstalledActionsScope installed(actions);
    // The scan supplies the records that the moves work on. A count other than the pictures
    // written ends this size before anything is timed.
    TraverseImages(0, DocumentScan7::kAllGraphics);
    if (G_FULLPICCOUNT != pictures)
        return std::nullopt;
    const LinkRequests requests = InDesign7LinkRequests(script);

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // Copied afresh for each run, because the previous move changed where the files are, and
        // before the clock starts, so the copying is not timed.
        const std::vector<picinfo> records(
            FullPictureListRecords().begin(), FullPictureListRecords().end());
        RunCancel cancel;
        const auto start = Clock::now();
        // Run 0 moves A to B, run 1 moves B back to A, and so on, so each run finds its files in
        // the folder the last one filled.
        const FolderActionRun moved = MoveCopyCollectToFolder(
            requests, RelinkAction::move, records, run % 2 ? a : b, cancel, {});
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // One failed picture discards the whole size, since a time that covers fewer moves would
        // look too fast.
        if (moved.succeeded != pictures) {
            std::fprintf(stderr, "%lld of %d moves failed\n", moved.failed, pictures);
            return std::nullopt;
        }
    }
    DisposePictureListsInMemory();
    // A median of 500 ms for 200 pictures gives 2.5 ms per picture.
    return SizeFigures { pictures, median(times) / pictures };
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    std::vector<int> sizes { 200, 2000 };
    // Sizes come as one argument separated by commas, such as 200,2000, and replace the defaults.
    if (arguments.size() > 1) {
        sizes.clear();
        for (const QString& size : arguments[1].split(u','))
            sizes.push_back(size.toInt());
    }
    // At least one run, so that median has a value to pick.
    const int runs = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 3;
    std::vector<SizeFigures> figures;
    for (int size : sizes) {
        const std::optional<SizeFigures> measured = measure(size, runs);
        if (!measured) {
            std::fprintf(stderr, "the move of %d pictures failed\n", size);
            return 1;
        }
        figures.push_back(*measured);
        std::printf("move with relinks of %5d pictures: %7.3f ms per picture (median of %d)\n",
            size, measured->msPerPicture, runs);
    }
    // Divides the last size's figure by the first's, in the order given, so sizes should be listed
    // from small to large. 2.4 ms at 2,000 and 2.0 ms at 200 print 1.20; a single size prints
    // 1.00.
    std::printf("per-picture ratio, %d to %d pictures: %.2f\n", figures.back().pictures,
        figures.front().pictures, figures.back().msPerPicture / figures.front().msPerPicture);
    return 0;
}

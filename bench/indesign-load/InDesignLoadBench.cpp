// indesign_load_bench [graphics] [runs] [loads]
// The bulk requests of a full document load on a generated document, sent to the simulated
// InDesign in this thread (in-process transport) and to one serving its socket from a second
// thread (socket transport). The requests are the ones the version 7 script object sends for
// a load (its graphics lists with the layers and profiles, then its link lists), recorded as
// it sends them. Each run times `loads` loads each way, interleaved, and prints the ratio of
// the medians (and of the fastest); then the same for the script object's whole load,
// answers turned into the lists the scan reads.
#include "bench/indesign-load/LargeDocument.h"
#include "bench/support/SocketHost.h"
#include "indesign/v7/AEInDesignScript.h"
#include "indesign/v7/WindowCallbacks.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/appleevents/SocketTarget.h"
#include "sim/indesign/events/HostedInDesign.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace sim::indesign;
using Clock = std::chrono::steady_clock;
using bench::SocketHost;

constexpr int kPictures = 300;
constexpr auto kBulkTimeout = std::chrono::seconds(30);
const QString kInDesign = QStringLiteral("/Applications/Adobe InDesign CC 2015.app");

// Hands every batch on to another target and keeps the events of each.
class RecordingTarget final : public ae::Target {
public:
    explicit RecordingTarget(ae::Target& next)
        : next_(next)
    {
    }
    ae::Reply send(
        const AppleEvent& event, std::chrono::milliseconds timeout, ae::SendMode mode) override
    {
        batches.push_back({ event });
        return next_.send(event, timeout, mode);
    }
    std::vector<ae::Reply> sendAll(
        const std::vector<AppleEvent>& events, std::chrono::milliseconds timeout) override
    {
        batches.push_back(events);
        return next_.sendAll(events, timeout);
    }
    std::vector<std::vector<AppleEvent>> batches;

private:
    ae::Target& next_;
};

// The batches the script object sends for a full load's graphics and links.
std::vector<std::vector<AppleEvent>> programRequests(ae::Target& host)
{
    auto recorder = std::make_shared<RecordingTarget>(host);
    WindowCallbacks callbacks;
    AEInDesignScript script(callbacks, recorder);
    if (!script.getAllGraphics(kInDesign).isValid() || !script.getAllItemLinks(kInDesign).isValid())
        return {};
    return recorder->batches;
}

// The answers of one full load, each batch sent together as the script object sends it;
// empty when a request failed.
std::vector<AEDesc> load(ae::Target& target, const std::vector<std::vector<AppleEvent>>& batches)
{
    std::vector<AEDesc> answers;
    for (const auto& batch : batches) {
        for (ae::Reply& reply : target.sendAll(batch, kBulkTimeout)) {
            if (!reply.ok()) {
                std::fprintf(stderr, "request failed: %d %s\n", reply.errorNumber,
                    qPrintable(reply.errorString));
                return {};
            }
            answers.push_back(std::move(reply.result));
        }
    }
    return answers;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of one call; negative when it failed.
double timed(const std::function<bool()>& work)
{
    const auto start = Clock::now();
    if (!work())
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void printSpread(const char* what, std::vector<double> ratios)
{
    std::printf("  %s: lowest %.2f, median %.2f, highest %.2f\n", what,
        *std::min_element(ratios.begin(), ratios.end()), median(ratios),
        *std::max_element(ratios.begin(), ratios.end()));
}

// Runs `runs` times `loads` interleaved loads each way and prints each run's medians and
// their ratio, with the ratio of the fastest loads (the least disturbed by other work on the
// machine); then the spread of both over the runs. False when a load failed.
bool compare(const char* title, int runs, int loads, const std::function<bool()>& inProcess,
    const std::function<bool()>& socket)
{
    std::printf(
        "%s\n  run   in-process ms   socket ms   socket / in-process   fastest each way\n", title);
    std::vector<double> ratios;
    std::vector<double> fastestRatios;
    for (int run = 1; run <= runs; ++run) {
        std::vector<double> inProcessTimes;
        std::vector<double> socketTimes;
        for (int i = 0; i < loads; ++i) {
            inProcessTimes.push_back(timed(inProcess));
            socketTimes.push_back(timed(socket));
            if (inProcessTimes.back() < 0 || socketTimes.back() < 0)
                return false;
        }
        const double inProcessMs = median(inProcessTimes);
        const double socketMs = median(socketTimes);
        ratios.push_back(socketMs / inProcessMs);
        fastestRatios.push_back(*std::min_element(socketTimes.begin(), socketTimes.end())
            / *std::min_element(inProcessTimes.begin(), inProcessTimes.end()));
        std::printf("  %3d   %13.2f   %9.2f   %19.2f   %16.2f\n", run, inProcessMs, socketMs,
            ratios.back(), fastestRatios.back());
    }
    printSpread("ratio of the medians", ratios);
    printSpread("ratio of the fastest", fastestRatios);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int graphics = arguments.size() > 1 ? arguments[1].toInt() : 10'000;
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 10;
    const int loads = arguments.size() > 3 ? arguments[3].toInt() : 5;
    if (graphics < 1 || runs < 1 || loads < 1) {
        std::fprintf(stderr, "usage: indesign_load_bench [graphics] [runs] [loads]\n");
        return 2;
    }

    QTemporaryDir folder;
    const Result<QString> document
        = bench::writeLargeDocument(folder.path(), graphics, std::min(kPictures, graphics));
    if (!document) {
        std::fprintf(stderr, "%s\n", qPrintable(document.error().message));
        return 1;
    }
    HostedInDesign local;
    if (!local.application().open(document.value())) {
        std::fprintf(stderr, "cannot open the generated document\n");
        return 1;
    }
    ae::InProcessTarget inProcess(local.handlers());
    SocketHost remote(document.value(), folder.path());
    if (!remote.ready()) {
        std::fprintf(stderr, "cannot serve the generated document on a socket\n");
        return 1;
    }
    auto socket = std::make_shared<ae::SocketTarget>(remote.socketPath());

    const auto batches = programRequests(inProcess);
    std::size_t requests = 0;
    for (const auto& batch : batches)
        requests += batch.size();
    // The first load fills the pixel-size caches and makes the connection; both ways must
    // answer alike.
    const std::vector<AEDesc> expected = load(inProcess, batches);
    if (expected.empty() || load(*socket, batches) != expected) {
        std::fprintf(stderr, "the two transports answer differently\n");
        return 1;
    }

    std::printf("full load of %d graphics: %zu bulk requests in %zu batches, %d runs of %d "
                "loads each way\n",
        graphics, requests, batches.size(), runs, loads);
    const auto requestsTo = [&](ae::Target& target) {
        return [&] { return load(target, batches).size() == requests; };
    };
    if (!compare("bulk requests", runs, loads, requestsTo(inProcess), requestsTo(*socket)))
        return 1;

    WindowCallbacks callbacks;
    AEInDesignScript local7(callbacks, std::make_shared<ae::InProcessTarget>(local.handlers()));
    AEInDesignScript remote7(callbacks, socket);
    const auto scriptLoad = [](AEInDesignScript& script) {
        return [&] {
            return script.getAllGraphics(kInDesign).isValid()
                && script.getAllItemLinks(kInDesign).isValid();
        };
    };
    if (!compare("script object's load (answers made into the scan's lists)", runs, loads,
            scriptLoad(local7), scriptLoad(remote7)))
        return 1;
    return 0;
}

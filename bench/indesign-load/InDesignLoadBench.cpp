// indesign_load_bench [graphics] [rounds]
// The bulk property requests of a full document load (every graphic's properties and its
// link's) on a generated document, sent to the simulated InDesign in this thread (in-process
// transport) and to one serving its socket from a second thread (socket transport). Prints
// the median time of a full load both ways and their ratio.
#include "bench/indesign-load/LargeDocument.h"
#include "bench/support/SocketHost.h"
#include "platform/appleevents/InProcessTarget.h"
#include "platform/appleevents/ObjectSpecifier.h"
#include "platform/appleevents/SocketTarget.h"
#include "sim/indesign/events/HostedInDesign.h"
#include "sim/indesign/events/Vocabulary.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace sim::indesign;
using namespace sim::indesign::vocabulary;
using Clock = std::chrono::steady_clock;
using bench::SocketHost;

constexpr int kPictures = 300;
constexpr auto kBulkTimeout = std::chrono::seconds(30);

AppleEvent getAsList(AEDesc specifier)
{
    AppleEvent get(kAECoreSuite, kAEGetData);
    get.putParam(keyDirectObject, std::move(specifier));
    get.putParam(keyAERequestedType, AEDesc::typeCode(typeAEList));
    return get;
}

// Sixteen requests: the graphics, their frames, nine graphic properties and five of links.
std::vector<AppleEvent> fullLoadRequests()
{
    const AEDesc graphics = ae::every(cGraphic, ae::indexed(cDocument, 1));
    const AEDesc frames = ae::property(pParent, graphics);
    const AEDesc links = ae::property(pItemLink, graphics);
    std::vector<AppleEvent> requests { getAsList(graphics), getAsList(frames),
        getAsList(ae::property(pNonprinting, frames)) };
    for (DescType property : { pSpace, pActualPpi, pEffectivePpi, pID, pRotationAngle,
             pHorizontalScale, pVerticalScale, pNonprinting })
        requests.push_back(getAsList(ae::property(property, graphics)));
    for (DescType property : { pFilePath, pStatus, pSize, pLinkType, pDate })
        requests.push_back(getAsList(ae::property(property, links)));
    return requests;
}

// The answers of one full load, the requests sent together as the script object sends them;
// empty when a request failed.
std::vector<AEDesc> load(ae::Target& target, const std::vector<AppleEvent>& requests)
{
    std::vector<AEDesc> answers;
    for (ae::Reply& reply : target.sendAll(requests, kBulkTimeout)) {
        if (!reply.ok()) {
            std::fprintf(stderr, "request failed: %d %s\n", reply.errorNumber,
                qPrintable(reply.errorString));
            return {};
        }
        answers.push_back(std::move(reply.result));
    }
    return answers;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int graphics = arguments.size() > 1 ? arguments[1].toInt() : 10'000;
    const int rounds = arguments.size() > 2 ? arguments[2].toInt() : 7;
    if (graphics < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: indesign_load_bench [graphics] [rounds]\n");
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
    ae::SocketTarget socket(remote.socketPath());

    const std::vector<AppleEvent> requests = fullLoadRequests();
    // The first load fills the pixel-size caches and makes the connection; both ways must
    // answer alike.
    const std::vector<AEDesc> expected = load(inProcess, requests);
    if (expected.empty() || load(socket, requests) != expected) {
        std::fprintf(stderr, "the two transports answer differently\n");
        return 1;
    }

    const auto timed = [&](ae::Target& target) {
        const auto start = Clock::now();
        if (load(target, requests).size() != requests.size())
            return -1.0;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> inProcessTimes;
    std::vector<double> socketTimes;
    for (int round = 0; round < rounds; ++round) {
        inProcessTimes.push_back(timed(inProcess));
        socketTimes.push_back(timed(socket));
        if (inProcessTimes.back() < 0 || socketTimes.back() < 0)
            return 1;
    }
    const double inProcessMs = median(inProcessTimes);
    const double socketMs = median(socketTimes);
    std::printf("full load of %d graphics, %zu bulk requests, median of %d rounds\n", graphics,
        requests.size(), rounds);
    std::printf("in-process transport: %9.2f ms\n", inProcessMs);
    std::printf("socket transport:     %9.2f ms\n", socketMs);
    std::printf("ratio socket / in-process: %.2f\n", socketMs / inProcessMs);
    return 0;
}

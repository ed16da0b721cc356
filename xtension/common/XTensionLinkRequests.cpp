#include "xtension/common/XTensionLinkRequests.h"

#include "xtension/common/BoxOperations.h"

#include <memory>

namespace xtension {

LinkRequests XTensionLinkRequests(const XTHost& host)
{
    // The host's answer to the last relink the requests sent.
    const auto lastRelinkResult = std::make_shared<XTError>(XT_NOERR);
    LinkRequests requests;
    requests.relinkPicture
        = [&host, lastRelinkResult](qint64 pictureID, const QString& newPath, bool) {
              *lastRelinkResult = host.relinkBox(boxid(pictureID), newPath);
              return *lastRelinkResult == XT_NOERR;
          };
    // The re-import's answer is not believed either: the box is read again.
    requests.updatePicture = [&host](qint64 pictureID) {
        return MyReimportPic(host, boxid(pictureID), 0) == XT_NOERR;
    };
    requests.lastRelinkError = [lastRelinkResult] { return qint64(*lastRelinkResult); };
    return requests;
}

} // namespace xtension

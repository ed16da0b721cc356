#pragma once

// The script side's questions to InDesign, each asked of the document named by its file's
// full path (never of whatever is in front): every property of all its graphics asked once
// in bulk with its globals, or one graphic by id. Callable on any thread.

#include "indesign/common/InDesignRequests.h"
#include "scriptapp/scriptside/InDesignReports.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace scriptapp::scriptside {

// The bundle path of the front-most running InDesign, whatever its version; nothing when
// none runs.
std::optional<QString> FrontmostInDesign();

// The path of InDesign's front document's file; nothing without one.
std::optional<QString> FrontDocumentPath(
    indesign::InDesignRequests& requests, const QString& indesignPath);

// The document's units, page places and graphics; nothing when InDesign does not answer or
// the document is not open. The links' files are handed to linkedFiles (if given) before the
// rest of the answer: once their statuses are in, each as no EPS file, and again once their
// types are; each time on a thread of its own that ends before this returns.
std::optional<DocumentReport> ReadDocument(indesign::InDesignRequests& requests,
    const QString& indesignPath, const QString& documentPath,
    const std::function<void(const std::vector<LinkedFile>&)>& linkedFiles = {});

// One graphic of the document, placed by the pages given (a graphic they do not hold is on
// no page); nothing when InDesign has no graphic of that id there.
std::optional<GraphicReport> ReadGraphic(indesign::InDesignRequests& requests,
    const QString& indesignPath, const QString& documentPath, qint64 id, const PagePlaces& pages);

} // namespace scriptapp::scriptside

#pragma once

// Error numbers of the simulated host. Object and event errors are the Apple Event Manager's
// own numbers (errAENoSuchObject, errAECorruptData, errAEEventFailed); file errors are the File
// Manager's (fnfErr, dirNFErr, ioErr, paramErr in MacTypes.h).

#include "platform/carbon/MacTypes.h"
#include "sim/common/Quoted.h"
#include "sim/indesign/model/Document.h"
#include "sim/indesign/model/Result.h"

namespace sim::indesign {

inline constexpr int kNoSuchObjectErr = -1728; // no such document, graphic or link
inline constexpr int kCorruptDocumentErr = -1702; // a document file that is not in the format
inline constexpr int kEventFailedErr = -10000; // the object cannot do that in its state
inline constexpr int kFileNotFoundErr = fnfErr;
inline constexpr int kFolderNotFoundErr = dirNFErr;
inline constexpr int kIOErr = ioErr;
inline constexpr int kParamErr = paramErr;

Error noSuchGraphic(GraphicId id);
Error noSuchDocument(const QString& name);

} // namespace sim::indesign

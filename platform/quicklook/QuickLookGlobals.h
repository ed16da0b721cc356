#pragma once

// The facility's settings, in one place. Tests change them through the same calls.

#include <QPointer>
#include <QString>

#include <chrono>

namespace quicklook {

struct GhostscriptSettings {
    QString program = QStringLiteral("gs"); // a bare name is looked up on PATH
    std::chrono::milliseconds timeLimit { 10000 }; // then the process is killed
};

GhostscriptSettings ghostscriptSettings();
void setGhostscriptSettings(const GhostscriptSettings& settings);

struct FileVersion;
class ThumbnailRequests;

// The pool ThumbnailRequests::shared() hands out; null until it is made, and again once the
// application object that owns it has gone. Main thread only.
QPointer<ThumbnailRequests>& sharedThumbnailRequests();

// The files whose version an outside renderer failed on (see RenderFailures.h); a file has
// one entry, its last failed version, and the oldest entries go first.
bool renderFailedBefore(const FileVersion& version);
void rememberRenderFailure(const FileVersion& version);

// The name written as the thumbnail cache's "Software".
inline constexpr char kThumbnailSoftware[] = "Orvella";

} // namespace quicklook

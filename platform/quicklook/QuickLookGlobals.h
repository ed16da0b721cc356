#pragma once

// The facility's settings, in one place. Tests change them through the same calls.

#include <QString>

#include <chrono>

namespace quicklook {

struct GhostscriptSettings {
    QString program = QStringLiteral("gs"); // a bare name is looked up on PATH
    std::chrono::milliseconds timeLimit { 10000 }; // then the process is killed
};

GhostscriptSettings ghostscriptSettings();
void setGhostscriptSettings(const GhostscriptSettings& settings);

// The name written as the thumbnail cache's "Software".
inline constexpr char kThumbnailSoftware[] = "Orvella";

} // namespace quicklook

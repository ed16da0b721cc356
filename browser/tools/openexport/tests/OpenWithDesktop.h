#pragma once

// The desktop the open-with tests see, installed before GIO's first question: desktop
// entries in $XDG_DATA_HOME/applications whose command records its arguments, two of them
// standing for the bundle identifiers the list is seeded with.

#include "tests/support/FixtureTree.h"
#include "tests/support/RecordingApplications.h"

#include <QString>

namespace openwithtest {

struct Desktop {
    testsupport::FixtureTree tree;
    QString script; // the recording script the entries run
    QString recorder; // "Recorder": records into launches, takes paths (%f)
    QString preview; // "Preview Stand-in", com.apple.Preview; records into previewLaunches
    QString photoshop; // "Photoshop Stand-in", com.adobe.Photoshop
    testsupport::LaunchRecords launches, previewLaunches;
};

const Desktop& desktop();

} // namespace openwithtest

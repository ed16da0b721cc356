/*
 * Turns each progress call into one line of text in a shared list, in the order the calls arrive,
 * so that a test can compare a scan's whole sequence at once.
 */
#pragma once

// A scan's progress as the list controller would see it, written down.

#include "browser/core/ScanProgress.h"

#include <QStringList>

namespace xtension::test {

class RecordingProgress : public ScanProgress {
public:
    // Nothing here clears the list, so one object used for two scans holds both.
    QStringList calls;

    void showProgressBar(qint64 minimum, qint64 maximum, qint64 value) override
    {
        // The numbers keep the argument order: minimum 0, maximum 10 and value 3 give "show 0 10
        // 3".
        calls << QStringLiteral("show %1 %2 %3").arg(minimum).arg(maximum).arg(value);
    }
    void setProgressValue(qint64 value) override { calls << QStringLiteral("value %1").arg(value); }
    void hideProgressBar() override { calls << QStringLiteral("hide"); }
    void startSpinner() override { calls << QStringLiteral("spin"); }
    void stopSpinner() override { calls << QStringLiteral("stop spinning"); }
    void setCountText(const QString& text) override { calls << QStringLiteral("text ") + text; }
    void reloadCurrentTableAndRedisplay() override { calls << QStringLiteral("reload"); }
    void clearCachedList() override { calls << QStringLiteral("clear cache"); }
};

} // namespace xtension::test

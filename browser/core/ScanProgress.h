#pragma once

// What the document scan shows while it reads the pictures: the list controller's progress
// bar, spinner and count text, and the periodic redraw of the current view's table.

#include <QString>

class ScanProgress {
public:
    virtual ~ScanProgress() = default;
    virtual void showProgressBar(qint64 minimum, qint64 maximum, qint64 value) = 0;
    virtual void setProgressValue(qint64 value) = 0;
    virtual void hideProgressBar() = 0;
    virtual void startSpinner() = 0;
    virtual void stopSpinner() = 0;
    virtual void setCountText(const QString& text) = 0;
    // Reloads the table of the current view and redisplays its window at once.
    virtual void reloadCurrentTableAndRedisplay() = 0;
    // Empties the grid's image cache.
    virtual void clearCachedList() = 0;
};

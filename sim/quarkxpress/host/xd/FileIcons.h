#pragma once

// Files' icons for owner-drawn cells, looked up off the main thread: finding a file's icon
// reads the file (its type, a desktop entry, a bundle's icon image), so a paint only draws
// the icons already found and asks for the rest, and the widget that asked repaints once
// they are in. Main thread only.

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace sim::quarkxpress {

class FileIcons {
public:
    // The file's icon when found: a null icon when nothing is at the path. None while it is
    // being looked up; `repaint` is updated when it is in.
    static std::optional<QIcon> find(const QString& path, QWidget* repaint);
};

} // namespace sim::quarkxpress

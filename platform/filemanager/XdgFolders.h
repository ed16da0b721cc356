#pragma once

// The XDG base folders of the user: the variable when it holds an absolute path, else the
// default under the home folder.

#include <QString>

namespace filemanager {

QString xdgCacheHome(); // $XDG_CACHE_HOME or ~/.cache
QString xdgConfigHome(); // $XDG_CONFIG_HOME or ~/.config
QString xdgDataHome(); // $XDG_DATA_HOME or ~/.local/share

} // namespace filemanager

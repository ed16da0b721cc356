#pragma once

// The version 3.1 application's windows, "Main" and "Relink", loaded from their descriptions,
// and views found in them by their names.

#include "platform/osa/Views.h"
#include "platform/osa/WindowModel.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orvella31test {

std::unique_ptr<osa::WindowModel> loadWindows();

// The view at the path of names from the window ("LEFTPLACARD", "LEFTPLACARD_PAGE"); null
// when one is missing.
osa::View* find(osa::WindowModel& windows, const QString& window, const QStringList& path);

template <typename T>
T& in(osa::WindowModel& windows, const QString& window, const QStringList& path)
{
    return static_cast<T&>(*find(windows, window, path));
}

osa::TableView& pictureList(osa::WindowModel& windows);

} // namespace orvella31test

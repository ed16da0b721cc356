#pragma once

// The view preferences as the list and grid use them (Globals::preferenceValue).

#include <QString>

qint64 IntegerPreference(const QString& key);
bool BooleanPreference(const QString& key);

// "viewType" values.
inline constexpr qint64 kListView = 0;
inline constexpr qint64 kGridView = 1;

// The slider's range in each view.
inline constexpr int kListRowSizeMinimum = 12;
inline constexpr int kListRowSizeMaximum = 96;
inline constexpr int kGridRowSizeMinimum = 120;
inline constexpr int kGridRowSizeMaximum = 800;

bool GridViewShown();

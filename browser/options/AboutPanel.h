#pragma once

// The application's standard About panel: its name, version and a line about what it does.

class QWidget;

// Shown without blocking, on top of parent; closing it deletes it.
void ShowAboutPanel(QWidget* parent);

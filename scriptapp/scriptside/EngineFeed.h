#pragma once

// What the script side reports to the engine, through the methods of the application object
// and the value channel, in the order the engine relies on.

#include "scriptapp/engine/FullListLoad.h"
#include "scriptapp/scriptside/InDesignReports.h"

#include <memory>

namespace scriptapp::scriptside {

// One graphic into the staging record (values 106 to 129 and 132) and its file's path; the
// second key is the script side's number for the graphic's document.
void WriteGraphic(const GraphicReport& graphic, qint64 documentNumber);

// Starts reading the files the graphics of the links will ask for when loaded; any thread.
void ReadFilesAhead(const std::vector<LinkedFile>& files, FileFactsReads& reads);

// The document's load: the lists of an earlier one released, its units and count, the lists
// made, each graphic written and taken into the full list (its file's facts taken from the
// reads given, if any), then the pictures shown and the first selected one in view.
void LoadDocument(const DocumentReport& document, qint64 documentNumber,
    std::shared_ptr<FileFactsReads> reads = {});

} // namespace scriptapp::scriptside

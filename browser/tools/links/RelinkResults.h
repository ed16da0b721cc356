#pragma once

// The link panel's results list: its entries, the texts and colours of its cells, the titles
// of the panel's main button and the totals and summary texts that go with them.

#include <QString>

#include <optional>

// The link panel's folder actions ("linkRelinkAction"), and an action code outside them.
enum class RelinkAction : qint64 { swap = 0, move = 1, copy = 2, collect = 3 };
// The stored code's action; none above 3 (the panel then leaves its controls as they are).
std::optional<RelinkAction> RelinkActionFromCode(qint64 code);

// One entry of the results list: a file of the folder with the picture it matches (swap), or
// one processed picture with its outcome (move, copy, collect).
struct RelinkResultEntry {
    QString filePath; // POSIX path of the listed file
    bool matchFound = false; // swap: a picture of the scope has this file's name
    qint64 pictureID = -1; // the matched or processed picture; -1 when none matched
    bool successfullyRelinked = false; // move, copy, collect
    QString errorMessage; // of a failure; empty on success
    bool operator==(const RelinkResultEntry&) const = default;
};

enum class RelinkResultColor { black, red, gray };

// The two lines of the name cell and their colour. fileKind is the listed file's kind, shown
// for swap.
struct RelinkResultCell {
    QString name; // the file name, "*Error*" for an entry without a path
    QString detail;
    RelinkResultColor color;
};
RelinkResultCell RelinkResultCellFor(
    const RelinkResultEntry& entry, RelinkAction action, const QString& fileKind);

// The main button's title for swap with that many matches, or for a move, copy or collect of
// that many pictures.
QString RelinkButtonTitle(RelinkAction action, qint64 count);

// "Matches: 3 (out of 10 files)".
QString SwapTotalsText(qint64 matches, qint64 files);

// What a swap, move, copy or collect tells when it is done.
QString RelinkSummaryText(RelinkAction action, qint64 succeeded, qint64 failed);

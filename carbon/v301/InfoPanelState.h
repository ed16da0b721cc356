#pragma once

// What the version 3.01 information panel shows of the one selected picture's name and
// path, as plain values: the name as text or as the field that renames the file, the path
// pop-up's rows and whether the missing picture's name goes into the search field.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace carbon::v301 {

struct PanelPicture {
    QString name;
    QString path; // colon-separated, the volume first
    bool diskFile = true;
    bool missing = false;
};

struct PanelNameState {
    bool editFieldShown = false; // item 3 instead of text 54
    bool editFieldEnabled = false;
    QStringList pathRows; // the file name first, the volume last; none without a disk file
    bool pathRowsEnabled = false;
    std::optional<QString> searchText; // the main dialog's search field

    bool operator==(const PanelNameState&) const = default;
};

PanelNameState PanelNameStateOf(const PanelPicture& picture, bool nameEditing);

// The path's components, the file name first and the volume last.
QStringList PathPopUpRowsFileFirst(const QString& path);
// The part of the path that row of those rows stands for (row 0 the whole path); none for a
// row outside them.
std::optional<QString> PathOfFileFirstRow(const QString& path, std::int32_t row);

} // namespace carbon::v301

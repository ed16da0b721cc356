#pragma once

// A new file name: the concatenation of the five components of the rules, each the text of
// its item for one picture (or the item's sample text for the panel's example).

#include "browser/tools/rename/RenameProfile.h"
#include "browser/tools/rename/RenameRules.h"

#include <QString>

#include <array>
#include <functional>

// One picture as the rename sees it; the controller fills it from the picture record.
struct RenamePicture {
    QString name; // the file name with its extension
    QString posixPath;
    qint64 linkStatus = 0; // a link status code of the profile's deliverable
    qint64 hasDiskFile = 0; // 1 when the picture's file is reached
    qint64 pageNumber = 0; // the record's page key
    QString pageText;
    bool onMasterPage = false;
    bool selected = false;

    bool operator==(const RenamePicture&) const = default;
};

// What composing needs beside the picture.
struct NewNameSettings {
    RenameRules rules;
    const RenameProfile* profile = &kApplicationRenameProfile;
    QString documentName; // the application's front document, the XTensions' project
    QString layoutName; // the XTensions' current layout
    // The preferred extension of the file's type, without the dot; empty when the type has
    // none or cannot be had. Asked only for the standard-extension item.
    std::function<QString(const QString& posixPath)> standardExtension;
};

struct NewNameComponentRec {
    QString oldName; // with its extension
    QString path;
    bool example = false; // give the item's sample text
    int componentIndex = 0; // 0 to 4
    qint64 serial = 0;
    qint64 pageNumber = 0; // 0 for a picture on a master page
    QString pageText;
};

using RenameSerials = std::array<qint64, kNewNameComponentCount>;

// Format 0 decimal; 1 and 2 bijective base 26 in capital or small letters (1 A, 26 Z, 27 AA),
// empty below 1; any other format empty.
QString SerialNumberWithFormat(qint64 serial, qint64 format);

// "0" put in front until the text is width long; unchanged when it is already, or width is 0.
QString StringAddingLeadingZeros(const QString& text, qint64 width);

// A name's extension is the text after its last ".", unless that dot begins the name.
QString NameWithoutExtension(const QString& name);
QString NameExtension(const QString& name); // without the dot; empty when there is none

QString NewNameComponentString(const NewNameComponentRec& rec, const NewNameSettings& settings);

// The new name of a picture with the current serial value of each component.
QString ComposedNewName(
    const RenamePicture& picture, const RenameSerials& serials, const NewNameSettings& settings);

// The panel's example: sample texts, the serial starts, page 1.
QString ComposedExampleTemplate(const NewNameSettings& settings);

RenameSerials SerialStarts(const RenameRules& rules);

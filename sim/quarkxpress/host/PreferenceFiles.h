#pragma once

// The preference files the host keeps for its XTensions, in its preferences folder, which is
// the user's: $XDG_CONFIG_HOME/QuarkXPress <kit>/Preferences ("QuarkXPress 5" for the version
// 5 kit). An XTension opens one by name and gets a reference number (from 1), which it closes;
// what it reads and writes goes to the file at once, at the offsets it gives. Answers are the
// File Manager's result codes (HostErrors.h).

#include "platform/xtkit/xtkit.h"
#include "sim/quarkxpress/host/HostVocabulary.h"

#include <QString>

#include <cstdint>
#include <map>

namespace sim::quarkxpress {

QString hostPreferencesFolder(HostKit kit);

class PreferenceFiles {
public:
    PreferenceFiles() = default;
    ~PreferenceFiles();
    PreferenceFiles(const PreferenceFiles&) = delete;
    PreferenceFiles& operator=(const PreferenceFiles&) = delete;

    // A file of the folder by name: XT_PERM_READ, XT_PERM_WRITE or XT_PERM_READWRITE.
    // fnfErr when there is none; *file is -1 on any failure.
    XTError open(
        const QString& folder, const QString& name, std::int32_t permission, std::int32_t* file);
    // A new empty file (the folder made when missing); dupFNErr when it exists.
    XTError create(const QString& folder, const QString& name);
    XTError length(std::int32_t file, std::int32_t* length) const;
    // Cuts or extends (with zeros) the file to the length.
    XTError setLength(std::int32_t file, std::int32_t length);
    // eofErr when the file ends before count bytes; *done holds how many were read.
    XTError read(std::int32_t file, std::int32_t offset, std::int32_t count, void* buffer,
        std::int32_t* done);
    XTError write(std::int32_t file, std::int32_t offset, std::int32_t count, const void* buffer,
        std::int32_t* done);
    XTError close(std::int32_t file);

    int live() const { return int(open_.size()); }
    // Closes every file still open.
    void clear();

private:
    struct OpenFile {
        int fd;
        std::int32_t permission;
    };
    const OpenFile* find(std::int32_t file) const;

    std::map<std::int32_t, OpenFile> open_;
    std::int32_t next_ = 0;
};

} // namespace sim::quarkxpress

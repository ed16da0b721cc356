#pragma once

#include "platform/filemanager/FileManagerState.h"

// Installs a volume table for the life of a test.
class InstalledVolumeTable {
public:
    explicit InstalledVolumeTable(std::vector<filemanager::Volume> volumes)
    {
        filemanager::setVolumeTable(filemanager::VolumeTable(std::move(volumes)));
    }
    ~InstalledVolumeTable() { filemanager::resetVolumeTable(); }
    InstalledVolumeTable(const InstalledVolumeTable&) = delete;
    InstalledVolumeTable& operator=(const InstalledVolumeTable&) = delete;
};

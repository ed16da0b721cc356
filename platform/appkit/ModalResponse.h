#pragma once

// Response codes of modal runs and sheets that the system itself gives.

namespace appkit {

enum : int {
    ModalResponseCancel = 0, // the window or sheet was closed by the user
    ModalResponseOK = 1,
    ModalResponseStop = -1000, // stopModal()
};

} // namespace appkit

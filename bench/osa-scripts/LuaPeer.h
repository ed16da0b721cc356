#pragma once

// The peer: Lua 5.4 with bindings to the window model that read like the script statements
// (window "Main", scroll view and table view by name, the data source, a data row), one
// interpreter kept for the whole run, as a program embedding Lua would keep it.

#include <QByteArray>

struct lua_State;

namespace osa {
class WindowModel;
}

class LuaPeer {
public:
    explicit LuaPeer(osa::WindowModel& windows);
    ~LuaPeer();
    LuaPeer(const LuaPeer&) = delete;
    LuaPeer& operator=(const LuaPeer&) = delete;

    // Compiles and runs the chunk; false when either fails.
    bool run(const QByteArray& chunk);
    const char* lastError() const { return error_.constData(); }

private:
    lua_State* state_;
    QByteArray error_;
};

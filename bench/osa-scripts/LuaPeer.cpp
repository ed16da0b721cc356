/*
 * Runs Lua chunks against the window model through a few C functions registered as globals.
 * Window, scroll view and table view travel between those functions as light userdata, bare
 * pointers that Lua neither owns nor frees, while a data row travels as a small Lua table. A chunk
 * narrows down from window to table, then appends a row or sets its cells. A binding that fails
 * raises a Lua error, which ends the chunk and comes back from run as false with its message kept.
 */
#include "LuaPeer.h"

#include "platform/osa/WindowModel.h"

#include <lua.hpp>

namespace {

osa::WindowModel* windowsOf(lua_State* state)
{
    return static_cast<osa::WindowModel*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// Light userdata carries no type of its own, so the kind is compared before callers downcast; a
// null or non-userdata argument takes the same error path.
osa::View* viewArgument(lua_State* state, int index, osa::ViewKind kind)
{
    auto* view = static_cast<osa::View*>(lua_touserdata(state, index));
    if (!view || view->kind() != kind)
        luaL_error(state, "no such object");
    return view;
}

QString textArgument(lua_State* state, int index)
{
    // The length comes from Lua, so text holding a zero byte is not cut short there.
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, index, &length);
    return QString::fromUtf8(text, qsizetype(length));
}

int window(lua_State* state)
{
    osa::Window* found = windowsOf(state)->window(textArgument(state, 1));
    if (!found)
        return luaL_error(state, "no such window");
    lua_pushlightuserdata(state, found);
    return 1;
}

// child(container, name) of the kind the binding is for.
template <osa::ViewKind Kind> int child(lua_State* state)
{
    auto* container = static_cast<osa::View*>(lua_touserdata(state, 1));
    osa::View* found = container ? container->child(textArgument(state, 2)) : nullptr;
    if (!found || found->kind() != Kind)
        return luaL_error(state, "no such object");
    lua_pushlightuserdata(state, found);
    return 1;
}

int dataSource(lua_State* state)
{
    // The data source is the table view itself under another name; the call only checks the kind
    // and hands the same pointer back.
    lua_pushlightuserdata(state, viewArgument(state, 1, osa::ViewKind::TableView));
    return 1;
}

int makeDataRow(lua_State* state)
{
    static_cast<osa::TableView*>(viewArgument(state, 1, osa::ViewKind::TableView))->appendRow();
    return 0;
}

// dataRow(source, n): {table, n}, the row checked against the table.
int dataRow(lua_State* state)
{
    auto* table = static_cast<osa::TableView*>(viewArgument(state, 1, osa::ViewKind::TableView));
    const lua_Integer row = luaL_checkinteger(state, 2);
    // Rows count from 1 here, so a table of 3 rows accepts 1 to 3.
    if (row < 1 || row > table->rowCount())
        return luaL_error(state, "no such data row");
    lua_createtable(state, 2, 0);
    lua_pushlightuserdata(state, table);
    lua_rawseti(state, -2, 1);
    lua_pushinteger(state, row);
    lua_rawseti(state, -2, 2);
    return 1;
}

int setContents(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    luaL_checktype(state, 2, LUA_TTABLE);
    lua_rawgeti(state, 1, 1);
    auto* table = static_cast<osa::TableView*>(viewArgument(state, -1, osa::ViewKind::TableView));
    lua_rawgeti(state, 1, 2);
    const int row = int(lua_tointeger(state, -1));
    // Drops the table pointer and the row number together, leaving just the two arguments on the
    // stack.
    lua_pop(state, 2);
    const lua_Unsigned count = lua_rawlen(state, 2);
    // Fewer texts than columns pass; only a surplus is refused.
    if (count > lua_Unsigned(table->columnCount()))
        return luaL_error(state, "can't set contents");
    // Checked before any C++ object lives: a Lua error unwinds by longjmp.
    for (lua_Unsigned i = 1; i <= count; ++i) {
        // The type must be exactly string, so a number is refused too, and textArgument below
        // cannot raise an error while cells is alive.
        const bool text = lua_rawgeti(state, 2, lua_Integer(i)) == LUA_TSTRING;
        lua_pop(state, 1);
        if (!text)
            return luaL_error(state, "can't set contents");
    }
    QStringList cells;
    cells.reserve(qsizetype(count));
    for (lua_Unsigned i = 1; i <= count; ++i) {
        lua_rawgeti(state, 2, lua_Integer(i));
        cells.append(textArgument(state, -1));
        lua_pop(state, 1);
    }
    // Script row 1 is row 0 of the model.
    table->setRowCells(row - 1, cells);
    return 0;
}

} // namespace

LuaPeer::LuaPeer(osa::WindowModel& windows)
    : state_(luaL_newstate())
{
    luaL_openlibs(state_);
    const luaL_Reg functions[] = {
        { "window", window },
        { "scrollView", child<osa::ViewKind::ScrollView> },
        { "tableView", child<osa::ViewKind::TableView> },
        { "dataSource", dataSource },
        { "makeDataRow", makeDataRow },
        { "dataRow", dataRow },
        { "setContents", setContents },
    };
    for (const luaL_Reg& function : functions) {
        // Each closure keeps the model's address as its first upvalue, where windowsOf looks for
        // it, so the model must outlive the chunks run here.
        lua_pushlightuserdata(state_, &windows);
        lua_pushcclosure(state_, function.func, 1);
        lua_setglobal(state_, function.name);
    }
}

LuaPeer::~LuaPeer()
{
    lua_close(state_);
}

bool LuaPeer::run(const QByteArray& chunk)
{
    if (luaL_loadbuffer(state_, chunk.constData(), std::size_t(chunk.size()), "script") != LUA_OK
        || lua_pcall(state_, 0, 0, 0) != LUA_OK) {
        // Either failure leaves its message on top of the stack; it is copied before the pop,
        // after which Lua may collect the string. A later success does not clear it.
        error_ = lua_tostring(state_, -1);
        lua_pop(state_, 1);
        return false;
    }
    return true;
}

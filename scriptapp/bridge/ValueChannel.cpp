/*
 * Connects the numbers used by the script side to engine globals through constant tables, one for
 * each direction and value type. A public call looks its id up with find and, when an entry
 * exists, runs the function stored there. The getters read the current dialog settings, the
 * selected-row record, the record meant for the script and a few loose globals. Most setters each
 * fill one field of the shared staging record, so a picture row is complete only after a series of
 * calls, and values left from earlier calls stay until something overwrites or clears them.
 */
#include "scriptapp/bridge/ValueChannel.h"

#include "platform/carbon/PascalString.h"
#include "scriptapp/engine/EngineState.h"
#include "scriptapp/engine/RowStaging.h"
#include "scriptapp/engine/SettingsImage.h"

#include <cstring>
#include <optional>

namespace scriptapp {
namespace {

constexpr std::size_t kTextBufferSize = 1000; // what the script side gets, the NUL included

template <typename Accessor> struct Entry {
    SInt32 id;
    Accessor accessor;
};

// Linear search that returns a copy of the accessor. The first match wins, so an id repeated
// within one table would leave its later entry unreachable. The empty optional lets each caller
// choose what an unknown id means.
template <typename Accessor, std::size_t N>
std::optional<Accessor> find(const Entry<Accessor> (&table)[N], SInt32 id)
{
    for (const Entry<Accessor>& entry : table) {
        if (entry.id == id)
            return entry.accessor;
    }
    return std::nullopt;
}

picinfo& staging()
{
    return StagingRecord();
}

StringPtr stagingCellText(int cell)
{
    return staging().cells[std::size_t(cell)].text;
}

// Getters.

using IntGetter = SInt32 (*)();
// Ids 119 and 120 read the selected row's keys here, but the setters of the same numbers write the
// staging record, so a value written under them does not come back through this table.
const Entry<IntGetter> kIntGetters[] = {
    { 0, [] { return G_CURDLGSETTINGS.sortOrder(); } },
    { 5, [] { return G_CURDLGSETTINGS.sortColumn(); } },
    { 119, [] { return G_PICINFO_SINGLEROWSELECTED.firstKeyID; } },
    { 120, [] { return G_PICINFO_SINGLEROWSELECTED.secondKeyID; } },
    { 133, [] { return G_CURDLGSETTINGS.scriptKeptValue1(); } },
    { 134, [] { return G_CURDLGSETTINGS.scriptKeptValue2(); } },
    { 501, [] { return G_PICINFO_FROMCTOAPPLESCRIPT.firstKeyID; } },
    { 502, [] { return G_PICINFO_FROMCTOAPPLESCRIPT.secondKeyID; } },
    { 504, [] { return G_FROMCTOAS_LISTROW; } },
};

using BoolGetter = bool (*)();
const Entry<BoolGetter> kBoolGetters[] = {
    { 113, [] { return G_PICINFO_SINGLEROWSELECTED.masterPage != 0; } },
    { 500, [] { return G_PICINFO_FROMCTOAPPLESCRIPT.masterPage != 0; } },
    { 505, [] { return G_SUPPRESSMAINLISTEVENTS; } },
};

using TextGetter = TextValue (*)();
// Takes just the bytes counted by the length byte, at most 255, so the 999-byte limit needs no
// check here. The false marks them as Mac OS Roman.
TextValue pascalText(int cell)
{
    const std::string_view bytes
        = PascalBytes(G_PICINFO_FROMCTOAPPLESCRIPT.cells[std::size_t(cell)].text);
    return { std::string(bytes), false };
}
const Entry<TextGetter> kTextGetters[] = {
    { 503,
        [] {
            const char* path = G_PICINFO_FROMCTOAPPLESCRIPT.newPath;
            // The bounded scan stops at 999 bytes even when no NUL has been met, which leaves room
            // for the NUL in a 1000-byte buffer.
            return TextValue { std::string(path, strnlen(path, kTextBufferSize - 1)), true };
        } },
    { 506, [] { return pascalText(kCellEPSFonts); } },
    { 507, [] { return pascalText(kCellEPSColors); } },
};

// Setters.

struct PascalField {
    // A function rather than a stored pointer, so the field's address is worked out at each write
    // and not while the static tables are being set up.
    StringPtr (*field)();
    unsigned capacity;
};
const Entry<PascalField> kTextSetters[] = {
    { 1, { [] { return G_CURDLGSETTINGS.findName(); }, kFindNameCapacity } },
    { 2, { [] { return G_CURDLGSETTINGS.newName(); }, 255 } },
    { 106, { [] { return stagingCellText(kCellName); }, 255 } },
    { 107, { [] { return stagingCellText(kCellFormat); }, 255 } },
    { 109, { [] { return stagingCellText(kCellColorSpace); }, 255 } },
    { 112, { [] { return stagingCellText(kCellPage); }, 255 } },
    { 121, { [] { return StringPtr(staging().hfsPath); }, 255 } },
};

using IntSetter = void (*)(SInt32);
// Passing the index as a template argument gives each date part its own plain function, which fits
// the IntSetter pointer. The value is narrowed to 16 bits: 2024 is kept, while 70000 would become
// 4464.
template <int Field> void setLinkDate(SInt32 value)
{
    staging().linkDate[Field] = SInt16(value);
}
// Not everything here goes to the staging record: 105 sets the row count from which the lists are
// later sized, and 130 to 134 set document units and kept dialog values. The status under 110 is
// stored as a float, because it shares the cells' numeric value field.
const Entry<IntSetter> kIntSetters[] = {
    { 105, [](SInt32 v) { G_FULLPICCOUNT = v; } },
    { 108, [](SInt32 v) { staging().fileSize = v; } },
    { 110, [](SInt32 v) { staging().cells[kCellStatus].value = float(v); } },
    { 115, [](SInt32 v) { staging().pageNumber = v; } },
    { 119, [](SInt32 v) { staging().firstKeyID = v; } },
    { 120, [](SInt32 v) { staging().secondKeyID = v; } },
    { 122, setLinkDate<kLinkYear> },
    { 123, setLinkDate<kLinkMonth> },
    { 124, setLinkDate<kLinkDay> },
    { 125, setLinkDate<kLinkHour> },
    { 126, setLinkDate<kLinkMinute> },
    { 127, setLinkDate<kLinkSecond> },
    { 130, [](SInt32 v) { G_DOCSTATUS.horizontalUnits = SInt16(v); } },
    { 131, [](SInt32 v) { G_DOCSTATUS.verticalUnits = SInt16(v); } },
    { 133, [](SInt32 v) { G_CURDLGSETTINGS.setScriptKeptValue1(v); } },
    { 134, [](SInt32 v) { G_CURDLGSETTINGS.setScriptKeptValue2(v); } },
};

using BoolSetter = void (*)(bool);
const Entry<BoolSetter> kBoolSetters[] = {
    { 113, [](bool v) { staging().masterPage = v; } },
    { 114, [](bool v) { staging().nonPrinting = v; } },
    { 129, [](bool v) { staging().selected = v; } },
    { 132, [](bool v) { staging().eps = v; } },
};

using FloatSetter = void (*)(float);
const Entry<FloatSetter> kFloatSetters[] = {
    { 111, [](float v) { staging().resolution = v; } },
    { 116, [](float v) { staging().horizontalScale = v; } },
    { 117, [](float v) { staging().verticalScale = v; } },
    { 118, [](float v) { staging().angle = v; } },
    { 128, [](float v) { staging().effectiveResolution = v; } },
};

} // namespace

TextValue GetStringValueFromCGlobal(SInt32 id)
{
    const auto getter = find(kTextGetters, id);
    return getter ? (*getter)() : TextValue {};
}

SInt32 GetIntValueFromCGlobal(SInt32 id)
{
    const auto getter = find(kIntGetters, id);
    return getter ? (*getter)() : 0;
}

bool GetBoolValueFromCGlobal(SInt32 id)
{
    const auto getter = find(kBoolGetters, id);
    return getter ? (*getter)() : false;
}

bool SetStringValueToCGlobal(SInt32 id, std::string_view macRoman)
{
    const auto setter = find(kTextSetters, id);
    // An unknown id answers true, as no text was cut, so true alone does not prove that anything
    // was stored.
    if (!setter)
        return true;
    return SetPascalBytes(setter->field(), macRoman, setter->capacity);
}

void SetIntValueToCGlobal(SInt32 id, SInt32 value)
{
    if (const auto setter = find(kIntSetters, id))
        (*setter)(value);
}

void SetBoolValueToCGlobal(SInt32 id, bool value)
{
    if (const auto setter = find(kBoolSetters, id))
        (*setter)(value);
}

void SetFloatValueToCGlobal(SInt32 id, float value)
{
    if (const auto setter = find(kFloatSetters, id))
        (*setter)(value);
}

void SetLongValueToCGlobal(SInt32, UInt32)
{
}

bool StringValueIsExact(SInt32 id)
{
    // Tests only whether the id is in the set, so one that was never written counts as exact.
    // SetStringValueToCGlobal returns its result without recording it in this set.
    return !gScriptEngine.inexactTextValues.contains(id);
}

} // namespace scriptapp

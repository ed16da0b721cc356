/*
 * Names the four-character codes that tag descriptors, key record fields and tell events apart.
 * The aliases below all stand for FourCharCode, so the compiler accepts a keyword where a type or
 * key form is meant; the place a code is found in decides how it is read. Codes with fewer than
 * four visible characters are padded with trailing spaces, and those spaces are part of the value.
 */
#pragma once

// The Apple Event Manager's vocabulary: descriptor types, keywords, key forms and the
// events the system sends, under their Mac names.

#include "platform/carbon/MacTypes.h"

using DescType = FourCharCode;
using AEKeyword = FourCharCode;
using AEEventClass = FourCharCode;
using AEEventID = FourCharCode;

// Descriptor types.
inline constexpr DescType typeNull = FourCC("null");
inline constexpr DescType typeBoolean = FourCC("bool");
// 32 bits wide, whatever the code "long" suggests. A number outside that range needs typeSInt64,
// since AEDesc::toInt32 gives nothing for it.
inline constexpr DescType typeSInt32 = FourCC("long");
inline constexpr DescType typeSInt64 = FourCC("comp");
inline constexpr DescType typeIEEE64BitFloatingPoint = FourCC("doub");
inline constexpr DescType typeUTF8Text = FourCC("utf8");
inline constexpr DescType typeChar = FourCC("TEXT"); // Mac OS Roman bytes
inline constexpr DescType typeEnumerated = FourCC("enum");
inline constexpr DescType typeType = FourCC("type");
// Held as a signed 64-bit count of seconds, the same shape as typeSInt64, so only the type code
// keeps a date from being read as a number.
inline constexpr DescType typeLongDateTime = FourCC("ldt ");
// AEDesc::fileURL stores a POSIX path under this type, not a URL string. typeAlias holds the same
// text, so coercing one into the other changes the code alone.
inline constexpr DescType typeFileURL = FourCC("furl");
inline constexpr DescType typeAlias = FourCC("alis");
inline constexpr DescType typeAEList = FourCC("list");
inline constexpr DescType typeAERecord = FourCC("reco");
inline constexpr DescType typeObjectSpecifier = FourCC("obj ");
inline constexpr DescType typeAbsoluteOrdinal = FourCC("abso");
inline constexpr DescType typeCompDescriptor = FourCC("cmpd");
inline constexpr DescType typeLogicalDescriptor = FourCC("logi");
inline constexpr DescType typeObjectBeingExamined = FourCC("exmn");
inline constexpr DescType typeCurrentContainer = FourCC("ccnt");
inline constexpr DescType typeKernelProcessID = FourCC("kpid");
inline constexpr DescType typeProcessSerialNumber = FourCC("psn ");
// A request rather than a kind of data: AEDesc::coerce answers it with the descriptor unchanged.
inline constexpr DescType typeWildCard = FourCC("****");

// Absolute ordinals (data of typeAbsoluteOrdinal).
inline constexpr FourCharCode kAEAll = FourCC("all ");
inline constexpr FourCharCode kAEFirst = FourCC("firs");
inline constexpr FourCharCode kAELast = FourCC("last");

// Object specifier fields and key forms.
inline constexpr AEKeyword keyAEDesiredClass = FourCC("want");
inline constexpr AEKeyword keyAEContainer = FourCC("from");
inline constexpr AEKeyword keyAEKeyForm = FourCC("form");
inline constexpr AEKeyword keyAEKeyData = FourCC("seld");
inline constexpr FourCharCode formAbsolutePosition = FourCC("indx");
inline constexpr FourCharCode formName = FourCC("name");
inline constexpr FourCharCode formUniqueID = FourCC("ID  ");
inline constexpr FourCharCode formTest = FourCC("test");
inline constexpr FourCharCode formPropertyID = FourCC("prop");
// Shares its code with formPropertyID; 'prop' is a class under keyAEDesiredClass and a key form
// under keyAEKeyForm.
inline constexpr DescType cProperty = FourCC("prop");

// Comparison and logical descriptors of a test ("whose …").
inline constexpr AEKeyword keyAECompOperator = FourCC("relo");
// The operands are not interchangeable: with kAEContains the first holds the second, so "is in"
// has no operator here and is expressed by swapping them.
inline constexpr AEKeyword keyAEObject1 = FourCC("obj1");
inline constexpr AEKeyword keyAEObject2 = FourCC("obj2");
inline constexpr AEKeyword keyAELogicalOperator = FourCC("logc");
inline constexpr AEKeyword keyAELogicalTerms = FourCC("term");
inline constexpr FourCharCode kAEEquals = FourCC("=   ");
inline constexpr FourCharCode kAEContains = FourCC("cont");
inline constexpr FourCharCode kAEGreaterThan = FourCC(">   ");
inline constexpr FourCharCode kAEGreaterThanEquals = FourCC(">=  ");
inline constexpr FourCharCode kAELessThan = FourCC("<   ");
inline constexpr FourCharCode kAELessThanEquals = FourCC("<=  ");
inline constexpr FourCharCode kAEBeginsWith = FourCC("bgwt");
inline constexpr FourCharCode kAEEndsWith = FourCC("ends");
inline constexpr FourCharCode kAEAND = FourCC("AND ");
inline constexpr FourCharCode kAEOR = FourCC("OR  ");
inline constexpr FourCharCode kAENOT = FourCC("NOT ");

// Event parameters.
inline constexpr AEKeyword keyDirectObject = FourCC("----");
inline constexpr AEKeyword keyErrorNumber = FourCC("errn");
inline constexpr AEKeyword keyErrorString = FourCC("errs");
inline constexpr AEKeyword keyAERequestedType = FourCC("rtyp");
inline constexpr AEKeyword keyASSubroutineName = FourCC("snam");

// Events.
inline constexpr AEEventClass kCoreEventClass = FourCC("aevt");
inline constexpr AEEventID kAEOpenDocuments = FourCC("odoc");
inline constexpr AEEventClass kAECoreSuite = FourCC("core");
inline constexpr AEEventID kAEGetData = FourCC("getd");
inline constexpr AEEventID kAECountElements = FourCC("cnte");
inline constexpr AEEventClass kAEMiscStandards = FourCC("misc");
inline constexpr AEEventID kAEMakeObjectsVisible = FourCC("mvis");
inline constexpr AEEventClass kASAppleScriptSuite = FourCC("ascr");
inline constexpr AEEventID kASSubroutineEvent = FourCC("psbr");

/*
 * Names InDesign's classes, properties, events and parameters by the four-character codes that
 * Apple events carry, so the layers share one spelling of each. An event is addressed by a suite
 * and an event code, carries its direct object and further values under keywords, and takes
 * choices such as a format as enumerators. All these types are plain 32-bit integers to the
 * compiler, so a property passed where an event or keyword belongs still compiles and shows up
 * only in InDesign's answer.
 */
#pragma once

// InDesign's scripting vocabulary as Orvella's InDesign layers use it: the classes,
// properties, events and parameter keywords of its dictionary. The simulated InDesign keeps a
// copy of its own on purpose, so that a mistake here is not mirrored on the host's side.

#include "platform/appleevents/AEDataModel.h"

namespace indesign {

inline constexpr DescType cDocument = FourCC("docu");
inline constexpr DescType cGraphic = FourCC("aGrf");
inline constexpr DescType cMovie = FourCC("Movi");
inline constexpr DescType cLink = FourCC("Link");
inline constexpr DescType pName = FourCC("pnam");
inline constexpr DescType pClass = FourCC("pcls");
inline constexpr DescType pModalState = FourCC("Mdls");
inline constexpr DescType pActiveDocument = FourCC("ActD");
inline constexpr DescType pFilePath = FourCC("path");
inline constexpr DescType pSelection = FourCC("sele");
// Every code has exactly four characters, so shorter ones are filled with trailing spaces that
// belong to the code. Upper and lower case differ too.
inline constexpr DescType pID = FourCC("ID  ");
inline constexpr DescType pSpace = FourCC("clsp");
inline constexpr DescType pActualPpi = FourCC("Appi");
inline constexpr DescType pEffectivePpi = FourCC("Eppi");
inline constexpr DescType pRotationAngle = FourCC("kang");
inline constexpr DescType pHorizontalScale = FourCC("Ahzs");
inline constexpr DescType pVerticalScale = FourCC("Avts");
// The sense is inverted: true keeps the graphic out of print, so code that speaks of printing has
// to negate its value.
inline constexpr DescType pNonprinting = FourCC("nopr");
inline constexpr DescType pProfile = FourCC("RpPr");
inline constexpr DescType pParent = FourCC("pare");
inline constexpr DescType pItemLink = FourCC("plnk");
inline constexpr DescType pItemLayer = FourCC("pilr");
inline constexpr DescType pStatus = FourCC("stts");
inline constexpr DescType pSize = FourCC("dsiz");
inline constexpr DescType pLinkType = FourCC("lnkt");
inline constexpr DescType pDate = FourCC("sdte");
// The link status enumerators.
inline constexpr FourCharCode eLinkMissing = FourCC("lmis");
inline constexpr FourCharCode eLinkOutOfDate = FourCC("lood");
inline constexpr FourCharCode eLinkEmbedded = FourCC("Lmbd");
inline constexpr FourCharCode kNothing = FourCC("nada");
// Sent as an enumerator, not as text.
inline constexpr FourCharCode eFormatJPG = FourCC("JPG ");
inline constexpr FourCharCode kMissingValue = FourCC("msng");
inline constexpr AEEventID kAESetData = FourCC("setd");
inline constexpr AEEventID kAESave = FourCC("save");
// The event class that relink, update, embed and both exports are sent with; setting a property
// goes out under the core suite instead.
inline constexpr AEEventClass kInDesignSuite = FourCC("K2  ");
inline constexpr AEEventID kTranslateKeyString = FourCC("eTKS");
inline constexpr AEEventID kDocumentGlobals = FourCC("dglb");
inline constexpr AEEventID kRelink = FourCC("rlnk");
inline constexpr AEEventID kUpdate = FourCC("updt");
inline constexpr AEEventID kEmbed = FourCC("embd");
inline constexpr AEEventID kExportForWeb = FourCC("expw");
inline constexpr AEEventID kExport = FourCC("expt");
inline constexpr AEKeyword keyAEData = FourCC("data");
inline constexpr AEKeyword keyAEObjectClass = FourCC("kocl");
inline constexpr AEKeyword keyFor = FourCC("for ");
// One keyword for several events: the new file of a relink, the file of a JPEG export and the
// folder of a web export.
inline constexpr AEKeyword keyTo = FourCC("to  ");
inline constexpr AEKeyword keyFormat = FourCC("exft");
inline constexpr AEKeyword keyShowingOptions = FourCC("shop");
inline constexpr AEKeyword keyHorizontalUnits = FourCC("hunt");
inline constexpr AEKeyword keyVerticalUnits = FourCC("vunt");
inline constexpr AEKeyword keyPages = FourCC("page");
inline constexpr AEKeyword keySpreads = FourCC("sprd");
inline constexpr AEKeyword keyMasterSpreads = FourCC("mspr");
inline constexpr AEKeyword keySectionPrefix = FourCC("prfx");
inline constexpr AEKeyword keyFirstPage = FourCC("frst");
inline constexpr AEKeyword keyGraphicIDs = FourCC("grfs");

} // namespace indesign

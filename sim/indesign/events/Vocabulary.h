#pragma once

// The simulated InDesign's scripting vocabulary: its classes, properties, enumerations, events
// and parameters as four-char codes (docs/indesign-events.md describes each).

#include "platform/appleevents/AEDataModel.h"

namespace sim::indesign::vocabulary {

// Classes.
inline constexpr DescType cApplication = FourCC("capp");
inline constexpr DescType cDocument = FourCC("docu");
inline constexpr DescType cGraphic = FourCC("aGrf");
inline constexpr DescType cRectangle = FourCC("crec"); // the frame of a placed graphic
inline constexpr DescType cMovie = FourCC("Movi"); // the frame of a placed movie
inline constexpr DescType cLink = FourCC("Link");
inline constexpr DescType cLayer = FourCC("layr");

// Properties.
inline constexpr DescType pName = FourCC("pnam");
inline constexpr DescType pClass = FourCC("pcls");
inline constexpr DescType pVersion = FourCC("vers");
inline constexpr DescType pModalState = FourCC("Mdls");
inline constexpr DescType pActiveDocument = FourCC("ActD");
// The older dictionaries' code of the active document (the CC and CC 2014 glue).
inline constexpr DescType pActiveDocumentOlder = FourCC("pacd");
inline constexpr bool isActiveDocumentProperty(DescType property)
{
    return property == pActiveDocument || property == pActiveDocumentOlder;
}
inline constexpr DescType pFilePath = FourCC("path"); // of a document and of a link
inline constexpr DescType pSelection = FourCC("sele");
inline constexpr DescType pID = FourCC("ID  ");
inline constexpr DescType pSpace = FourCC("clsp");
inline constexpr DescType pActualPpi = FourCC("Appi");
inline constexpr DescType pEffectivePpi = FourCC("Eppi");
inline constexpr DescType pRotationAngle = FourCC("kang");
inline constexpr DescType pHorizontalScale = FourCC("Ahzs");
inline constexpr DescType pVerticalScale = FourCC("Avts");
inline constexpr DescType pNonprinting = FourCC("nopr");
inline constexpr DescType pProfile = FourCC("RpPr");
inline constexpr DescType pParent = FourCC("pare");
inline constexpr DescType pItemLink = FourCC("plnk");
inline constexpr DescType pItemLayer = FourCC("pilr");
inline constexpr DescType pStatus = FourCC("stts");
inline constexpr DescType pSize = FourCC("dsiz");
inline constexpr DescType pLinkType = FourCC("lnkt");
inline constexpr DescType pDate = FourCC("sdte");

// Enumerations and constants.
inline constexpr FourCharCode kNothing = FourCC("nada"); // enumerated: an object that is not there
inline constexpr FourCharCode kMissingValue = FourCC("msng"); // type code: a value not reported
inline constexpr FourCharCode kLinkNormal = FourCC("norm");
inline constexpr FourCharCode kLinkOutOfDate = FourCC("lood");
inline constexpr FourCharCode kLinkMissing = FourCC("lmis");
inline constexpr FourCharCode kLinkEmbedded = FourCC("Lmbd");
inline constexpr FourCharCode kFormatJPG = FourCC("JPG "); // the export format

// Events beyond those of AEDataModel.h.
inline constexpr AEEventID kAESetData = FourCC("setd");
inline constexpr AEEventID kAESave = FourCC("save");
inline constexpr AEEventID kAEClose = FourCC("clos");
inline constexpr AEEventID kAEQuitApplication = FourCC("quit");
inline constexpr AEEventClass kInDesignSuite = FourCC("K2  ");
inline constexpr AEEventID kTranslateKeyString = FourCC("eTKS");
inline constexpr AEEventID kRelink = FourCC("rlnk");
inline constexpr AEEventID kUpdate = FourCC("updt");
inline constexpr AEEventID kEmbed = FourCC("embd");
inline constexpr AEEventID kExportForWeb = FourCC("expw");
inline constexpr AEEventID kExport = FourCC("expt");
inline constexpr AEEventID kDocumentGlobals = FourCC("dglb");

// Parameters.
inline constexpr AEKeyword keyAEData = FourCC("data");
inline constexpr AEKeyword keyAEObjectClass = FourCC("kocl");
inline constexpr AEKeyword keyFor = FourCC("for ");
inline constexpr AEKeyword keyTo = FourCC("to  ");
inline constexpr AEKeyword keyFormat = FourCC("exft");
inline constexpr AEKeyword keyShowingOptions = FourCC("shop");

// Fields of the document globals record.
inline constexpr AEKeyword keyHorizontalUnits = FourCC("hunt");
inline constexpr AEKeyword keyVerticalUnits = FourCC("vunt");
inline constexpr AEKeyword keyPages = FourCC("page");
inline constexpr AEKeyword keySpreads = FourCC("sprd");
inline constexpr AEKeyword keyMasterSpreads = FourCC("mspr");
inline constexpr AEKeyword keySectionPrefix = FourCC("prfx");
inline constexpr AEKeyword keyFirstPage = FourCC("frst");
inline constexpr AEKeyword keyGraphicIDs = FourCC("grfs");

} // namespace sim::indesign::vocabulary

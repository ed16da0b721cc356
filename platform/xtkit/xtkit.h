/* The XTension interface as a C ABI: what a host and the XTensions it loads exchange.
 *
 * A host loads an XTension (a shared object), calls its one export XTActivateCallback with an
 * activation record, and then calls the callbacks the XTension registered (set-up first).
 * Everything else the XTension asks of the host goes through function groups: tables of
 * operation slots that set-up binds by group id. Every operation answers an XTError, 0 on
 * success; its outputs are valid only then. Which operation sits at which slot depends on the
 * kit version (XTKitVersions.h); the operation's parameters do not.
 *
 * Widths are the same with every kit: the host and its XTensions are 64-bit, box ids too. */
#ifndef ORVELLA_XTKIT_H
#define ORVELLA_XTKIT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t XTError;
/* Four characters, held so that its bytes in memory are the characters in order. */
typedef uint32_t XTensionID;
/* 16.16 fixed point: 0x00010000 is 1.0. */
typedef int32_t XTFixed;
typedef uint64_t boxid; /* 0: no box */
typedef int32_t XTDocID; /* < 0: no document */
typedef int64_t XTProjectRef; /* -1: no project */
typedef int32_t XTLayerID;
typedef int32_t XTFilterID;
typedef struct XTDocOpaque* XTDocRef;
typedef struct XTViewOpaque* XTViewRef;
typedef struct QXStringOpaque* QXStringRef; /* host string: released by the receiver */
typedef struct XTFileOpaque* XTFileRef; /* host file reference: released by the receiver */
typedef struct XTURIOpaque* XTURIRef; /* host URI: released by the receiver */
typedef struct XTHandleOpaque* XTHandle; /* other host objects (resource bundles) */
typedef struct XTPictureOpaque* XTPictureRef; /* a box's picture, valid while the box is */

#define XT_NOERR 0
/* An activation answer that tells the host not to load the XTension; also a failed set-up. */
#define XT_REFUSE_ACTIVATION ((XTError)0x51000401)
/* What a bound-group call answers when the group or the slot was not bound. */
#define XT_ERR_NOT_BOUND ((XTError)-9)

/* Kit version words. */
#define XT_KIT7_ACTIVATION 0x419A0014u
#define XT_KIT7_SETUP 0x419A0000u
#define XT_KIT10_ACTIVATION 0x40ED0014u
#define XT_KIT10_SETUP 0x40ED0000u

/* Callback codes. */
#define XT_CB_SETUP 1 /* xtsetuprec */
#define XT_CB_DEACTIVATE 4 /* xtvoidrec */
#define XT_CB_SETLANGUAGE 5 /* xtsetlanguagerec */
#define XT_CB_ADDMENUS 6 /* xtmenurec */
#define XT_CB_UPDATEMENUS 7 /* xtmenurec */

/* The other XTensions of the host, as the host identifies them. */
#define XT_TABLE_XTENSION 0x41545058u
#define XT_DROPSHADOW_XTENSION 0x55414651u
#define XT_LAYERS_GROUP_XTENSION 0x49594C51u
#define XT_LAYERS_CALLBACK_XTENSION 0x00594C51u
#define XT_CM_GROUP_XTENSION 0x554C4358u
#define XT_CM_CORE_CALLBACK_XTENSION 0x524C4358u

typedef XTError (*XTCallbackProc)(void* cbparam);
/* A slot as the table holds it; it is called through the operation's own type. */
typedef void (*XTSlotProc)(void);

/* A bound function group: slot n is procs[n]; a null slot is not offered. */
typedef struct xtfunctable {
    uint32_t groupid;
    uint32_t slotcount;
    const XTSlotProc* procs;
} xtfunctable;

/* Handed to XTActivateCallback; valid while it runs. */
typedef struct xtactivaterec xtactivaterec;
struct xtactivaterec {
    uint32_t size;
    void* hostprivate;
    /* Whether the host takes an XTension built with this kit: (id, 0, revision, kit word, 0). */
    uint8_t (*versioncheck)(const xtactivaterec* self, XTensionID xtension, int32_t reserved,
        int32_t revision, uint32_t kitversion, int32_t reserved2);
    /* Registers the set-up callback (code XT_CB_SETUP): (function, flags, priority, 0). */
    XTError (*registersetup)(const xtactivaterec* self, XTCallbackProc setup, uint32_t flags,
        int32_t priority, int32_t reserved);
    /* The XTension's own priority among the XTensions. */
    void (*setxtensionpriority)(const xtactivaterec* self, int32_t priority);
};

/* The record of the set-up callback (xtsetupptr); valid while the callback runs. */
typedef struct xtsetuprec xtsetuprec;
struct xtsetuprec {
    uint32_t size;
    void* hostprivate;
    /* Prepares the record for the XTension's kit: (record, revision, build, set-up kit word). */
    XTError (*initsetuprecord)(
        xtsetuprec* self, int32_t revision, int32_t build, uint32_t kitversion);
    /* The set-up slots: register a callback, bind a group, another XTension's base callback
     * code and its function group. */
    const xtfunctable* funcs;
};

static inline XTError initsetuprecord(
    xtsetuprec* record, int32_t revision, int32_t build, uint32_t kitversion)
{
    return record->initsetuprecord(record, revision, build, kitversion);
}

typedef struct xtvoidrec {
    uint32_t size;
} xtvoidrec;

typedef struct xtsetlanguagerec {
    uint32_t size;
    int16_t language;
} xtsetlanguagerec;

/* menubar is the host's menu bar, a QMenuBar; its items carry their tags (XTMenuTags.h). */
typedef struct xtmenurec {
    uint32_t size;
    void* menubar;
} xtmenurec;

/* The host side of QXPXTCallback: callbacks registered by an object, with a context. */
typedef XTError (*XTObjectCallbackProc)(void* cbparam, void* context);
typedef struct xtcallbackservice {
    uint32_t size;
    XTError (*registercallback)(XTensionID owner, int32_t cbcode, uint32_t flags, int32_t priority,
        XTObjectCallbackProc proc, void* context, uint64_t* registration);
    XTError (*unregistercallback)(uint64_t registration);
} xtcallbackservice;

typedef struct xtfixedrect {
    XTFixed top;
    XTFixed left;
    XTFixed bottom;
    XTFixed right;
} xtfixedrect;

#define XT_BOX_TEXT 1
#define XT_BOX_LINE 2
#define XT_BOX_PICTURE 4
#define XT_BOX_GROUP 5
#define XT_BOXFLAG_SUPPRESS_PRINTOUT 0x0400u

/* A box record: a copy the host gives (xtxtbox copy) and takes back (dispose). Write-back
 * takes the flags, the angle and the scales; the other fields are the host's. */
typedef struct xtboxrec {
    uint32_t size;
    boxid box;
    int16_t boxtype;
    uint16_t flags;
    /* The box in points from the top left of its page (pasteboard: of the page it is
     * attached to; master spread: of the master's first page). */
    xtfixedrect bounds;
    /* The picture at 100 % in points, from the box's origin; all four 0: an empty box. */
    xtfixedrect picbounds;
    XTFixed angle; /* degrees */
    XTFixed scaleh; /* 1.0 is 100 % */
    XTFixed scalev;
} xtboxrec;

/* page 2001 and more: the box lies on the pasteboard beside attachedpage. */
typedef struct xtboxpagedata {
    int16_t page;
    int16_t attachedpage;
} xtboxpagedata;

typedef struct xtpagenumdata {
    int16_t spread;
    int16_t pageinspread;
} xtpagenumdata;

/* Colour information of the colour-management XTension: UTF-16, NUL-terminated. */
#define XT_CM_USES_SECOND_PROFILE 4u
#define XT_CM_PROFILE_NAME_CAPACITY 128
typedef struct xtcmcolorinfo {
    uint32_t flags;
    uint16_t profile[XT_CM_PROFILE_NAME_CAPACITY];
    uint16_t secondprofile[XT_CM_PROFILE_NAME_CAPACITY];
} xtcmcolorinfo;

/* Link status codes of a picture. */
#define XT_PICTURE_OK 0
#define XT_PICTURE_MISSING 1
#define XT_PICTURE_MODIFIED 2
#define XT_PICTURE_EMBEDDED 7
#define XT_PICTURE_NO_DISK_FILE 20
/* Source kinds of a picture. */
#define XT_SOURCE_FILE 1
#define XT_SOURCE_EMBEDDED 2
#define XT_SOURCE_NO_DISK_FILE 3

/* Every operation a function group slot can hold, with its parameters. X(name, parameters)
 * declares the slot type xtproc_<name>, a function answering XTError. */
#define XT_OPERATIONS(X)                                                                           \
    /* the set-up record's table */                                                                \
    X(setupRegisterCallback,                                                                       \
        (int32_t cbcode, XTCallbackProc proc, uint32_t flags, int32_t priority, int32_t reserved)) \
    X(setupBindGroup, (uint32_t groupid, const xtfunctable** table))                               \
    X(setupBaseCallbackCode, (XTensionID xtension, int32_t * basecode))                            \
    X(setupFunctionGroup, (XTensionID xtension, uint32_t * groupid))                               \
    /* host strings */                                                                             \
    X(stringRelease, (QXStringRef string))                                                         \
    X(stringIsEmpty, (QXStringRef string, uint8_t * empty))                                        \
    X(stringFromUTF16, (const uint16_t* characters, int32_t length, QXStringRef* string))          \
    /* copies at most capacity units; *length is the string's whole length */                      \
    X(stringToUTF16, (QXStringRef string, uint16_t * buffer, int32_t capacity, int32_t * length))  \
    X(stringFromPascal, (const unsigned char* pascal, QXStringRef* string))                        \
    /* resource bundles */                                                                         \
    X(xrmOpenBundle, (QXStringRef identifier, uint8_t flags, XTHandle * bundle))                   \
    X(xrmCloseBundle, (XTHandle bundle))                                                           \
    X(xrmOpenStringTable, (XTHandle bundle, QXStringRef table))                                    \
    X(appLanguage, (int16_t * language))                                                           \
    X(numstrCopyPascal,                                                                            \
        (const unsigned char* source, unsigned char* destination, int32_t capacity))               \
    /* menus */                                                                                    \
    X(menuNewID, (int16_t * menuid))                                                               \
    X(menuRegisterItem, (XTensionID owner, int32_t command, int32_t reserved, int16_t menuid))     \
    /* documents, projects and layouts */                                                          \
    X(docCurrentID, (XTDocID * doc))                                                               \
    X(docRef, (XTDocID doc, XTDocRef * ref))                                                       \
    X(docIDOfRef, (XTDocRef ref, XTDocID * doc))                                                   \
    X(docView, (XTDocRef ref, XTViewRef * view))                                                   \
    X(docMakeCurrent, (XTDocID doc))                                                               \
    X(projectCurrent, (XTProjectRef * project))                                                    \
    X(projectName, (XTProjectRef project, QXStringRef * name))                                     \
    X(projectLayoutCount, (XTProjectRef project, int32_t * count))                                 \
    X(projectLayout, (XTProjectRef project, int32_t index, XTDocRef * layout))                     \
    X(projectLayoutName, (XTDocRef layout, QXStringRef * name))                                    \
    X(prefsUnits, (XTDocRef ref, uint8_t * horizontal, uint8_t * vertical))                        \
    /* the view, spreads and pages */                                                              \
    X(displayGetShowMasters, (XTViewRef view, uint8_t * shown))                                    \
    X(displaySetShowMasters, (XTViewRef view, uint8_t shown))                                      \
    X(masterSpreadCount, (XTDocRef ref, int16_t * count))                                          \
    X(masterShow, (XTViewRef view, int16_t index))                                                 \
    X(spreadCount, (XTDocRef ref, int16_t * count))                                                \
    X(pageCount, (XTDocRef ref, int16_t * count))                                                  \
    X(pageNumberData, (XTViewRef view, int16_t page, xtpagenumdata * data))                        \
    /* boxes of the current layout */                                                              \
    X(boxFirst, (int16_t spread, int16_t flags, boxid * box))                                      \
    X(boxNext, (boxid box, int16_t flags, boxid * next))                                           \
    X(boxCurrent, (boxid * box))                                                                   \
    X(boxMakeCurrent, (boxid box))                                                                 \
    X(boxShow, (boxid box))                                                                        \
    X(boxRecordDispose, (xtboxrec * record, uint8_t flags))                                        \
    X(boxRecordCopy, (int32_t reserved, boxid box, int32_t reserved2, xtboxrec * *record))         \
    X(boxRecordWrite, (const xtboxrec* record, boxid box, int32_t reserved, int32_t reserved2))    \
    X(boxPageData, (boxid box, xtboxpagedata * data))                                              \
    X(boxDocument, (boxid box, XTDocID * doc))                                                     \
    X(boxPageLabel, (boxid box, QXStringRef * label))                                              \
    X(infoIsGroup, (boxid box, uint8_t * group))                                                   \
    X(infoIsMultipleSelection, (boxid box, uint8_t * multiple))                                    \
    X(infoHasPicture, (boxid box, uint8_t * picture))                                              \
    X(infoGroupParent, (boxid box, boxid * parent))                                                \
    X(errorReport, (int16_t error))                                                                \
    /* pictures */                                                                                 \
    X(pictureReimport, (boxid box, int16_t flags))                                                 \
    X(pictureOfBox, (boxid box, XTPictureRef * picture))                                           \
    X(pictureColorSpace, (XTPictureRef picture, uint32_t * space))                                 \
    X(pictureFlag, (XTPictureRef picture, uint8_t * flag))                                         \
    X(pictureResolution, (XTPictureRef picture, XTFixed * dpi))                                    \
    X(pictureFileType, (XTPictureRef picture, uint32_t * type))                                    \
    X(pictureDate, (XTPictureRef picture, int64_t * seconds1904))                                  \
    X(pictureFile, (XTPictureRef picture, XTFileRef * file))                                       \
    X(pictureBounds, (XTPictureRef picture, xtfixedrect * bounds))                                 \
    X(pictureSourceKind, (XTPictureRef picture, int16_t * kind, QXStringRef * source))             \
    X(pictureLinkStatus, (XTPictureRef picture, int16_t * status))                                 \
    /* files, filters and URIs */                                                                  \
    X(fileRelease, (XTFileRef file))                                                               \
    X(fileSize, (XTFileRef file, int64_t * size))                                                  \
    X(fileFromPath, (QXStringRef posixpath, XTFileRef * file))                                     \
    X(fileHFSPath, (XTFileRef file, QXStringRef * hfspath))                                        \
    X(fileUsable, (XTFileRef file, uint8_t * usable))                                              \
    X(fileBatchRenamed, (int32_t reserved, int32_t reserved2))                                     \
    X(filterExportBox, (XTFilterID filter, boxid box, XTFileRef destination))                      \
    X(filterFind, (uint32_t filetype, XTFilterID * filter))                                        \
    X(filterRelink, (boxid box, XTURIRef uri, const void* options))                                \
    X(uriFromPath, (QXStringRef posixpath, XTURIRef * uri))                                        \
    X(uriRelease, (XTURIRef uri))                                                                  \
    X(systemSetFlag, (uint8_t value))                                                              \
    X(systemFlag, (uint8_t * value))                                                               \
    /* the other XTensions */                                                                      \
    X(shadowIsShadowBox, (boxid box, uint8_t * shadow))                                            \
    X(layerOfBox, (boxid box, XTLayerID * layer))                                                  \
    X(layerName, (XTDocID doc, XTLayerID layer, QXStringRef * name))                               \
    X(cmColorInfo, (boxid box, xtcmcolorinfo * info))

#define XT_DECLARE_PROC(name, parameters) typedef XTError(*xtproc_##name) parameters;
XT_OPERATIONS(XT_DECLARE_PROC)
#undef XT_DECLARE_PROC

/* The one export of an XTension. */
typedef XTError (*XTActivateProc)(xtactivaterec* record);

#ifdef __cplusplus
}
#endif

#endif

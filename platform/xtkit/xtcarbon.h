/* The Carbon-era kits (versions 5, 4.01 and 3.01 of the XTension interface) as a C ABI: the
 * records that differ from the version 7 kit's (xtkit.h) and the operations only these kits
 * offer. Their widths are the older ones: dialog records are 32-bit words, page and document
 * numbers 16-bit, box ids 32-bit.
 *
 * An XTension of these kits is activated with a longer activation record that begins as the
 * version 7 one, registers a hook callback beside its set-up callback, and is given its own
 * callback codes by the hook record before set-up. Its user interface is made of XD dialogs:
 * the host creates a dialog from the XTension's resources and sends the dialog procedure
 * registered under a callback code one message record per event. */
#ifndef ORVELLA_XTCARBON_H
#define ORVELLA_XTCARBON_H

#include "platform/xtkit/xtkit.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Kit words: the activation word and the set-up record's. */
#define XT_KIT5_ACTIVATION 0x40EB0014u
#define XT_KIT5_SETUP 0x40EB0000u
#define XT_KIT401_ACTIVATION 0x40C70014u
#define XT_KIT401_SETUP 0x40C70000u
#define XT_KIT301_ACTIVATION 0x40A30014u
#define XT_KIT301_SETUP 0x40A30000u

/* Callback codes of these kits (1 set-up, 4 deactivate, 6 and 7 menus as in xtkit.h). */
#define XT_CB_ADDHOOKS 3 /* xthookrec; before set-up */
#define XT_CB_IDLE 10 /* xtvoidrec; the current event is the application's */
#define XT_CB_SWITCHOUT 11 /* xtvoidrec */
#define XT_CB_SWITCHIN 12 /* xtvoidrec */
#define XT_CB_SHOWINGERROR 365 /* xterrormessagerec */
#define XT_CB_HANDLECOMMAND 618 /* xtcommandrec */
/* Callback codes the hook record hands out start here. */
#define XT_CB_FIRSTALLOCATED 0x10000

/* The Web XTension of these hosts. */
#define XT_WEB_XTENSION 0x506B5251u

/* The activation record: the version 7 record's fields, then the XTension's information
 * words (resource number, index), a further set-up step and the hook callback's
 * registration. base.size tells a record of these kits from the version 7 one. */
typedef struct xtcarbonactivaterec xtcarbonactivaterec;
struct xtcarbonactivaterec {
    xtactivaterec base;
    int16_t xtensioninfo[2];
    XTError (*furthersetup)(const xtcarbonactivaterec* self, int32_t value);
    /* Registers the hook callback (code XT_CB_ADDHOOKS): (function, flags, priority, 0). */
    XTError (*registerhooks)(const xtcarbonactivaterec* self, XTCallbackProc hooks, uint32_t flags,
        int32_t priority, int32_t reserved);
};

/* The record of the hook callback; valid while it runs. */
typedef struct xthookrec xthookrec;
struct xthookrec {
    uint32_t size;
    void* hostprivate;
    /* count consecutive callback codes of the XTension's own; the first into *firstcode. */
    XTError (*newcallbackcodes)(const xthookrec* self, int32_t count, int32_t* firstcode);
};

/* The add-menu and update-menu record: the third word is the id of the menu that takes the
 * XTensions' items. */
typedef struct xtcarbonmenurec {
    uint32_t size;
    uint32_t reserved;
    int32_t menuid;
} xtcarbonmenurec;

/* A menu command: the id of the chosen item follows the first two words. */
typedef struct xtcommandrec {
    uint32_t size;
    uint32_t reserved;
    int16_t menuitemid;
    int16_t reserved2;
} xtcommandrec;

/* The host is about to show the message of an error; setting both flags keeps it silent. */
typedef struct xterrormessagerec {
    uint32_t size;
    uint32_t reserved;
    int32_t error;
    int16_t dontshow;
    int16_t dontbeep;
} xterrormessagerec;

/* QuickDraw's point and rectangle (top, left, bottom, right). */
typedef struct xtpoint {
    int16_t v;
    int16_t h;
} xtpoint;
typedef struct xtrect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
} xtrect;

/* The Event Manager's event: for a key, message holds the virtual key code in bits 8 to 15
 * and the character in bits 0 to 7. */
#define XT_EVENT_NULL 0
#define XT_EVENT_KEYDOWN 3
#define XT_EVENT_KEYUP 4
#define XT_EVENT_AUTOKEY 5
typedef struct xteventrec {
    uint16_t what;
    uint32_t message;
    uint32_t when; /* ticks (1/60 s) since the host started */
    xtpoint where;
    uint16_t modifiers; /* 0x0100 Command, 0x0200 Shift, 0x0800 Option, 0x1000 Control */
} xteventrec;

/* The message record of an XD dialog procedure: seven 32-bit words. */
typedef struct xdwapparamrec {
    int32_t reserved;
    int32_t reserved2;
    int32_t message;
    int32_t item;
    int32_t data; /* an item action's event */
    int32_t data2;
    int32_t result; /* 1: the procedure handled the message */
} xdwapparamrec;

/* Messages. */
#define XDM_DEFINE ((int32_t)0x80000000) /* name the dialog's resource */
#define XDM_DIALOGID ((int32_t)0x80000001) /* the dialog has its id */
#define XDM_CREATEITEMS ((int32_t)0x80000002)
#define XDM_OPEN 0
#define XDM_ITEMACTION 2 /* data: the event below */
#define XDM_EDITDONE 3 /* an edit field lost the focus or took Return */
#define XDM_WINDOW 12 /* the window was made: set its attributes */
#define XDM_RESIZED 16
#define XDM_TIMER 22
#define XDM_FIRSTSHOW ((int32_t)0x08000005)
#define XDM_OK ((int32_t)0x08000001)
#define XDM_CANCEL ((int32_t)0x08000004)
#define XDM_CLOSING ((int32_t)0x48000000)

/* Item action events. */
#define XDE_CLICK 3
#define XDE_PRESS 4
#define XDE_SELECTION 21
#define XDE_DOUBLECLICK 22
#define XDE_GRIDCLICK 23
#define XDE_ROWCHOSEN 24
#define XDE_HEADERCLICK 47

/* Item states. */
#define XD_STATE_HIDDEN 1
#define XD_STATE_DISABLED 2
#define XD_STATE_ENABLED 4

/* Item kinds of xdCreateItem, with what its three values mean. */
#define XD_BUTTON 1 /* value 2: the default button */
#define XD_STATICTEXT 2
#define XD_EDITTEXT 3
#define XD_CHECKBOX 4
#define XD_RADIOBUTTON 5
#define XD_POPUP 6
#define XD_LIST 7 /* value: columns (1 when 0) */
#define XD_PROGRESSBAR 8
#define XD_PICTURE 9 /* value: picture resource */
#define XD_PICTUREBUTTON 10 /* value: picture resource */
#define XD_TAB 11 /* pages hold dialogs (xdTabAddPage); the value selects one */
#define XD_SLIDER 12 /* values: minimum, maximum, step */
#define XD_USERITEM 13
#define XD_DEFAULT_BUTTON 2

/* Meta-lists: the tag items take their entries under, the kind of a text entry. */
#define XD_METALIST_TAG 0x30000000u
#define XD_METALIST_TEXT 1
/* Attributes of a text entry, bits that combine. */
#define XD_METALIST_BOLD 0x0001
#define XD_METALIST_ITALIC 0x0002
#define XD_METALIST_SMALL 0x0080
#define XD_METALIST_WHITE 0x0100

/* Preference files: the folder the host keeps them in, and what an open one allows. */
#define XT_PREFS_FOLDER 1
#define XT_PERM_READ 1
#define XT_PERM_WRITE 2
#define XT_PERM_READWRITE 3

typedef struct OpaqueMenuRef* MenuRef; /* the host's menus (platform/carbon/MenuManager.h) */
typedef struct OpaqueWindowPtr* XTWindowRef; /* a window (platform/carbon/WindowManager.h) */
typedef struct XTMetalistOpaque* XTMetalistRef;
struct FSRef;
struct FSSpec;

/* The operations only these kits offer; X(name, parameters) as XT_OPERATIONS. */
#define XT_CARBON_OPERATIONS(X)                                                                    \
    X(setupBindLibraryGroup,                                                                       \
        (uint32_t groupid, int32_t version, int32_t subgroup, int32_t tablesize,                   \
            const xtfunctable** table))                                                            \
    X(appCurrentEvent, (xteventrec * event))                                                       \
    X(stringCheck, (QXStringRef string, uint8_t * flagged))                                        \
    X(stringCompare,                                                                               \
        (QXStringRef first, int32_t firststart, int32_t firstlength, QXStringRef second,           \
            int32_t secondstart, int32_t secondlength, int32_t * order))                           \
    X(numstrComparePascal,                                                                         \
        (const unsigned char* first, const unsigned char* second, int16_t* order))                 \
    X(xrmNewResSpec, (QXStringRef identifier, XTHandle * spec))                                    \
    X(xrmAddStringsFile, (XTHandle spec, QXStringRef file))                                        \
    X(xrmAddNib, (XTHandle spec, QXStringRef nib))                                                 \
    X(xrmGetString, (XTHandle spec, int16_t list, int16_t index, QXStringRef * text))              \
    X(xrmLoadMenu, (XTHandle spec, int16_t menuid, MenuRef * menu))                                \
    X(menuOfID, (int32_t menuid, MenuRef * menu))                                                  \
    X(menuAppendItem, (MenuRef menu, int16_t command, QXStringRef title))                          \
    X(menuPostCommand, (int32_t value))                                                            \
    X(docCurrentID16, (int16_t * doc))                                                             \
    X(pageLabelOfNumber, (int16_t page, QXStringRef * label))                                      \
    X(colorName,                                                                                   \
        (int32_t doc, int32_t color, int32_t reserved, int32_t capacity, QXStringRef * name))      \
    X(colorFind, (int32_t doc, QXStringRef name, int32_t reserved, int16_t * color))               \
    X(fileNew, (XTFileRef * file))                                                                 \
    X(fileSetFSRef, (XTFileRef file, const struct FSRef* ref))                                     \
    X(fileLongName, (const struct FSSpec* spec, char* name, int32_t capacity))                     \
    X(prefFileOpen, (QXStringRef name, int32_t folder, int32_t permission, int32_t * file))        \
    X(prefFileCreate, (QXStringRef name, int32_t folder))                                          \
    X(prefFileLength, (int32_t file, int32_t * length))                                            \
    X(prefFileSetLength, (int32_t file, int32_t length))                                           \
    X(prefFileRead, (int32_t file, int32_t offset, int32_t count, void* buffer, int32_t* done))    \
    X(prefFileWrite,                                                                               \
        (int32_t file, int32_t offset, int32_t count, const void* buffer, int32_t* done))          \
    X(prefFileClose, (int32_t file))                                                               \
    X(xtensionState, (XTensionID xtension, int16_t * state))                                       \
    X(screenFrontDialog, (uint8_t * shown))                                                        \
    X(xdOpenDialog, (int32_t cbcode, int32_t reserved, int32_t reserved2))                         \
    X(xdSetDialogResource, (XTHandle spec, int16_t resid))                                         \
    X(xdCurrentDialog, (int32_t * dialog))                                                         \
    X(xdSetCurrentDialog, (int32_t dialog))                                                        \
    X(xdDialogWindow, (int32_t dialog, XTWindowRef * window))                                      \
    X(xdStartTimer, (int32_t milliseconds))                                                        \
    X(xdDrawPending, (void))                                                                       \
    X(xdAlert,                                                                                     \
        (int32_t value, int32_t value2, QXStringRef message, QXStringRef explanation,              \
            int16_t * item))                                                                       \
    X(xdParamText, (QXStringRef text0, QXStringRef text1, QXStringRef text2, QXStringRef text3))   \
    X(xdRunAlert, (XTHandle spec, int16_t alert, int32_t value, int16_t * item))                   \
    X(xdSetMetalistDrawer, (XTensionID xtension, int32_t cbcode))                                  \
    X(xdCreateItem, (int16_t item, int32_t kind, int32_t value, int32_t value2, int32_t value3))   \
    X(xdSetItemText, (int16_t item, QXStringRef text, int32_t flag))                               \
    X(xdGetItemText, (int16_t item, int32_t value, int32_t value2, QXStringRef * text))            \
    X(xdSetRowText, (int16_t item, int32_t row, int32_t column, QXStringRef text))                 \
    X(xdGetRowText, (int16_t item, int32_t row, int32_t column, QXStringRef * text))               \
    X(xdRowCount, (int16_t item, int32_t * count))                                                 \
    X(xdInsertRow, (int16_t item, int32_t row))                                                    \
    X(xdRemoveRow, (int16_t item, int32_t row))                                                    \
    X(xdSetRowEnabled, (int16_t item, int32_t row, uint8_t enabled))                               \
    X(xdSetDrawing, (int16_t item, uint8_t on))                                                    \
    X(xdSetItemState, (int16_t item, int16_t state))                                               \
    X(xdItemState, (int16_t item, int16_t * state))                                                \
    X(xdItemRect, (int16_t item, xtrect * rect))                                                   \
    X(xdSetItemRect, (int16_t item, const xtrect* rect, uint8_t redraw))                           \
    X(xdItemValue, (int16_t item, int32_t * value))                                                \
    X(xdSetItemValue, (int16_t item, int32_t value))                                               \
    X(xdSetItemMaximum, (int16_t item, int32_t maximum))                                           \
    X(xdSelectText, (int16_t item, int16_t start, int16_t end))                                    \
    X(xdSetFocus, (int16_t item))                                                                  \
    X(xdDrawItem, (int16_t item))                                                                  \
    X(xdSetToolTip, (int16_t item, QXStringRef tip))                                               \
    X(xdSetPopupMenu, (int16_t item, MenuRef menu))                                                \
    X(xdTabAddPage, (int16_t item, int32_t cbcode))                                                \
    X(xdMetalist, (int16_t item, int32_t row, int32_t column, XTMetalistRef * metalist))           \
    X(xdSetMetalist, (int16_t item, int32_t row, int32_t column, XTMetalistRef metalist))          \
    X(mlNew, (XTMetalistRef * metalist))                                                           \
    X(mlClear, (XTMetalistRef metalist))                                                           \
    X(mlDispose, (XTMetalistRef metalist))                                                         \
    X(mlInsertText,                                                                                \
        (XTMetalistRef metalist, uint32_t tag, int32_t kind, int16_t attribute, int32_t value,     \
            QXStringRef text))                                                                     \
    X(mlInsertIcon, (XTMetalistRef metalist, uint32_t tag, int16_t icon))                          \
    X(mlInsertPicture, (XTMetalistRef metalist, uint32_t tag, int16_t picture))                    \
    X(mlGetText,                                                                                   \
        (XTMetalistRef metalist, uint32_t tag, int32_t reserved, int32_t index,                    \
            QXStringRef * text))

#define XT_DECLARE_CARBON_PROC(name, parameters) typedef XTError(*xtproc_##name) parameters;
XT_CARBON_OPERATIONS(XT_DECLARE_CARBON_PROC)
#undef XT_DECLARE_CARBON_PROC

#ifdef __cplusplus
}
#endif

#endif

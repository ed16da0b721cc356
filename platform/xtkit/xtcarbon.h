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
#define XDE_RELEASE 5 /* a default picture button let go, after its press */
#define XDE_SELECTION 21
#define XDE_DOUBLECLICK 22
#define XDE_GRIDCLICK 23
#define XDE_ROWCHOSEN 24
#define XDE_KEYDOWN 25 /* Return or Enter in an edit field; data2: its virtual key */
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
#define XD_PICTUREBUTTON 10 /* value: picture resource; the next 2: the default button */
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

/* An owner-drawn entry (xtmetalist 8): the owner's bytes, handed to the drawing procedure
 * registered with xtxdcore 11 whenever the host measures or draws the cell that holds it. */
typedef struct XTGraphicsOpaque* XTGraphicsRef; /* valid while the procedure runs */
#define XD_CELL_DRAW 0
#define XD_CELL_MEASURE 1
typedef struct xdcelldrawrec {
    uint32_t size;
    int16_t action; /* XD_CELL_DRAW or XD_CELL_MEASURE */
    int16_t item;
    uint32_t owner;
    const void* data; /* the entry's bytes */
    int32_t datasize;
    /* the cell, and the item's visible area, in the drawing context's coordinates; measuring
     * sets the cell's width and height from its top and left */
    xtrect rect;
    xtrect visible;
    uint8_t selected; /* the cell's row is selected */
    XTGraphicsRef context; /* drawing only */
    int32_t handled; /* 1: the procedure drew or measured the cell */
} xdcelldrawrec;
/* Text styles of the drawing context (xtxdcore 13). */
#define XD_GFX_BOLD 0x0001
#define XD_GFX_ITALIC 0x0002

/* The box record of these kits (xtxtbox 3 copy, 1 dispose): a copy the host gives, disposed
 * by the XTension. A picture box has content kind 4; one whose picture reference and picture
 * data are all 0 holds no picture. The picture attributes (flags, the two values after them,
 * the geometry and the five small fields) and the box flags are the host's; the print flag is
 * bit 10 of the picture flags, the geometry begins with the angle and ends with the two scales
 * (1.0 is 100 %). */
#define XT_CONTENT_PICTURE 4
#define XT_PICFLAG_SUPPRESS_PRINTOUT 0x0400u
typedef int32_t boxid32; /* a box id of these kits; 0 no box */
/* The picture-file record, big-endian: the volume reference number (16 bits) at 26, the parent
 * directory id (32 bits) at 28, the file's full HFS path as a Pascal string (UTF-8) at 38;
 * volume 0 and folder 0 with a bare name: the file without a location (missing). The host fills
 * the rest: the file type (32 bits) at 0, 4 (16 bits), the file's modification date (32 bits,
 * seconds since 1904) at 6, 10 to 25, 32 (32 bits) and 36 (16 bits). */
#define XT_PICFILE_SIZE 296
#define XT_PICFILE_TYPE 0
#define XT_PICFILE_MODDATE 6
#define XT_PICFILE_VOLUME 26
#define XT_PICFILE_FOLDER 28
#define XT_PICFILE_PATH 38
typedef struct xtcarbonboxrec {
    uint32_t size;
    boxid32 box;
    int16_t contentkind;
    uint16_t boxflags;
    xtrect picbounds; /* the picture at 100 % in points from the box's origin */
    XTPictureRef picture;
    int32_t picdata[3]; /* the picture's file type, source kind and import count */
    uint16_t picflags;
    int16_t picmode;
    XTFixed picshade;
    XTFixed geometry[6]; /* angle, skew, horizontal and vertical offset, the two scales */
    int16_t picextra[5];
    uint8_t onebit; /* 1: the picture has one bit a pixel */
    /* the picture's file record (XT_PICFILE_*), when haspicfile is 1: a write with a changed
     * one relinks the box to the file it names */
    uint8_t haspicfile;
    uint8_t picfile[XT_PICFILE_SIZE];
} xtcarbonboxrec;
#define XT_GEOMETRY_ANGLE 0
#define XT_GEOMETRY_SKEW 1
#define XT_GEOMETRY_OFFSETH 2
#define XT_GEOMETRY_OFFSETV 3
#define XT_GEOMETRY_SCALEH 4
#define XT_GEOMETRY_SCALEV 5

/* Link statuses the picture group of these kits reports (xtpicture 125). */
#define XT_CARBON_OK 0
#define XT_CARBON_MISSING 1
#define XT_CARBON_MODIFIED 2
#define XT_CARBON_INUSE 3
#define XT_CARBON_NOACCESS 4
#define XT_CARBON_CANTOPEN 5
#define XT_CARBON_WRONGTYPE 6
#define XT_CARBON_EMBEDDED 7
#define XT_CARBON_XTMISSING 8

/* An image the host hands out (a picture's preview): released by the receiver. */
typedef struct XTImageOpaque* XTImageRef;
/* A graphics port to draw into (platform/carbon/QuickDraw.h). */
typedef struct OpaqueGrafPtr* XTGrafPtr;

/* What xtpicture 130 tells of a box's picture by a selector, released by xtpicture 131. */
#define XT_PICINFO_EPS 0x107
/* An EPS picture: the DCS flags (0x40 plates of CMYK, 0x80 of more channels), the preview
 * section of a binary EPS (offset and length, 0 for none), and its document fonts and custom
 * colours, each a Memory Manager handle (platform/carbon/Handles.h) of Pascal strings one
 * after another, or null. */
#define XT_EPS_DCS_CMYK 0x40u
#define XT_EPS_DCS_MULTICHANNEL 0x80u
typedef struct xtepsinfo {
    uint32_t flags;
    int32_t previewoffset;
    int32_t previewlength;
    char** fontnames;
    int32_t colorcount;
    char** colornames;
} xtepsinfo;

/* Codes of the value-to-text conversion (xtprefs 30): a measure in points as text in a unit
 * (0 inches, 1 millimetres, 3 picas, 4 points, 5 decimal inches, 6 ciceros, 7 centimetres, 10
 * agates; 115 and 116 the current layout's horizontal and vertical unit), 100 a plain number,
 * 101 a scale as a percentage (1.0 is 100 %), 105 an angle in degrees. */
#define XT_VALUETEXT_NUMBER 100
#define XT_VALUETEXT_PERCENT 101
#define XT_VALUETEXT_ANGLE 105
#define XT_VALUETEXT_HORIZONTAL 115
#define XT_VALUETEXT_VERTICAL 116

/* Preference files: the folder the host keeps them in, and what an open one allows. */
#define XT_PREFS_FOLDER 1
#define XT_PERM_READ 1
#define XT_PERM_WRITE 2
#define XT_PERM_READWRITE 3

/* The get-file dialog (xtxdcore 20) calls its client's procedure, in this order: customize
 * (area: the rectangle offered in the window; the procedure sets the right and bottom it asks
 * for, and is called again while the dialog offers less), start (the item list's items added
 * below the files: the procedure sets their values), event (a mouse-down at where, in window
 * coordinates), accept (a file was chosen) and terminate. The items' values are what the
 * dialog shows after each call. */
#define XT_NAV_CUSTOMIZE 1
#define XT_NAV_START 2
#define XT_NAV_EVENT 3
#define XT_NAV_ACCEPT 4
#define XT_NAV_TERMINATE 5
typedef struct xtnavcallbackrec {
    int32_t selector;
    xtrect area;
    xtpoint where;
    int16_t itemcount;
    const xtrect* itemrects; /* in window coordinates */
    int32_t* itemvalues;
} xtnavcallbackrec;
typedef void (*xtnaveventproc)(xtnavcallbackrec* record, void* data);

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
    /* a file chosen (-128 none) in the get-file dialog; item list 0 adds no custom area */        \
    X(xdGetFile,                                                                                   \
        (XTHandle spec, int16_t itemlist, QXStringRef message, xtnaveventproc proc, void* data,    \
            struct FSRef* chosen))                                                                 \
    /* a folder chosen (-128 none) in the choose-folder dialog: its volume and directory id */     \
    X(xdChooseFolder,                                                                              \
        (QXStringRef message, QXStringRef message2, int16_t * volume, int32_t * folder))           \
    /* the host's message text for an error code (xterror 10) */                                   \
    X(errorText, (int16_t error, QXStringRef * text))                                              \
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
    /* a list's header: the sort indicator on a column (order 1 ascending, 2 descending) */        \
    X(xdSetSortIndicator, (int16_t item, int16_t column, int16_t order))                           \
    /* whether a list's row is selected; a row added to or taken from the selection */             \
    X(xdRowSelected, (int16_t item, int32_t row, uint8_t * selected))                              \
    X(xdSetRowSelected, (int16_t item, int32_t row, uint8_t selected))                             \
    /* a list's column width in pixels; its rows' height and their cells' content inset */         \
    X(xdColumnWidth, (int16_t item, int16_t column, int16_t * width))                              \
    X(xdSetColumnWidth, (int16_t item, int16_t column, int16_t width))                             \
    X(xdSetRowHeight, (int16_t item, int16_t height))                                              \
    X(xdSetCellInset, (int16_t item, int16_t inset))                                               \
    /* a list's row scrolled into view */                                                          \
    X(xdRevealRow, (int16_t item, int32_t row))                                                    \
    /* drawing an owner-drawn cell: the context's clip, font, colour (16 bits a component), */     \
    /* text from its baseline's left end, a filled rounded rectangle, an image, an icon of the */  \
    /* XTension's resources and the focus ring, each in the cell's coordinates */                  \
    X(gfxClipBounds, (XTGraphicsRef context, xtrect * clip))                                       \
    X(gfxSetFont, (XTGraphicsRef context, QXStringRef family, int16_t points, int16_t style))      \
    X(gfxSetColor, (XTGraphicsRef context, uint16_t red, uint16_t green, uint16_t blue))           \
    X(gfxDrawText, (XTGraphicsRef context, QXStringRef text, int16_t h, int16_t v))                \
    X(gfxFillRoundRect, (XTGraphicsRef context, const xtrect* rect, int16_t corner))               \
    X(gfxDrawImage, (XTGraphicsRef context, XTImageRef image, const xtrect* rect))                 \
    X(gfxPlotIcon, (XTGraphicsRef context, int16_t icon, const xtrect* rect))                      \
    X(gfxFocusRing, (XTGraphicsRef context, const xtrect* rect))                                   \
    /* a file's icon in the cell; the host finds icons off its main thread and redraws */          \
    X(gfxPlotFileIcon, (XTGraphicsRef context, const struct FSRef* file, const xtrect* rect))      \
    /* a user item's drawing, kept until the next, in the dialog's coordinates: an image fitted */ \
    /* into the rectangle (null erases the item), a file's icon, the theme's chasing arrows */     \
    X(xdDrawItemImage, (int16_t item, XTImageRef image, const xtrect* rect))                       \
    X(xdDrawItemFileIcon, (int16_t item, const struct FSRef* file, const xtrect* rect))            \
    X(xdDrawChasingArrows, (int16_t item, int32_t frame))                                          \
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
            QXStringRef * text))                                                                   \
    X(mlInsertOwnerDrawn,                                                                          \
        (XTMetalistRef metalist, uint32_t tag, uint32_t owner, const void* data, int32_t size))    \
    /* the current layout (16-bit document numbers), its pages and boxes */                        \
    X(projectCurrentName, (QXStringRef * name))                                                    \
    X(projectLayoutName16, (int16_t doc, QXStringRef * name))                                      \
    X(displayGetShowMasters16, (int16_t doc, uint8_t * shown))                                     \
    X(displaySetShowMasters16, (int16_t doc, uint8_t shown))                                       \
    X(masterSpreadCount16, (int16_t doc, int16_t * count))                                         \
    /* shows master spread index + 2 (index 0: the document's pages) */                            \
    X(masterShow16, (int16_t doc, int16_t index))                                                  \
    X(pageCount16, (int16_t doc, int16_t * count))                                                 \
    X(pageSpreadOfPage, (int16_t page, int16_t * spread))                                          \
    /* master spread n with master pages shown, else spread n; every layer's boxes */              \
    X(boxFirst32, (int16_t spread, boxid32 * box))                                                 \
    X(boxNext32, (boxid32 box, boxid32 * next))                                                    \
    X(boxCurrent32, (boxid32 * box))                                                               \
    X(boxMakeCurrent32, (boxid32 box))                                                             \
    /* scrolls the box's page into view */                                                         \
    X(boxShow32, (boxid32 box))                                                                    \
    X(boxRecordCopy32, (boxid32 box, xtcarbonboxrec * *record))                                    \
    X(boxRecordDispose32, (xtcarbonboxrec * record))                                               \
    /* writes the record's picture attributes, box flags and picture-file record to the box; */    \
    /* redraw 1 redraws it */                                                                      \
    X(boxRecordWrite32, (const xtcarbonboxrec* record, boxid32 box, uint8_t redraw))               \
    X(boxPageData32, (boxid32 box, xtboxpagedata * data))                                          \
    X(boxPageLabel32, (boxid32 box, QXStringRef * label))                                          \
    X(infoIsGroup32, (boxid32 box, uint8_t * group))                                               \
    X(infoIsMultipleSelection32, (boxid32 box, uint8_t * multiple))                                \
    X(infoHasPicture32, (boxid32 box, uint8_t * picture))                                          \
    X(infoGroupParent32, (boxid32 box, boxid32 * parent))                                          \
    /* pictures: nofile is set for a picture that has no file (pasted) */                          \
    X(pictureOfBox32, (boxid32 box, XTPictureRef * picture, uint8_t * nofile))                     \
    X(pictureCarbonStatus, (XTPictureRef picture, int16_t * status))                               \
    X(pictureInfo32, (boxid32 box, int32_t selector, void* info))                                  \
    X(pictureReleaseInfo, (int32_t selector, void* info))                                          \
    /* the box's picture linked to a file of that name without volume or folder (missing), */      \
    /* or its picture-file record removed: the picture stays, without a disk file */               \
    X(pictureRemoveFileRecord32, (boxid32 box))                                                    \
    /* the preview the host keeps of a box's picture (null: none), rebuilt by drawing it */        \
    X(pictureCarbonPreview, (boxid32 box, XTImageRef * image))                                     \
    X(pictureCarbonRebuildPreview, (boxid32 box))                                                  \
    X(imageRelease, (XTImageRef image))                                                            \
    /* draws the image scaled into the port's rectangle */                                         \
    X(imageDraw, (XTImageRef image, XTGrafPtr port, const xtrect* rect))                           \
    /* a copy of an image at another size, released as the image is */                             \
    X(imageScaled, (XTImageRef image, int16_t width, int16_t height, XTImageRef * scaled))         \
    /* a picture's file object: its existence, folder, name, information and two tests */          \
    X(fileExists, (XTFileRef file, uint8_t * exists))                                              \
    X(fileLocation, (XTFileRef file, int16_t * volume, int32_t * folder))                          \
    X(fileName, (XTFileRef file, QXStringRef * name))                                              \
    /* stamp: changes whenever the file's modification time or size does */                        \
    X(fileInfo, (XTFileRef file, uint32_t * stamp, uint32_t * type, int64_t * size))               \
    X(fileCanOpen, (XTFileRef file, uint8_t * canopen))                                            \
    X(fileGetFSRef, (XTFileRef file, struct FSRef * ref))                                          \
    X(fileCheckFSRef, (const struct FSRef* ref))                                                   \
    /* a file object names a file on a volume the host knows */                                    \
    X(fileCanUse, (XTFileRef file, uint8_t * usable))                                              \
    /* writes the current project back to its file */                                              \
    X(fileSaveCurrentProject, (void))                                                              \
    /* imports the file object's file into the picture box; importerror: the import's own word */  \
    X(filterImportFile32, (XTFileRef file, boxid32 box, int16_t * importerror))                    \
    /* the file types the host imports, in its order: at most capacity into types, then a zero */  \
    /* type when there is room; count: how many were written */                                    \
    X(filterImportTypes, (int32_t capacity, uint32_t * types, int32_t * count))                    \
    X(prefsValueText, (XTFixed value, int16_t code, QXStringRef * text))                           \
    /* the other XTensions */                                                                      \
    X(shadowOfBox32, (boxid32 box, uint8_t * shadow, boxid32 * shadowbox))                         \
    X(layerOfBox32, (boxid32 box, XTLayerID * layer))                                              \
    X(cmColorInfo32, (boxid32 box, xtcmcolorinfo * info))

#define XT_DECLARE_CARBON_PROC(name, parameters) typedef XTError(*xtproc_##name) parameters;
XT_CARBON_OPERATIONS(XT_DECLARE_CARBON_PROC)
#undef XT_DECLARE_CARBON_PROC

#ifdef __cplusplus
}
#endif

#endif

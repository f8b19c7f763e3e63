/*
 * Turns lists of commands into matching enums and lookup tables at compile time. The main X-list
 * is expanded twice, into EQVXCommand and into kQVXCommands, and each family list likewise into an
 * enum and an array, so a row added to a list reaches both. kQVXCommandFamilies gathers the family
 * arrays for FindFamilyCommand, on which FamilyCommandLabelMessage and the last step of
 * CommandTipMessage rest. Main commands are found through FindProgramCommand, and only they carry
 * keys. The tables are constant and hold string literals, so pointers into them stay valid for the
 * whole run.
 */
#pragma once
// The program's commands: number, name, the message that labels the command
// in a menu (0: none; the item then reads "No String"), its keys and the
// message of its tool-bar button's tooltip (0: none). The main frame's
// menus, tool bars and accelerators, the page view, the property bar, the
// panes and the organizer and automatic-layout windows take their command
// numbers from here (the main table, then one list a family), so that a
// command is numbered once; the windows bind their handlers to these names.
// Keys are Qt's portable texts, the first of a command shown by its menu
// item, further ones after ", ".

#include <QKeySequence>
#include <QList>

#include <span>

// X(name, number, label message, keys, tooltip message)
#define QVX_PROGRAM_COMMANDS(X)                                                       \
    /* File */                                                                        \
    X(ID_QVX_FILE_NEW, 32793, 1001, "Ctrl+N", 0)                                      \
    X(ID_QVX_FILE_NEW_FOR_ORGANIZER, 33652, 1002, "", 0)                              \
    X(ID_QVX_AUTO_LAYOUT, 33709, 26035, "", 0)                                        \
    X(ID_QVX_FILE_OPEN, 32794, 1004, "Ctrl+O", 0)                                     \
    X(ID_QVX_FILE_SAVE, 32813, 1005, "Ctrl+S", 0)                                     \
    X(ID_QVX_FILE_SAVE_AS, 33391, 1006, "Ctrl+Shift+S", 0)                            \
    X(ID_QVX_FILE_SAVE_TEMPLATE, 33675, 1007, "", 0)                                  \
    X(ID_QVX_FILE_CLOSE, 33245, 1008, "Ctrl+Shift+W", 0)                              \
    X(ID_QVX_FILE_PROPERTIES, 33389, 1009, "Ctrl+I", 0)                               \
    X(ID_QVX_FILE_RECENT, 32816, 0, "", 0)                                            \
    X(ID_QVX_APP_EXIT, 33329, 1010, "Ctrl+Q", 0)                                      \
    /* Edit */                                                                        \
    X(ID_QVX_EDIT_UNDO, 32819, 1012, "Ctrl+Z", 1333)                                  \
    X(ID_QVX_EDIT_REDO, 32820, 1013, "Ctrl+Y, Ctrl+Shift+Z", 1334)                    \
    X(ID_QVX_EDIT_COPY, 32822, 1014, "Ctrl+C", 0)                                     \
    X(ID_QVX_EDIT_CUT, 32824, 1015, "Ctrl+X", 0)                                      \
    X(ID_QVX_EDIT_PASTE, 32826, 1016, "Ctrl+V", 0)                                    \
    X(ID_QVX_EDIT_PASTE_EFFECTS, 32828, 1017, "Ctrl+Shift+V", 0)                      \
    X(ID_QVX_EDIT_DELETE, 32968, 1018, "Del", 0)                                      \
    X(ID_QVX_EDIT_SELECT_ALL, 33409, 1037, "Ctrl+A", 0)                               \
    /* Document */                                                                    \
    X(ID_QVX_VIEW_RULER, 32841, 1020, "Ctrl+R", 0)                                    \
    X(ID_QVX_VIEW_GUIDELINES, 32945, 1021, "Ctrl+;", 0)                               \
    X(ID_QVX_VIEW_SNAP_GUIDELINES, 33232, 1022, "", 0)                                \
    X(ID_QVX_VIEW_SMARTGUIDE, 33712, 1023, "", 0)                                     \
    X(ID_QVX_VIEW_SMARTGUIDE_SPACING, 33714, 0, "", 0)                                \
    X(ID_QVX_RULER_INCH, 32845, 1032, "", 0)                                          \
    X(ID_QVX_RULER_MM, 32846, 1033, "", 0)                                            \
    X(ID_QVX_RULER_PIXEL, 32848, 1034, "", 0)                                         \
    X(ID_QVX_RULER_PERCENT, 32850, 1035, "", 0)                                       \
    X(ID_QVX_ZOOM_LIST, 33393, 1036, "", 0)                                           \
    X(ID_QVX_RASTERIZE_PAGE, 33733, 1027, "", 0)                                      \
    X(ID_QVX_RASTERIZE_ALL_PAGES, 33734, 1028, "", 0)                                 \
    X(ID_QVX_OUTPUT_PAGE_DATA, 33248, 1039, "", 0)                                    \
    X(ID_QVX_OUTPUT_JPEG_HIGH, 33775, 1041, "", 0)                                    \
    X(ID_QVX_OUTPUT_JPEG_LOW, 33776, 1042, "", 0)                                     \
    X(ID_QVX_OUTPUT_ALL_JPEG_HIGH, 33777, 1044, "", 0)                                \
    X(ID_QVX_OUTPUT_ALL_JPEG_LOW, 33778, 1045, "", 0)                                 \
    X(ID_QVX_OUTPUT_PDF, 33740, 1046, "", 0)                                          \
    X(ID_QVX_REPLACE_PAGE_DATA, 32808, 1047, "", 0)                                   \
    X(ID_QVX_REPLACE_JPEG, 32811, 1048, "", 0)                                        \
    X(ID_QVX_REPLACE_ALL_JPEG, 33244, 1049, "", 0)                                    \
    X(ID_QVX_SAVE_PAGE_TEMPLATE, 33798, 1358, "", 0)                                  \
    X(ID_QVX_OUTPUT_BOX, 33242, 1031, "", 0)                                          \
    X(ID_QVX_OUTPUT_GUIDELINES, 33243, 1356, "", 0)                                   \
    X(ID_QVX_AUTO_ADJUST, 33470, 1089, "", 0)                                         \
    /* Tools */                                                                       \
    X(ID_QVX_VIEW_BLEED, 33671, 1051, "Shift+W", 0)                                   \
    X(ID_QVX_VIEW_DESCRIPTION, 33741, 1052, "", 0)                                    \
    X(ID_QVX_PREVIEW, 32887, 1053, "", 1343)                                          \
    X(ID_QVX_ORDER_PDF, 137, 1054, "", 1344)                                          \
    X(ID_QVX_BOOK_CONVERT, 32831, 1055, "", 1346)                                     \
    X(ID_QVX_SWITCH_TO_ORGANIZER, 33715, 1059, "", 0)                                 \
    X(ID_QVX_SWITCH_TO_AUTO_LAYOUT, 33713, 1060, "", 0)                               \
    X(ID_QVX_IMAGE_LINK_LIST, 33806, 1091, "", 0)                                     \
    X(ID_QVX_OPTIONS, 33597, 1058, "", 0)                                             \
    /* Window */                                                                      \
    X(ID_QVX_WINDOW_TABS, 33332, 1079, "", 0)                                         \
    X(ID_QVX_WINDOW_TILE, 57652, 1080, "", 0)                                         \
    X(ID_QVX_WINDOW_CASCADE, 57650, 1081, "", 0)                                      \
    X(ID_QVX_WINDOW_CLOSE_ALL, 33333, 1082, "", 0)                                    \
    X(ID_QVX_WINDOW_LIST, 33334, 0, "", 0)                                            \
    X(ID_QVX_WINDOW_MINIMIZE, 33421, 0, "", 0)                                        \
    X(ID_QVX_VIEW_TOOLBAR, 32894, 1063, "", 0)                                        \
    X(ID_QVX_VIEW_ALIGN_TOOLBAR, 33482, 1070, "", 0)                                  \
    X(ID_QVX_PANE_PAGE, 32895, 1064, "", 0)                                           \
    X(ID_QVX_PANE_BOX, 32896, 1065, "", 0)                                            \
    X(ID_QVX_PANE_STENCIL, 32898, 1067, "", 0)                                        \
    X(ID_QVX_PANE_MOUNT, 33731, 1068, "", 0)                                          \
    X(ID_QVX_PANE_ILLUST, 33738, 1069, "", 0)                                         \
    X(ID_QVX_PANE_SLOPY, 32897, 1066, "", 0)                                          \
    X(ID_QVX_PANE_ORGANIZER, 33494, 1071, "", 0)                                      \
    X(ID_QVX_PANE_GUIDE_LINE, 33790, 1072, "", 0)                                     \
    X(ID_QVX_PANE_PAGE_TEMPLATE, 33803, 1090, "", 0)                                  \
    X(ID_QVX_VIEW_FOLDER_TABS, 33767, 1073, "", 0)                                    \
    X(ID_QVX_NEW_FOLDER_TAB, 32899, 1074, "", 0)                                      \
    X(ID_QVX_PALETTE_LOCK, 33448, 1075, "", 0)                                        \
    X(ID_QVX_PALETTE_SAVE, 33335, 1076, "", 0)                                        \
    X(ID_QVX_PALETTE_RESTORE, 33336, 1077, "", 0)                                     \
    X(ID_QVX_PALETTE_RESET, 33337, 1078, "", 0)                                       \
    /* Help */                                                                        \
    X(ID_QVX_APP_ABOUT, 57664, 1084, "", 0)                                           \
    X(ID_QVX_CHECK_UPDATE, 32901, 1085, "", 0)                                        \
    X(ID_QVX_ONLINE_HELP, 32905, 1086, "", 0)                                         \
    X(ID_QVX_GLOBAL_SITE, 32904, 1087, "", 0)                                         \
    /* Tool bar */                                                                    \
    X(ID_QVX_TOOL_SELECT, 32933, 0, "", 1335)                                         \
    X(ID_QVX_TOOL_HAND, 33492, 0, "", 1345)                                           \
    X(ID_QVX_TOOL_DELETE, 32930, 0, "", 1340)                                         \
    X(ID_QVX_TOOL_SHAPE, 33321, 0, "Shift+M", 1336)                                   \
    X(ID_QVX_TOOL_TEXT, 32938, 0, "Shift+T", 1337)                                    \
    X(ID_QVX_ROTATE_LEFT, 33263, 0, "", 1339)                                         \
    X(ID_QVX_ROTATE_RIGHT, 33262, 0, "", 1338)                                        \
    X(ID_QVX_TOOL_BACKCOLOR, 32939, 0, "Alt+Del", 1341)                               \
    X(ID_QVX_TOOL_ZOOM, 32931, 0, "", 1342)                                           \
    X(ID_QVX_ZOOM_IN, 33281, 0, "", 0)                                                \
    X(ID_QVX_ZOOM_OUT, 33280, 0, "", 0)                                               \
    X(ID_QVX_ZOOM_FIT, 33282, 0, "", 0)                                               \
    /* The zoom buttons of the tool bar are hidden; these commands, enabled */        \
    /* at all times, carry their keys. */                                             \
    X(ID_QVX_ZOOM_IN_BAR, 33696, 0, "Ctrl+Space", 1142)                               \
    X(ID_QVX_ZOOM_OUT_BAR, 33697, 0, "Ctrl+Alt+Space", 1143)                          \
    X(ID_QVX_ZOOM_FIT_BAR, 33698, 0, "Ctrl+0", 1144)                                  \
    /* Align tool bar */                                                              \
    X(ID_QVX_ALIGN_LEFT, 33471, 0, "", 25000)                                         \
    X(ID_QVX_ALIGN_HCENTER, 33472, 0, "", 25001)                                      \
    X(ID_QVX_ALIGN_RIGHT, 33473, 0, "", 25002)                                        \
    X(ID_QVX_ALIGN_TOP, 33474, 0, "", 25003)                                          \
    X(ID_QVX_ALIGN_VCENTER, 33475, 0, "", 25004)                                      \
    X(ID_QVX_ALIGN_BOTTOM, 33476, 0, "", 25005)                                       \
    X(ID_QVX_MATCH_WIDTH, 33477, 0, "", 25006)                                        \
    X(ID_QVX_MATCH_HEIGHT, 33478, 0, "", 25007)                                       \
    X(ID_QVX_MATCH_SIZE, 33479, 0, "", 25008)                                         \
    X(ID_QVX_INTERVAL_VERT, 33486, 0, "", 25009)                                      \
    X(ID_QVX_INTERVAL_HORZ, 33487, 0, "", 25010)                                      \
    X(ID_QVX_DISTRIBUTE_HORZ, 33792, 0, "", 25011)                                    \
    X(ID_QVX_DISTRIBUTE_VERT, 33793, 0, "", 25012)                                    \
    /* Property tool bar: the fill of every page */                                   \
    X(ID_QVX_FILL_ALL_PAGES, 33832, 0, "", 1107)

// Gives each row of the main list a named constant, such as ID_QVX_FILE_NEW = 32793. The enum is
// unscoped with int beneath, so a constant passes straight to the functions that take an int id,
// and its name lands in the global scope: the same name used again in a family list fails to
// compile. Equal numbers, on the other hand, are accepted by the compiler, and a lookup would then
// return the earlier row, so a new row needs a number that no list holds yet.
enum EQVXCommand : int {
// Keeps the name and number and drops the rest of the row. The comma at the end of each expansion
// lets the range constants below follow the list directly.
#define QVX_COMMAND_ENUM(name, number, message, keys, tip) name = number,
    // The first of the list's two expansions: the row of ID_QVX_EDIT_UNDO becomes ID_QVX_EDIT_UNDO
    // = 32819. Since each row states its number, moving or removing a row leaves the other
    // commands' numbers as they were.
    QVX_PROGRAM_COMMANDS(QVX_COMMAND_ENUM)
#undef QVX_COMMAND_ENUM
    // Ranges of items built when a menu opens.
    ID_QVX_ZOOMLIST_FIRST = 57000,
    // Counted with both ends the range holds ten numbers, 57000 to 57009. They have no row in the
    // table, so FindProgramCommand gives null for them and CommandLabelMessage 0. The next main
    // command above is ID_QVX_WINDOW_CASCADE at 57650.
    ID_QVX_ZOOMLIST_LAST = 57009,
};

// One row of the main table as data. kQVXCommands fills it by position, so the fields must keep
// the order that QVX_COMMAND_ENTRY writes. Swapping labelMessage and tipMessage here, both int,
// would still compile and would exchange menu texts with tooltips.
struct TQVXCommand {
    // Equals the EQVXCommand constant of the same row. The numbers are neither sorted nor dense,
    // running from 137 to 57664, so an entry is found by comparing ids and not by indexing the
    // table.
    int id;
    // The constant's own spelling as text, for example "ID_QVX_FILE_NEW", made by the # operator.
    // Renaming a command in the list therefore changes this string as well, which matters to code
    // that stores or compares it.
    const char* name;
    // Message number of the menu text, 1001 for ID_QVX_FILE_NEW. A 0 marks a command without one,
    // such as ID_QVX_FILE_RECENT or the tool-bar tools; CommandLabelMessage passes that 0 on, and
    // also gives 0 for an unknown id.
    int labelMessage;
    // An empty string, not null, when the command has no keys, so CommandKeys can read it without
    // a check. The separator is a comma with a space: "Ctrl+;" stays one key, while "Ctrl+Y,
    // Ctrl+Shift+Z" gives two. Qt writes the steps of a multi-step sequence with the same
    // separator, so such a sequence can't be entered here; it would come out as separate
    // shortcuts. The text is read as Latin-1.
    const char* keys;
    // Message number of the tool-bar tooltip, independent of the label: ID_QVX_EDIT_UNDO has both,
    // 1012 and 1333, while ID_QVX_TOOL_SELECT has only the tooltip, 1335. Read through
    // CommandTipMessage, which serves the families too.
    int tipMessage;
};

// The second expansion of the main list, in the same order as the enum. The entry macro puts the
// number before the name, as TQVXCommand declares them, so X(ID_QVX_FILE_NEW, 32793, 1001,
// "Ctrl+N", 0) becomes {32793, "ID_QVX_FILE_NEW", 1001, "Ctrl+N", 0}. Being inline, the array is
// one object shared by all sources that include the header, so pointers to its entries compare
// equal across them; being constexpr, it can be read by CommandTipMessage at compile time.
inline constexpr TQVXCommand kQVXCommands[] = {
#define QVX_COMMAND_ENTRY(name, number, message, keys, tip) {number, #name, message, keys, tip},
    QVX_PROGRAM_COMMANDS(QVX_COMMAND_ENTRY)
#undef QVX_COMMAND_ENTRY
};

// The table, in its order.
std::span<const TQVXCommand> ProgramCommands();
// The command's entry, null for a number the table lacks.
const TQVXCommand* FindProgramCommand(int id);
// The label message of the command, 0 when it has none.
int CommandLabelMessage(int id);
// The command's keys, the one its menu item shows first.
QList<QKeySequence> CommandKeys(int id);

// ----- The command families ---------------------------------------------------
// Commands of the windows beside the main frame's menus, one X-list a family:
// X(name, number, label message, tooltip message), 0 for none. The label is
// the text of the command's item in the family's own menu where that menu
// takes it from here; the tooltip is the one its tool-bar button shows. A
// command number stands in one list only, under one name; the automatic
// layout's grids and search bar take the organizer's commands.

// The page view's own commands: its context menu, the object commands, the effects, the materials and the guide lines.
#define QVX_PAGE_COMMANDS(X)                                                          \
    /* Objects */                                                                     \
    X(ID_QVX_COPY_OBJECTS, 33380, 1277, 0)                                            \
    X(ID_QVX_CUT_OBJECTS, 33381, 1278, 0)                                             \
    X(ID_QVX_PASTE_OBJECTS, 33382, 1279, 0)                                           \
    X(ID_QVX_PASTE_EFFECTS, 33383, 1280, 0)                                           \
    X(ID_QVX_DELETE_OBJECTS, 33385, 0, 0)                                             \
    X(ID_QVX_PASTE_AT_POINT, 33386, 1279, 0)                                          \
    X(ID_QVX_GROUP, 33700, 1321, 0)                                                   \
    X(ID_QVX_UNGROUP, 33704, 1322, 0)                                                 \
    X(ID_QVX_OBJECT_ROTATE_RIGHT, 32976, 1293, 0)                                     \
    X(ID_QVX_OBJECT_ROTATE_LEFT, 32978, 1294, 0)                                      \
    X(ID_QVX_OBJECT_ROTATE_180, 32980, 1295, 0)                                       \
    X(ID_QVX_BRING_TO_FRONT, 33294, 1298, 0)                                          \
    X(ID_QVX_SEND_TO_BACK, 33293, 1299, 0)                                            \
    X(ID_QVX_BRING_FORWARD, 33292, 1300, 0)                                           \
    X(ID_QVX_SEND_BACKWARD, 33291, 1301, 0)                                           \
    X(ID_QVX_MIRROR_HORIZONTAL, 32982, 0, 0)                                          \
    X(ID_QVX_MIRROR_VERTICAL, 32984, 0, 0)                                            \
    X(ID_QVX_FLIP_PAGE_VERTICAL, 33683, 1330, 0)                                      \
    X(ID_QVX_FLIP_PAGE_HORIZONTAL, 33685, 1332, 0)                                    \
    X(ID_QVX_LOCK_OBJECT, 33483, 1319, 0)                                             \
    X(ID_QVX_FIX_BOX, 32966, 1281, 0)                                                 \
    X(ID_QVX_ILLUSTRATION_IMAGE, 33742, 1276, 0)                                      \
    X(ID_QVX_EXPLANATION_OBJECT, 33739, 1275, 0)                                      \
    X(ID_QVX_RASTERIZE, 33732, 1323, 0)                                               \
    /* The page's output commands, each sending one of the main frame's */            \
    X(ID_QVX_PAGE_OUTPUT_BOX, 33429, 2005, 0)                                         \
    X(ID_QVX_PAGE_OUTPUT_GUIDELINES, 33432, 2006, 0)                                  \
    X(ID_QVX_PAGE_OUTPUT_PAGE_DATA, 33430, 2010, 0)                                   \
    X(ID_QVX_PAGE_SAVE_TEMPLATE, 33795, 2011, 0)                                      \
    X(ID_QVX_PAGE_REPLACE_PAGE_DATA, 33431, 2012, 0)                                  \
    X(ID_QVX_PAGE_IMAGE_LINK_LIST, 33808, 2016, 0)                                    \
    X(ID_QVX_PAGE_OUTPUT_JPEG_HIGH, 33780, 2008, 0)                                   \
    X(ID_QVX_PAGE_OUTPUT_JPEG_LOW, 33781, 2009, 0)                                    \
    /* Materials and effects */                                                       \
    X(ID_QVX_CANCEL_STENCIL, 33225, 1283, 1204)                                       \
    X(ID_QVX_CANCEL_SLOPYBORDER, 33327, 1284, 0)                                      \
    X(ID_QVX_CANCEL_ALL_EFFECTS, 32972, 1285, 0)                                      \
    X(ID_QVX_RESTORE_IMAGE, 33694, 1320, 0)                                           \
    X(ID_QVX_CANCEL_DROPSHADOW, 33013, 1302, 0)                                       \
    X(ID_QVX_DROPSHADOW_SETTINGS, 33014, 1303, 0)                                     \
    X(ID_QVX_CANCEL_KEYLINE, 33015, 1304, 0)                                          \
    X(ID_QVX_KEYLINE_SETTINGS, 33016, 1305, 0)                                        \
    X(ID_QVX_CANCEL_OVERLAY, 33017, 1308, 0)                                          \
    X(ID_QVX_OVERLAY_SETTINGS, 33018, 1309, 0)                                        \
    X(ID_QVX_CANCEL_COLORTONE, 33019, 1306, 0)                                        \
    X(ID_QVX_COLORTONE_SETTINGS, 33020, 1307, 0)                                      \
    X(ID_QVX_TRANSPARENCY_SETTINGS, 33021, 1311, 0)                                   \
    X(ID_QVX_CANCEL_TRANSPARENCY, 33233, 1310, 0)                                     \
    /* Guide lines */                                                                 \
    X(ID_QVX_SHOW_GUIDELINES, 33180, 1316, 0)                                         \
    X(ID_QVX_GUIDELINE_POSITION_X, 33253, 1317, 0)                                    \
    X(ID_QVX_GUIDELINE_POSITION_Y, 33256, 1317, 0)                                    \
    X(ID_QVX_GUIDELINE_ERASE, 33372, 1318, 0)                                         \
    /* A photo's programs, in the page's menu and the panes' thumbnails */            \
    X(ID_QVX_CHOOSE_PROGRAM, 33198, 0, 0)                                             \
    X(ID_QVX_LIST_REFRESH, 33196, 2014, 0)

// The property tool bar's fields, labels, spacers and buttons.
#define QVX_PROPERTY_BAR_COMMANDS(X)                                                  \
    X(IDC_PROP_X_LABEL, 32906, 1092, 0)                                               \
    X(IDC_PROP_X, 32907, 0, 1109)                                                     \
    X(IDC_PROP_Y_LABEL, 32908, 1093, 0)                                               \
    X(IDC_PROP_Y, 32909, 0, 1110)                                                     \
    X(IDC_PROP_SPACER_POSITION, 33655, 0, 0)                                          \
    X(IDC_PROP_WIDTH_LABEL, 32912, 1095, 0)                                           \
    X(IDC_PROP_WIDTH, 32913, 0, 1111)                                                 \
    X(IDC_PROP_KEEP_ASPECT, 33653, 0, 43600)                                          \
    X(IDC_PROP_HEIGHT_LABEL, 32910, 1094, 0)                                          \
    X(IDC_PROP_HEIGHT, 32911, 0, 1112)                                                \
    X(IDC_PROP_X2_LABEL, 33317, 1097, 0)                                              \
    X(IDC_PROP_X2, 33318, 0, 1109)                                                    \
    X(IDC_PROP_Y2_LABEL, 33319, 1098, 0)                                              \
    X(IDC_PROP_Y2, 33320, 0, 1110)                                                    \
    X(IDC_PROP_SPACER_SIZE, 33656, 0, 0)                                              \
    X(IDC_PROP_ANGLE_LABEL, 32914, 1096, 0)                                           \
    X(IDC_PROP_ANGLE, 32915, 0, 1113)                                                 \
    X(IDC_PROP_MAGNIFY_LABEL, 33467, 1099, 0)                                         \
    X(IDC_PROP_MAGNIFY, 33468, 0, 1114)                                               \
    X(IDC_PROP_SHAPE_RECT, 32916, 0, 1122)                                            \
    X(IDC_PROP_SHAPE_ELLIPSE, 33324, 0, 1123)                                         \
    X(IDC_PROP_SHAPE_LINE, 33325, 0, 1124)                                            \
    X(IDC_PROP_FONT, 32946, 0, 1125)                                                  \
    X(IDC_PROP_VERTICAL, 32919, 0, 1126)                                              \
    X(IDC_PROP_HORIZONTAL, 32920, 0, 1127)                                            \
    X(IDC_PROP_BOLD, 32921, 0, 1128)                                                  \
    X(IDC_PROP_ITALIC, 32922, 0, 1129)                                                \
    X(IDC_PROP_UNDERLINE, 32923, 0, 1130)                                             \
    X(IDC_PROP_LINEWIDTH, 32917, 0, 1131)                                             \
    X(IDC_PROP_FONTSIZE, 33375, 0, 1132)                                              \
    X(IDC_PROP_SPACER_FONT, 33695, 0, 0)                                              \
    X(IDC_PROP_COLOR, 32918, 0, 1133)                                                 \
    X(IDC_PROP_KERNING_ICON, 33387, 0, 1134)                                          \
    X(IDC_PROP_KERNING_SLIDER, 33373, 0, 1134)                                        \
    X(IDC_PROP_KERNING, 33374, 0, 1134)                                               \
    X(IDC_PROP_ALIGN_LEFT, 32924, 0, 1135)                                            \
    X(IDC_PROP_ALIGN_CENTER, 32925, 0, 1136)                                          \
    X(IDC_PROP_ALIGN_RIGHT, 32926, 0, 1137)                                           \
    X(IDC_PROP_JUSTIFY, 33746, 0, 1140)                                               \
    X(IDC_PROP_ALIGN_TOP, 33369, 0, 1138)                                             \
    X(IDC_PROP_ALIGN_VCENTER, 33366, 0, 1136)                                         \
    X(IDC_PROP_ALIGN_BOTTOM, 33368, 0, 1139)                                          \
    X(IDC_PROP_VJUSTIFY, 33762, 0, 1140)                                              \
    X(IDC_PROP_IMAGE_EFFECTS, 32927, 0, 1141)                                         \
    X(IDC_PROP_SPACER_IMAGE, 33748, 0, 0)                                             \
    X(IDC_PROP_IMAGE_LABEL, 33751, 1100, 0)                                           \
    X(IDC_PROP_IMAGE_X, 33750, 0, 1116)                                               \
    X(IDC_PROP_IMAGE_Y_LABEL, 33760, 1101, 0)                                         \
    X(IDC_PROP_IMAGE_Y, 33761, 0, 1117)                                               \
    X(IDC_PROP_SPACER_IMAGE_POSITION, 33752, 0, 0)                                    \
    X(IDC_PROP_IMAGE_WIDTH_LABEL, 33753, 1103, 0)                                     \
    X(IDC_PROP_IMAGE_WIDTH, 33754, 0, 1118)                                           \
    X(IDC_PROP_IMAGE_HEIGHT_LABEL, 33755, 1102, 0)                                    \
    X(IDC_PROP_IMAGE_HEIGHT, 33756, 0, 1119)                                          \
    X(IDC_PROP_SPACER_IMAGE_SIZE, 33759, 0, 0)                                        \
    X(IDC_PROP_IMAGE_ANGLE_LABEL, 33757, 1104, 0)                                     \
    X(IDC_PROP_IMAGE_ANGLE, 33758, 0, 1120)                                           \
    X(IDC_PROP_IMAGE_SCALE_LABEL, 33768, 1105, 0)                                     \
    X(IDC_PROP_IMAGE_SCALE, 33769, 0, 1121)                                           \
    X(IDC_PROP_IMAGE_RESET, 33770, 0, 1106)

// The panes' tool bars and menus.
#define QVX_PANE_COMMANDS(X)                                                          \
    /* On nearly every pane */                                                        \
    X(ID_QVX_PANE_MENU, 33338, 0, 1246)                                               \
    X(ID_QVX_PANE_CATEGORY, 32786, 0, 1191)                                           \
    X(ID_QVX_PANE_CATEGORY_ALL, 33188, 0, 0)                                          \
    X(ID_QVX_PANE_OPEN_FOLDER, 33191, 0, 0)                                           \
    X(ID_QVX_PANE_FAVORITES, 33480, 0, 0)                                             \
    X(ID_QVX_PANE_ASCENDING, 33208, 0, 1271)                                          \
    X(ID_QVX_PANE_DESCENDING, 33209, 0, 1272)                                         \
    /* Page pane */                                                                   \
    X(ID_QVX_PAGEPANE_OPEN, 33246, 0, 0)                                              \
    X(ID_QVX_PAGEPANE_CLOSE, 33247, 0, 0)                                             \
    X(ID_QVX_PAGEPANE_COPY_PAGE, 33214, 0, 0)                                         \
    X(ID_QVX_PAGEPANE_PASTE_PAGE, 33215, 0, 0)                                        \
    X(ID_QVX_PAGEPANE_COPY_GUIDES, 33216, 0, 0)                                       \
    X(ID_QVX_PAGEPANE_PASTE_GUIDES, 33218, 0, 0)                                      \
    X(ID_QVX_PAGEPANE_CLEAR, 33219, 0, 0)                                             \
    X(ID_QVX_PAGEPANE_OUTPUT_PAGE_DATA, 33220, 0, 0)                                  \
    X(ID_QVX_PAGEPANE_REPLACE_PAGE_DATA, 33222, 0, 0)                                 \
    X(ID_QVX_PAGEPANE_REPLACE_JPEG, 32810, 0, 0)                                      \
    X(ID_QVX_PAGEPANE_OUTPUT_BOX, 33223, 0, 0)                                        \
    X(ID_QVX_PAGEPANE_SYNC_PAGES, 33707, 0, 0)                                        \
    X(ID_QVX_PAGEPANE_SYNC, 33705, 0, 1249)                                           \
    X(ID_QVX_PAGEPANE_SYNC_DONE, 33708, 0, 1248)                                      \
    X(ID_QVX_PAGEPANE_WEBPAGE, 33706, 0, 1250)                                        \
    X(ID_QVX_PAGEPANE_SIZE, 33666, 0, 1247)                                           \
    X(ID_QVX_PAGEPANE_SIZE_OPEN, 33667, 0, 1247)                                      \
    /* Box pane */                                                                    \
    X(ID_QVX_BOXPANE_BOX_COUNT, 33745, 0, 1163)                                       \
    X(ID_QVX_BOXPANE_REMOVE_EMPTY, 33185, 0, 1164)                                    \
    X(ID_QVX_BOXPANE_FLIP_H, 33258, 0, 1165)                                          \
    X(ID_QVX_BOXPANE_FLIP_V, 33259, 0, 1166)                                          \
    X(ID_QVX_BOXPANE_ORG_OFF, 33501, 0, 1158)                                         \
    X(ID_QVX_BOXPANE_ORG_ON, 33506, 0, 1158)                                          \
    X(ID_QVX_BOXPANE_ASPECT_OFF, 33502, 0, 1159)                                      \
    X(ID_QVX_BOXPANE_ASPECT_ON, 33507, 0, 1159)                                       \
    X(ID_QVX_BOXPANE_SQUARE_OFF, 33504, 0, 1160)                                      \
    X(ID_QVX_BOXPANE_SQUARE_ON, 33508, 0, 1160)                                       \
    X(ID_QVX_BOXPANE_MENU_ORG, 33516, 0, 0)                                           \
    X(ID_QVX_BOXPANE_MENU_ASPECT, 33517, 0, 0)                                        \
    X(ID_QVX_BOXPANE_MENU_SQUARE, 33518, 0, 0)                                        \
    X(ID_QVX_BOXPANE_SLIDER, 33658, 0, 1171)                                          \
    X(ID_QVX_BOXPANE_SLIDER_OPEN, 33659, 0, 1171)                                     \
    X(ID_QVX_BOXPANE_RELOAD, 33834, 0, 0)                                             \
    X(ID_QVX_BOXPANE_DELETE_MENU, 33464, 0, 0)                                        \
    X(ID_QVX_BOXPANE_AUTO_RELOCATION, 33316, 0, 0)                                    \
    /* Guide-line pane */                                                             \
    X(ID_QVX_GUIDEPANE_SLIDER, 33773, 0, 1171)                                        \
    X(ID_QVX_GUIDEPANE_SLIDER_OPEN, 33774, 0, 1171)                                   \
    X(ID_QVX_GUIDEPANE_DELETE_MENU, 33779, 0, 0)                                      \
    /* Page-template pane */                                                          \
    X(ID_QVX_TEMPLATEPANE_SLIDER, 33799, 0, 1362)                                     \
    X(ID_QVX_TEMPLATEPANE_SLIDER_OPEN, 33800, 0, 1362)                                \
    X(ID_QVX_TEMPLATEPANE_DELETE_MENU, 33801, 0, 0)                                   \
    /* Material panes */                                                              \
    X(ID_QVX_MATERIALPANE_COLOR, 32785, 0, 1190)                                      \
    X(ID_QVX_MOUNTPANE_LIST, 33729, 0, 0)                                             \
    X(ID_QVX_MOUNTPANE_REMOVE, 33726, 0, 1216)                                        \
    X(ID_QVX_MOUNTPANE_SLIDER_OPEN, 33727, 0, 1218)                                   \
    X(ID_QVX_MOUNTPANE_SLIDER_CLOSE, 33728, 0, 1218)                                  \
    X(ID_QVX_SLOPYPANE_LIST, 33465, 0, 0)                                             \
    X(ID_QVX_SLOPYPANE_REMOVE, 33257, 0, 1192)                                        \
    X(ID_QVX_SLOPYPANE_SLIDER_OPEN, 33662, 0, 1194)                                   \
    X(ID_QVX_SLOPYPANE_SLIDER_CLOSE, 33663, 0, 1194)                                  \
    X(ID_QVX_STENCILPANE_LIST, 33466, 0, 0)                                           \
    X(ID_QVX_STENCILPANE_SLIDER_OPEN, 33660, 0, 1206)                                 \
    X(ID_QVX_STENCILPANE_SLIDER_CLOSE, 33661, 0, 1206)                                \
    X(ID_QVX_ILLUSTPANE_LIST, 33737, 0, 0)                                            \
    X(ID_QVX_ILLUSTPANE_SLIDER_OPEN, 33735, 0, 1227)                                  \
    X(ID_QVX_ILLUSTPANE_SLIDER_CLOSE, 33736, 0, 1227)                                 \
    /* Folder panes */                                                                \
    X(ID_QVX_FOLDERPANE_NEW_TAB, 32788, 0, 1267)                                      \
    X(ID_QVX_FOLDERPANE_SELECT_FOLDER, 32787, 0, 1269)                                \
    X(ID_QVX_FOLDERPANE_SORT_KIND, 32790, 0, 1270)                                    \
    X(ID_QVX_FOLDERPANE_SUBFOLDER, 33261, 0, 1268)                                    \
    X(ID_QVX_FOLDERPANE_SLIDER, 33668, 0, 1274)                                       \
    X(ID_QVX_FOLDERPANE_SLIDER_OPEN, 33669, 0, 1274)                                  \
    X(ID_QVX_FOLDERPANE_FOLDER_UP, 33260, 0, 0)                                       \
    X(ID_QVX_FOLDERPANE_SORT_ASCENDING, 33370, 0, 0)                                  \
    X(ID_QVX_FOLDERPANE_SORT_DESCENDING, 33371, 0, 0)                                 \
    X(ID_QVX_FOLDERPANE_SORT_NAME, 33203, 0, 0)                                       \
    X(ID_QVX_FOLDERPANE_SORT_SIZE, 33204, 0, 0)                                       \
    X(ID_QVX_FOLDERPANE_SORT_DATE, 33205, 0, 0)                                       \
    X(ID_QVX_FOLDERPANE_SORT_UNUSED, 33786, 0, 0)                                     \
    X(ID_QVX_FOLDERPANE_SORT_USED, 33787, 0, 0)                                       \
    /* Organizer pane */                                                              \
    X(ID_QVX_ORGPANE_PAGE_COMBO, 33488, 0, 2040)                                      \
    X(ID_QVX_ORGPANE_OPEN_ORGANIZER, 33489, 0, 2041)                                  \
    X(ID_QVX_ORGPANE_SORT_KIND, 33614, 0, 2047)                                       \
    X(ID_QVX_ORGPANE_SLIDER, 33664, 0, 2048)                                          \
    X(ID_QVX_ORGPANE_SLIDER_OPEN, 33665, 0, 2048)                                     \
    X(ID_QVX_ORGPANE_MENU_OPEN_ORGANIZER, 33650, 0, 0)                                \
    X(ID_QVX_ORGPANE_SORT_NAME, 33641, 0, 0)                                          \
    X(ID_QVX_ORGPANE_SORT_SIZE, 33642, 0, 0)                                          \
    X(ID_QVX_ORGPANE_SORT_DATE, 33643, 0, 0)                                          \
    X(ID_QVX_ORGPANE_SORT_ASCENDING, 33644, 0, 0)                                     \
    X(ID_QVX_ORGPANE_SORT_DESCENDING, 33645, 0, 0)                                    \
    X(ID_QVX_ORGPANE_REMOVE_MENU, 33646, 0, 0)                                        \
    X(ID_QVX_ORGPANE_REMOVE, 33611, 0, 0)                                             \
    X(ID_QVX_ORGPANE_REFRESH, 33648, 0, 0)                                            \
    X(ID_QVX_ORGPANE_CHOOSE_PROGRAM_MENU, 33647, 0, 0)                                \
    X(ID_QVX_ORGPANE_CHOOSE_PROGRAM, 33612, 0, 0)                                     \
    X(ID_QVX_ORGPANE_STORE_PAGE, 32829, 0, 0)

// The organizer's window, its photo grids and page cells; the automatic layout's grids share the grid commands.
#define QVX_ORGANIZER_COMMANDS(X)                                                     \
    X(ORGCMD_SETTINGS, 32994, 0, 0)                                                   \
    X(ORGCMD_LISTVIEW, 33495, 0, 0)                                                   \
    X(ORGCMD_KEYWORDVIEW, 33496, 0, 0)                                                \
    X(ORGCMD_FOLDERVIEW, 33497, 0, 0)                                                 \
    X(ORGCMD_LARGEVIEW, 33498, 0, 0)                                                  \
    /* Photo grids */                                                                 \
    X(ID_QVX_ORG_ROTATE_RIGHT, 33532, 0, 0)                                           \
    X(ID_QVX_ORG_ROTATE_LEFT, 33533, 0, 0)                                            \
    X(ID_QVX_ORG_DELETE, 33535, 0, 0)                                                 \
    X(ID_QVX_ORG_CHOOSE_PROGRAM, 33536, 0, 0)                                         \
    X(ID_QVX_ORG_OPEN_FOLDER, 33537, 0, 0)                                            \
    X(ID_QVX_ORG_REFRESH, 33538, 0, 0)                                                \
    X(ID_QVX_ORG_VIEW_LIST, 33540, 0, 0)                                              \
    X(ID_QVX_ORG_VIEW_FOLDER, 33541, 0, 0)                                            \
    X(ID_QVX_ORG_VIEW_KEYWORD, 33542, 0, 0)                                           \
    X(ID_QVX_ORG_VIEW_LARGE, 33543, 0, 0)                                             \
    X(ID_QVX_ORG_REMOVE_UNPLACED, 33544, 0, 0)                                        \
    /* Group and keyword grids */                                                     \
    X(ID_QVX_ORG_GROUP_VIEW_LIST, 33551, 0, 0)                                        \
    X(ID_QVX_ORG_GROUP_VIEW_FOLDER, 33552, 0, 0)                                      \
    X(ID_QVX_ORG_GROUP_VIEW_KEYWORD, 33553, 0, 0)                                     \
    X(ID_QVX_ORG_GROUP_VIEW_LARGE, 33554, 0, 0)                                       \
    X(ID_QVX_ORG_GROUP_REMOVE_ALL_UNPLACED, 33555, 0, 0)                              \
    X(ID_QVX_ORG_GROUP_REMOVE_UNPLACED, 33556, 0, 0)                                  \
    X(ID_QVX_ORG_TAG_SELECT, 33570, 0, 0)                                             \
    X(ID_QVX_ORG_TAG_DESELECT, 33571, 0, 0)                                           \
    X(ID_QVX_ORG_TAG_EXPLORE, 33572, 0, 0)                                            \
    X(ID_QVX_ORG_TAG_REMOVE_UNPLACED, 33573, 0, 0)                                    \
    X(ID_QVX_ORG_KW_VIEW_LIST, 33574, 0, 0)                                           \
    X(ID_QVX_ORG_KW_VIEW_FOLDER, 33575, 0, 0)                                         \
    X(ID_QVX_ORG_KW_VIEW_KEYWORD, 33576, 0, 0)                                        \
    X(ID_QVX_ORG_KW_VIEW_LARGE, 33577, 0, 0)                                          \
    X(ID_QVX_ORG_KW_REMOVE_UNPLACED, 33578, 0, 0)                                     \
    X(ID_QVX_ORG_KW_REMOVE_ALL_UNPLACED, 33579, 0, 0)                                 \
    X(ID_QVX_ORG_KW_TAG_SELECT, 33580, 0, 0)                                          \
    X(ID_QVX_ORG_KW_TAG_DESELECT, 33581, 0, 0)                                        \
    X(ID_QVX_ORG_KW_TAG_REMOVE_UNPLACED, 33582, 0, 0)                                 \
    /* Search bar */                                                                  \
    X(ID_QVX_ORG_SEARCH_NAME, 33601, 0, 0)                                            \
    X(ID_QVX_ORG_SEARCH_KEYWORD, 33602, 0, 0)                                         \
    X(ID_QVX_ORG_SEARCH_BOTH, 33603, 0, 0)                                            \
    /* Page cells */                                                                  \
    X(ID_QVX_ORG_CELL_PEEL_ALL, 33590, 0, 0)                                          \
    X(ID_QVX_ORG_CELL_ROTATE_RIGHT, 33591, 0, 0)                                      \
    X(ID_QVX_ORG_CELL_ROTATE_LEFT, 33592, 0, 0)                                       \
    X(ID_QVX_ORG_CELL_PEEL_OFF, 33593, 0, 0)                                          \
    X(ID_QVX_ORG_CELL_CHOOSE_PROGRAM, 33594, 0, 0)                                    \
    X(ID_QVX_ORG_CELL_REFRESH, 33595, 0, 0)

// Takes four arguments where the main list's macro takes five, since family rows carry no keys. A
// row moved between the main list and a family must gain or lose its keys argument, or the
// expansion fails to compile.
#define QVX_FAMILY_COMMAND_ENUM(name, number, message, tip) name = number,
// Numbers of the page view's commands, for instance ID_QVX_GROUP = 33700. Several rows may share a
// message while their numbers differ: ID_QVX_PASTE_OBJECTS and ID_QVX_PASTE_AT_POINT both show
// 1279, and the two guide-line position commands both show 1317. A handler must therefore tell
// commands apart by number, not by label.
enum EQVXPageCommand : int { QVX_PAGE_COMMANDS(QVX_FAMILY_COMMAND_ENUM) };
// Numbers of the property bar's items. Labels, spacers and fields are numbered along with the
// buttons, so a number from this family need not stand for something the user can trigger. A label
// row carries a label message, a field or button row a tooltip, and a spacer row neither;
// IDC_PROP_X_LABEL has 1092 for its text and IDC_PROP_X has 1109 for its tooltip.
enum EQVXPropertyCommand : int { QVX_PROPERTY_BAR_COMMANDS(QVX_FAMILY_COMMAND_ENUM) };
// Numbers of the panes' commands. All rows have 0 as label message, so FamilyCommandLabelMessage
// gives nothing for a pane's menu item and its text has to come from elsewhere. Paired rows such
// as ID_QVX_BOXPANE_ORG_OFF and ID_QVX_BOXPANE_ORG_ON are two commands with one tooltip, 1158;
// code that handles one of a pair has to consider the other.
enum EQVXPaneCommand : int { QVX_PANE_COMMANDS(QVX_FAMILY_COMMAND_ENUM) };
// Numbers of the organizer's commands. All rows carry 0 for both messages, so the lookups below
// find the entry but return 0 for its label and its tooltip. The grids repeat commands under
// separate numbers: the list view is 33540 in a photo grid, 33551 in a group grid and 33574 in a
// keyword grid.
enum EQVXOrganizerCommand : int { QVX_ORGANIZER_COMMANDS(QVX_FAMILY_COMMAND_ENUM) };
#undef QVX_FAMILY_COMMAND_ENUM

// One row of a family table: TQVXCommand without the keys. It is a type of its own, so an entry
// from FindFamilyCommand can't stand in for one from FindProgramCommand, and CommandKeys, which
// searches the main table only, returns an empty list for a family command.
struct TQVXFamilyCommand {
    // Equals the family enum's constant of the same row, and is the one field that
    // FindFamilyCommand compares.
    int id;
    // The constant's spelling as text, "ID_QVX_GROUP" or "IDC_PROP_X". The prefix differs between
    // families, so it does not tell on its own which list a command comes from.
    const char* name;
    // Message number of the menu text or, on the property bar, of a label's text; 0 for none. Read
    // through FamilyCommandLabelMessage, as CommandLabelMessage looks at the main table only.
    int labelMessage;
    // Message number of the tooltip, 0 for none. Different commands may share one:
    // IDC_PROP_KERNING_ICON, IDC_PROP_KERNING_SLIDER and IDC_PROP_KERNING all have 1134.
    int tipMessage;
};

// Writes a row in the field order of TQVXFamilyCommand, number first: X(ID_QVX_GROUP, 33700, 1321,
// 0) becomes {33700, "ID_QVX_GROUP", 1321, 0}. The order has to follow the struct if its fields
// are ever moved.
#define QVX_FAMILY_COMMAND_ENTRY(name, number, message, tip) {number, #name, message, tip},
// Second expansion of the page list, matching EQVXPageCommand row for row. It stands first in
// kQVXCommandFamilies and so is searched first.
inline constexpr TQVXFamilyCommand kQVXPageCommands[] = {QVX_PAGE_COMMANDS(QVX_FAMILY_COMMAND_ENTRY)};
// Holds the property bar's rows in list order, spacers included, so a walk over the array meets
// entries with neither message, such as IDC_PROP_SPACER_POSITION.
inline constexpr TQVXFamilyCommand kQVXPropertyBarCommands[] = {QVX_PROPERTY_BAR_COMMANDS(QVX_FAMILY_COMMAND_ENTRY)};
// Holds the rows of the different panes in one array. Only the comments in the list part one
// pane's rows from another's; an entry itself does not say which pane it belongs to.
inline constexpr TQVXFamilyCommand kQVXPaneCommands[] = {QVX_PANE_COMMANDS(QVX_FAMILY_COMMAND_ENTRY)};
// Lets the lookups know the organizer's numbers although its rows have no messages:
// FindFamilyCommand returns an entry for ORGCMD_SETTINGS, not null.
inline constexpr TQVXFamilyCommand kQVXOrganizerCommands[] = {QVX_ORGANIZER_COMMANDS(QVX_FAMILY_COMMAND_ENTRY)};
#undef QVX_FAMILY_COMMAND_ENTRY

// The four arrays differ in length and so in type; spans bring them under one type that a loop can
// walk. A span refers to the array without copying it, which is sound here because the arrays last
// for the whole run. A new family has to be added to this list as well: with its enum and array
// alone it would compile, yet FindFamilyCommand would return null for its commands and their
// labels and tooltips would come out as 0.
inline constexpr std::span<const TQVXFamilyCommand> kQVXCommandFamilies[] = {
    kQVXPageCommands, kQVXPropertyBarCommands, kQVXPaneCommands, kQVXOrganizerCommands};

// Ranges of items a menu builds when it opens, by their first number; each
// window takes its own, so that two windows' ranges may share numbers.
enum EQVXCommandRange : int {
    // The ranges start at 40000, above the family numbers, which lie between 32785 and 33834. A
    // number from a range has no row in a table, so FindProgramCommand and FindFamilyCommand both
    // return null for it, and a window has to recognise it by comparing it with its range.
    ID_QVX_OPENWITH_FIRST = 40000, // a photo's remembered programs, to the last
    // Counted with both ends there are five numbers, 40000 to 40004, so a photo's menu has room
    // for five remembered programs. A longer list needs this bound raised, and may grow up to
    // 40049 before it meets the next range.
    ID_QVX_OPENWITH_LAST = 40004,
    // The organizer pane has two ranges for remembered programs, this one and the one from 40100.
    // Fifty numbers, 40050 to 40099, lie between their starts.
    ID_QVX_ORGPANE_OPENWITH_MENU_FIRST = 40050,
    // Kept apart from the range at 40050 so that the number alone tells the pane which of its two
    // menus an item came from. Numbers 40100 to 40149 are free for it.
    ID_QVX_ORGPANE_OPENWITH_LIST_FIRST = 40100,
    // Belongs with the ID_QVX_ORG_ commands as the range above belongs with the ID_QVX_ORGPANE_
    // ones. It can use 40150 to 40199 before the page cells' range begins.
    ID_QVX_ORG_OPENWITH_FIRST = 40150,
    // The page cells' own range, as their fixed commands have numbers of their own too. The next
    // range starts a hundred numbers on, at 40300.
    ID_QVX_ORG_CELL_OPENWITH_FIRST = 40200,
    // The direction is told by the range and the area by the distance from its start, so 40302 is
    // two past the first vertical item. A hundred numbers, 40300 to 40399, are free; a further
    // vertical item would be taken for a horizontal one.
    ID_QVX_FLIP_AREA_VERTICAL = 40300, // one a flip area of the page
    // The horizontal counterpart, a hundred above the vertical range, so the same area has the
    // same distance from the start in both: 40302 goes with 40402.
    ID_QVX_FLIP_AREA_HORIZONTAL = 40400,
    // Folder tabs and page windows are both listed in the Window menu, so their ranges must not
    // meet. From 50000 there is room for 1000 tabs, up to 50999, before the page windows begin.
    ID_QVX_FOLDER_TAB_FIRST = 50000, // the Window menu's folder tabs
    // A number in this range minus 51000 gives the item's distance from the first page window, so
    // 51003 is three past it.
    ID_QVX_PAGE_WINDOW_FIRST = 51000, // the Window menu's page windows
    // With both ends the range holds 1000 page windows. It can't be raised without moving the
    // presets, since 52000 is already the first drop-shadow preset.
    ID_QVX_PAGE_WINDOW_LAST = 51999,
    // The five preset ranges tell the effect by the range and the preset by the distance from its
    // start. Drop shadow has 200 numbers, 52000 to 52199; one preset more would be read as a
    // key-line preset.
    ID_QVX_PRESET_DROPSHADOW = 52000, // one a saved effect preset
    // Has the widest gap of the preset ranges that follow one another, 400 numbers from 52200 to
    // 52599.
    ID_QVX_PRESET_KEYLINE = 52200,
    // Has 200 numbers, 52600 to 52799, before the transparency presets begin.
    ID_QVX_PRESET_OVERLAY = 52600,
    // The last preset range before the box pane's categories, with 52800 to 52999 below them. The
    // colour-tone presets do not follow here but start at 53400.
    ID_QVX_PRESET_TRANSPARENCY = 52800,
    // With 1000 categories at most the range reaches 53999 and so covers 53400, where the
    // colour-tone presets start. The two can share numbers only as long as different windows build
    // and handle them; one window that handled both could not tell a category from a preset.
    ID_QVX_BOXPANE_CATEGORY_FIRST = 53000, // a pane's categories, 1000 at most
    // Lies inside the box pane's category range, so a number such as 53410 has a meaning only
    // together with the window that receives it. It is also out of line with the other presets, so
    // a test for "some preset" can't be written as one span from 52000.
    ID_QVX_PRESET_COLORTONE = 53400,
    // Starts exactly 1000 after the box pane's range, which leaves 54000 to 54999 for this pane's
    // categories, the most a pane may have.
    ID_QVX_SLOPYPANE_CATEGORY_FIRST = 54000,
    // Covers 55000 to 55999 at the full 1000 categories and ends right before the recent books at
    // 56000.
    ID_QVX_STENCILPANE_CATEGORY_FIRST = 55000,
    // Ten numbers, 56000 to 56009, come before the item for an empty history, so the menu can list
    // ten recent books at most.
    ID_QVX_HISTORY_FIRST = 56000, // the recent books, and the item shown without any
    // Follows directly on the tenth book and is not one itself. Code that tests for a recent book
    // has to stop before 56010, or a click on this item would be taken for an eleventh entry.
    ID_QVX_HISTORY_EMPTY = 56010,
    // Leaves out the 57000 block, which holds the zoom list at 57000 to 57009 and the main
    // commands 57650, 57652 and 57664. The full 1000 categories reach 58999.
    ID_QVX_MOUNTPANE_CATEGORY_FIRST = 58000,
    // The same first number as the folder pane's history below. In an enum two names may have one
    // value, but a switch with both as cases would not compile, so they have to be handled in
    // separate windows.
    ID_QVX_ILLUSTPANE_CATEGORY_FIRST = 59000,
    // Equal to the illustration pane's first category: 59000 means a recent folder in a folder
    // pane and a category in the other. A shared handler would have to know the sender as well as
    // the number.
    ID_QVX_FOLDERPANE_HISTORY_FIRST = 59000, // the folder pane's recent folders
    // Lies within the 1000 numbers from 59000, so the illustration pane's five-hundredth number
    // after its first is also this pane's first. As above, the receiving window decides the
    // meaning.
    ID_QVX_GUIDEPANE_CATEGORY_FIRST = 59500,
    // Starts 200 after the guide-line pane's range. The first 200 numbers of that pane, 59500 to
    // 59699, stay apart from this one; beyond them the two overlap and rely on being separate
    // windows.
    ID_QVX_TEMPLATEPANE_CATEGORY_FIRST = 59700,
    // The next range starts at 62000, so 2000 pages have numbers of their own. Page items are told
    // from the pane's fixed commands, which are below 33834, by size alone.
    ID_QVX_ORGPANE_PAGE_FIRST = 60000, // the organizer pane's pages
    // Kept apart from the main frame's history at 56000, though built the same way: ten numbers
    // for books and one more for the item that stands in for an empty list.
    ID_QVX_SIDE_RECENT_FIRST = 62000, // a side window's recent books, and the item
    ID_QVX_SIDE_RECENT_LAST = 62009,  // shown without any
    // Directly follows the last book number, 62009. A range test from the first to the last
    // number, both included, leaves it out, which keeps it from being opened as a book.
    ID_QVX_SIDE_RECENT_NONE = 62010,
};

// The family entry of the command, null for a number no family holds.
constexpr const TQVXFamilyCommand* FindFamilyCommand(int id)
{
    // Searches the families in the order of kQVXCommandFamilies and returns the first match. The
    // inner loop must bind by reference: the returned address then points into the constant array,
    // whereas a copy would be gone on return. Copying the span in the outer loop is harmless, as
    // it still refers to the same array. For 33700 the scan ends in the first family and returns
    // the entry of ID_QVX_GROUP.
    for (std::span<const TQVXFamilyCommand> family : kQVXCommandFamilies)
        for (const TQVXFamilyCommand& command : family)
            if (command.id == id)
                return &command;
    // Also reached for main-table commands and for numbers from a menu's range: 32793 and 40000
    // both give null here, though both are valid commands. Null thus means "no family row", not
    // "no such command".
    return nullptr;
}

// The label message of the command in its family's own menu, 0 when none.
constexpr int FamilyCommandLabelMessage(int id)
{
    // Looks at the families only, so for a main command the caller needs CommandLabelMessage.
    // ID_QVX_FILE_NEW gives 0 here although its row in the main table has 1001.
    const TQVXFamilyCommand* command = FindFamilyCommand(id);
    // The null check has to come before the field is read. The result 0 covers two cases, an
    // unknown id and a row without a label: ID_QVX_GROUP gives 1321, ID_QVX_DELETE_OBJECTS gives
    // 0. A caller that must tell the two apart should ask FindFamilyCommand.
    return command ? command->labelMessage : 0;
}

// The tooltip message of the command's tool-bar button, over the main table
// and every family; 0 when it has none.
constexpr int CommandTipMessage(int id)
{
    // Repeats the scan of FindProgramCommand because that function is not constexpr and is defined
    // in a source file; a call to it could not be evaluated at compile time. The first row with
    // the id settles the result even when its tooltip is 0, so ID_QVX_FILE_NEW returns 0 at once
    // and the families are not searched.
    for (const TQVXCommand& command : kQVXCommands)
        if (command.id == id)
            return command.tipMessage;
    // Reached only when the main table has no row with the id. For ID_QVX_CANCEL_STENCIL, 33225,
    // the main scan finds nothing and the page family then supplies 1204.
    const TQVXFamilyCommand* command = FindFamilyCommand(id);
    // An id without a row, such as one from a menu's range, ends here as 0, the same result as a
    // command without a tooltip, so the caller needs just one test.
    return command ? command->tipMessage : 0;
}

#pragma once
// The program's commands: number, name, the message that labels the command
// in a menu (0: none; the item then reads "No String") and its keys. The
// main frame's menus, tool bars and accelerators, the panes' context menus
// and the organizer and automatic-layout windows take their command numbers
// from here, so that a command is numbered once; the frame binds its
// handlers to these names. Keys are Qt's portable texts, the first of a
// command shown by its menu item, further ones after ", ".

#include <QKeySequence>
#include <QList>

#include <span>

// X(name, number, label message, keys)
#define QVX_PROGRAM_COMMANDS(X)                                                   \
    /* File */                                                                    \
    X(ID_QVX_FILE_NEW, 32793, 1001, "Ctrl+N")                                     \
    X(ID_QVX_FILE_NEW_FOR_ORGANIZER, 33652, 1002, "")                             \
    X(ID_QVX_AUTO_LAYOUT, 33709, 26035, "")                                       \
    X(ID_QVX_FILE_OPEN, 32794, 1004, "Ctrl+O")                                    \
    X(ID_QVX_FILE_SAVE, 32813, 1005, "Ctrl+S")                                    \
    X(ID_QVX_FILE_SAVE_AS, 33391, 1006, "Ctrl+Shift+S")                           \
    X(ID_QVX_FILE_SAVE_TEMPLATE, 33675, 1007, "")                                 \
    X(ID_QVX_FILE_CLOSE, 33245, 1008, "Ctrl+Shift+W")                             \
    X(ID_QVX_FILE_PROPERTIES, 33389, 1009, "Ctrl+I")                              \
    X(ID_QVX_FILE_RECENT, 32816, 0, "")                                           \
    X(ID_QVX_APP_EXIT, 33329, 1010, "Ctrl+Q")                                     \
    /* Edit */                                                                    \
    X(ID_QVX_EDIT_UNDO, 32819, 1012, "Ctrl+Z")                                    \
    X(ID_QVX_EDIT_REDO, 32820, 1013, "Ctrl+Y, Ctrl+Shift+Z")                      \
    X(ID_QVX_EDIT_COPY, 32822, 1014, "Ctrl+C")                                    \
    X(ID_QVX_EDIT_CUT, 32824, 1015, "Ctrl+X")                                     \
    X(ID_QVX_EDIT_PASTE, 32826, 1016, "Ctrl+V")                                   \
    X(ID_QVX_EDIT_PASTE_EFFECTS, 32828, 1017, "Ctrl+Shift+V")                     \
    X(ID_QVX_EDIT_DELETE, 32968, 1018, "Del")                                     \
    X(ID_QVX_EDIT_SELECT_ALL, 33409, 1037, "Ctrl+A")                              \
    /* Document */                                                                \
    X(ID_QVX_VIEW_RULER, 32841, 1020, "Ctrl+R")                                   \
    X(ID_QVX_VIEW_GUIDELINES, 32945, 1021, "Ctrl+;")                              \
    X(ID_QVX_VIEW_SNAP_GUIDELINES, 33232, 1022, "")                               \
    X(ID_QVX_VIEW_SMARTGUIDE, 33712, 1023, "")                                    \
    X(ID_QVX_VIEW_SMARTGUIDE_SPACING, 33714, 0, "")                               \
    X(ID_QVX_RULER_INCH, 32845, 1032, "")                                         \
    X(ID_QVX_RULER_MM, 32846, 1033, "")                                           \
    X(ID_QVX_RULER_PIXEL, 32848, 1034, "")                                        \
    X(ID_QVX_RULER_PERCENT, 32850, 1035, "")                                      \
    X(ID_QVX_ZOOM_LIST, 33393, 1036, "")                                          \
    X(ID_QVX_RASTERIZE_PAGE, 33733, 1027, "")                                     \
    X(ID_QVX_RASTERIZE_ALL_PAGES, 33734, 1028, "")                                \
    X(ID_QVX_OUTPUT_PAGE_DATA, 33248, 1039, "")                                   \
    X(ID_QVX_OUTPUT_JPEG_HIGH, 33775, 1041, "")                                   \
    X(ID_QVX_OUTPUT_JPEG_LOW, 33776, 1042, "")                                    \
    X(ID_QVX_OUTPUT_ALL_JPEG_HIGH, 33777, 1044, "")                               \
    X(ID_QVX_OUTPUT_ALL_JPEG_LOW, 33778, 1045, "")                                \
    X(ID_QVX_OUTPUT_PDF, 33740, 1046, "")                                         \
    X(ID_QVX_REPLACE_PAGE_DATA, 32808, 1047, "")                                  \
    X(ID_QVX_REPLACE_JPEG, 32811, 1048, "")                                       \
    X(ID_QVX_REPLACE_ALL_JPEG, 33244, 1049, "")                                   \
    X(ID_QVX_SAVE_PAGE_TEMPLATE, 33798, 1358, "")                                 \
    X(ID_QVX_OUTPUT_BOX, 33242, 1031, "")                                         \
    X(ID_QVX_OUTPUT_GUIDELINES, 33243, 1356, "")                                  \
    X(ID_QVX_AUTO_ADJUST, 33470, 1089, "")                                        \
    /* Tools */                                                                   \
    X(ID_QVX_VIEW_BLEED, 33671, 1051, "Shift+W")                                  \
    X(ID_QVX_VIEW_DESCRIPTION, 33741, 1052, "")                                   \
    X(ID_QVX_PREVIEW, 32887, 1053, "")                                            \
    X(ID_QVX_ORDER_PDF, 137, 1054, "")                                            \
    X(ID_QVX_BOOK_CONVERT, 32831, 1055, "")                                       \
    X(ID_QVX_SWITCH_TO_ORGANIZER, 33715, 1059, "")                                \
    X(ID_QVX_SWITCH_TO_AUTO_LAYOUT, 33713, 1060, "")                              \
    X(ID_QVX_IMAGE_LINK_LIST, 33806, 1091, "")                                    \
    X(ID_QVX_OPTIONS, 33597, 1058, "")                                            \
    /* Window */                                                                  \
    X(ID_QVX_WINDOW_TABS, 33332, 1079, "")                                        \
    X(ID_QVX_WINDOW_TILE, 57652, 1080, "")                                        \
    X(ID_QVX_WINDOW_CASCADE, 57650, 1081, "")                                     \
    X(ID_QVX_WINDOW_CLOSE_ALL, 33333, 1082, "")                                   \
    X(ID_QVX_WINDOW_LIST, 33334, 0, "")                                           \
    X(ID_QVX_WINDOW_MINIMIZE, 33421, 0, "")                                       \
    X(ID_QVX_VIEW_TOOLBAR, 32894, 1063, "")                                       \
    X(ID_QVX_VIEW_ALIGN_TOOLBAR, 33482, 1070, "")                                 \
    X(ID_QVX_PANE_PAGE, 32895, 1064, "")                                          \
    X(ID_QVX_PANE_BOX, 32896, 1065, "")                                           \
    X(ID_QVX_PANE_STENCIL, 32898, 1067, "")                                       \
    X(ID_QVX_PANE_MOUNT, 33731, 1068, "")                                         \
    X(ID_QVX_PANE_ILLUST, 33738, 1069, "")                                        \
    X(ID_QVX_PANE_SLOPY, 32897, 1066, "")                                         \
    X(ID_QVX_PANE_ORGANIZER, 33494, 1071, "")                                     \
    X(ID_QVX_PANE_GUIDE_LINE, 33790, 1072, "")                                    \
    X(ID_QVX_PANE_PAGE_TEMPLATE, 33803, 1090, "")                                 \
    X(ID_QVX_VIEW_FOLDER_TABS, 33767, 1073, "")                                   \
    X(ID_QVX_NEW_FOLDER_TAB, 32899, 1074, "")                                     \
    X(ID_QVX_PALETTE_LOCK, 33448, 1075, "")                                       \
    X(ID_QVX_PALETTE_SAVE, 33335, 1076, "")                                       \
    X(ID_QVX_PALETTE_RESTORE, 33336, 1077, "")                                    \
    X(ID_QVX_PALETTE_RESET, 33337, 1078, "")                                      \
    /* Help */                                                                    \
    X(ID_QVX_APP_ABOUT, 57664, 1084, "")                                          \
    X(ID_QVX_CHECK_UPDATE, 32901, 1085, "")                                       \
    X(ID_QVX_ONLINE_HELP, 32905, 1086, "")                                        \
    X(ID_QVX_GLOBAL_SITE, 32904, 1087, "")                                        \
    /* Tool bar */                                                                \
    X(ID_QVX_TOOL_SELECT, 32933, 0, "")                                           \
    X(ID_QVX_TOOL_HAND, 33492, 0, "")                                             \
    X(ID_QVX_TOOL_DELETE, 32930, 0, "")                                           \
    X(ID_QVX_TOOL_SHAPE, 33321, 0, "Shift+M")                                     \
    X(ID_QVX_TOOL_TEXT, 32938, 0, "Shift+T")                                      \
    X(ID_QVX_ROTATE_LEFT, 33263, 0, "")                                           \
    X(ID_QVX_ROTATE_RIGHT, 33262, 0, "")                                          \
    X(ID_QVX_TOOL_BACKCOLOR, 32939, 0, "Alt+Del")                                 \
    X(ID_QVX_TOOL_ZOOM, 32931, 0, "")                                             \
    X(ID_QVX_ZOOM_IN, 33281, 0, "")                                               \
    X(ID_QVX_ZOOM_OUT, 33280, 0, "")                                              \
    X(ID_QVX_ZOOM_FIT, 33282, 0, "")                                              \
    /* The zoom buttons of the tool bar are hidden; these commands, enabled */    \
    /* at all times, carry their keys. */                                         \
    X(ID_QVX_ZOOM_IN_BAR, 33696, 0, "Ctrl+Space")                                 \
    X(ID_QVX_ZOOM_OUT_BAR, 33697, 0, "Ctrl+Alt+Space")                            \
    X(ID_QVX_ZOOM_FIT_BAR, 33698, 0, "Ctrl+0")                                    \
    /* Align tool bar */                                                          \
    X(ID_QVX_ALIGN_LEFT, 33471, 0, "")                                            \
    X(ID_QVX_ALIGN_HCENTER, 33472, 0, "")                                         \
    X(ID_QVX_ALIGN_RIGHT, 33473, 0, "")                                           \
    X(ID_QVX_ALIGN_TOP, 33474, 0, "")                                             \
    X(ID_QVX_ALIGN_VCENTER, 33475, 0, "")                                         \
    X(ID_QVX_ALIGN_BOTTOM, 33476, 0, "")                                          \
    X(ID_QVX_MATCH_WIDTH, 33477, 0, "")                                           \
    X(ID_QVX_MATCH_HEIGHT, 33478, 0, "")                                          \
    X(ID_QVX_MATCH_SIZE, 33479, 0, "")                                            \
    X(ID_QVX_INTERVAL_VERT, 33486, 0, "")                                         \
    X(ID_QVX_INTERVAL_HORZ, 33487, 0, "")                                         \
    X(ID_QVX_DISTRIBUTE_HORZ, 33792, 0, "")                                       \
    X(ID_QVX_DISTRIBUTE_VERT, 33793, 0, "")                                       \
    /* Property tool bar: the fill of every page */        \
    X(ID_QVX_FILL_ALL_PAGES, 33832, 0, "")

enum EQVXCommand : int {
#define QVX_COMMAND_ENUM(name, number, message, keys) name = number,
    QVX_PROGRAM_COMMANDS(QVX_COMMAND_ENUM)
#undef QVX_COMMAND_ENUM
    // Ranges of items built when a menu opens.
    ID_QVX_ZOOMLIST_FIRST = 57000,
    ID_QVX_ZOOMLIST_LAST = 57009,
};

struct TQVXCommand {
    int id;
    const char* name;
    int labelMessage;
    const char* keys;
};

inline constexpr TQVXCommand kQVXCommands[] = {
#define QVX_COMMAND_ENTRY(name, number, message, keys) {number, #name, message, keys},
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

#pragma once
// Where the frame's panes dock at creation, in which order, and where a
// floating pane goes when the palettes are locked. Plain code: the frame only
// carries out the plans made here.

#include "frame/IFrameOptions.h"
#include "platform/WinTypes.h"

#include <QRect>
#include <QString>

#include <array>
#include <vector>


enum EPaneKind : int {
    PANEKIND_BOX = 0,
    PANEKIND_STENCIL = 1,
    PANEKIND_MOUNT = 2,
    PANEKIND_SLOPY = 3,
    PANEKIND_PAGE = 4,
    PANEKIND_FOLDER = 5,
    PANEKIND_ORGANIZER = 6,
    PANEKIND_ILLUST = 7,
    PANEKIND_GUIDE_LINE = 8,
    PANEKIND_PAGE_TEMPLATE = 9,
    PANEKIND_SELVARO_FOLDER = 10,
    PANEKIND_COUNT = 11
};

// Docking sides, as the pane alignment values the layout file's users know.
constexpr DWORD PANESIDE_NONE = 0;
constexpr DWORD PANESIDE_LEFT = 0x1400;
constexpr DWORD PANESIDE_TOP = 0x2800;
constexpr DWORD PANESIDE_RIGHT = 0x4100;
constexpr DWORD PANESIDE_BOTTOM = 0x8200;

// Key of a pane kind in the "POSITION" and "PRIORITY" sections; empty for no kind.
QString PaneKindKey(int kind);

// Whether the pane's list shows file extensions as the option says: the
// photo lists (folder tabs, organizer photos, Selvaro folder) do; the
// material, box, page, guide-line and template lists never do.
bool PaneFollowsShowExtension(int kind);

struct TPaneLayoutRecord {
    int kind = -1;
    int priority = -1;
    DWORD side = PANESIDE_NONE;
};

struct TPaneLayout {
    std::array<TPaneLayoutRecord, PANEKIND_COUNT> records{};
    int topCount = 0;    // panes placed on top by the file
    int bottomCount = 0; // panes placed on the bottom by the file

    DWORD SideOf(int kind) const;
};

// Reads the eleven records in the frame's fixed order of kinds.
TPaneLayout LoadPaneLayout(const IFrameMessages& options);

// The records in the order they dock: by priority when the priorities are
// exactly 1..11, else the fixed default order.
std::vector<TPaneLayoutRecord> DockingOrder(const std::array<TPaneLayoutRecord, PANEKIND_COUNT>& records);

// One docking step: the pane (all ten folder panes for the folder kind) docks
// on its side, or joins the pane of tabTarget's kind as a tab.
struct TPaneDockStep {
    int kind = -1;
    DWORD side = PANESIDE_NONE;
    bool asTab = false;
    int tabTarget = -1;
};

// The steps of the docking in order; a record without a known side makes none.
std::vector<TPaneDockStep> PlanPaneDocking(const std::vector<TPaneLayoutRecord>& order);

// The frame side a floating unit docks to when the palettes are locked.
DWORD NearestFrameSide(const QRect& unit, const QRect& frame);

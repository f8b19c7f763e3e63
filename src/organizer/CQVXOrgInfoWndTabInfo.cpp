/*
 * Builds the information tab by giving the automatic layout's tab the organizer's labels and tab
 * number.
 */
#include "organizer/CQVXOrgInfoWndTabInfo.h"

#include "foundation/ProgramMessages.h"

namespace {

constexpr int kOrgLabels[5] = {kMsgOrgFileName, kMsgOrgPixelSize, kMsgOrgFileSize, kMsgOrgDateTaken,
                               kMsgOrgColourProfile};
constexpr int kInformationTab = 1;

} // namespace

// COrgInfoTabHost is the first base, so it is already constructed when the second receives it as
// host.
CQVXOrgInfoWndTabInfo::CQVXOrgInfoWndTabInfo(QWidget* parent, IOrgInfoPane* pane, const IModelColourProfiles* profiles)
    : COrgInfoTabHost(pane, kInformationTab), CQVXAutoInfoWndTabInfo(parent, this, profiles, kOrgLabels, 538)
{
}

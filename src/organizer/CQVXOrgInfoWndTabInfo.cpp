/*
 * Hands the shared tab five label ids and, as host, the COrgInfoTabHost base, which is constructed
 * first.
 */
#include "organizer/CQVXOrgInfoWndTabInfo.h"

namespace {

constexpr int kOrgLabels[5] = {26073, 26074, 26075, 26076, 26077};
constexpr int kInformationTab = 1;

} // namespace

CQVXOrgInfoWndTabInfo::CQVXOrgInfoWndTabInfo(QWidget* parent, IOrgInfoPane* pane)
    : COrgInfoTabHost(pane, kInformationTab), CQVXAutoInfoWndTabInfo(parent, this, kOrgLabels, 538)
{
}

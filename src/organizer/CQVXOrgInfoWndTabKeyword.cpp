/*
 * Builds the keyword tab from the automatic layout's one, with the organizer as host and list
 * maker.
 */
#include "organizer/CQVXOrgInfoWndTabKeyword.h"

#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgKeywordList.h"

namespace {

constexpr int kKeywordTab = 2;

// Passed as a function because the base constructor cannot reach an override in this class.
CQVXAutoKeywordList* MakeOrgKeywordList(QWidget* parent) { return new CQVXOrgKeywordList(parent); }

} // namespace

CQVXOrgInfoWndTabKeyword::CQVXOrgInfoWndTabKeyword(QWidget* parent, IOrgInfoPane* pane, IUiServices* ui)
    : COrgInfoTabHost(pane, kKeywordTab), CQVXAutoInfoWndTabKeyword(parent, this, ui, kMsgAutoLayoutKeywords,
                                                                    kMsgAutoLayoutNewKeyword, 539, MakeOrgKeywordList) {
}

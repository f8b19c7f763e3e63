/*
 * Serves the page views with what they need from the frame: notices, display settings, option
 * values and access to the open book. Notices leave either directly through a callback or posted
 * as a message, and the rest is answered from the edit state, the option settings and the
 * callbacks in m_side. Where an optional source is missing, the queries fall back to false, an
 * empty list or a default value.
 */
#include "frame/CFramePageViewServices.h"

#include "editor/CDocumentWnd.h"
#include "editor/CQVXImageWnd.h"
#include "frame/IFrameEditSettings.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/TFrameEditState.h"
#include "model/CPageWhiteBase.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "shared/NumericUtils.h"

CFramePageViewServices::CFramePageViewServices(QObject& frame, const TFrameEditState& edit, SFrameSide side)
    : m_frame(frame), m_edit(edit), m_side(std::move(side))
{
}

void CFramePageViewServices::SendViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info)
{
    // The callback runs inside this call and info is freed on return, so the receiver must not
    // keep the pointer.
    if (m_side.viewChanged)
        m_side.viewChanged(kind, info.get());
}

void CFramePageViewServices::PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info)
{
    // The record travels with the message, because the receiver runs after this method has
    // returned.
    PostAppMessageRecord(&m_frame, WM_QVX_VIEWCHANGED, WPARAM(kind), std::move(info));
}

void CFramePageViewServices::UpdateImageCountPanes()
{
    for (CDocumentWnd* window : m_side.pageWindows())
        window->UpdateImageCountPane();
}

void CFramePageViewServices::SendPageViewReloaded()
{
    SendAppMessage(&m_frame, WM_QVX_PAGEVIEWRELOADED);
}

void CFramePageViewServices::RefreshAllPageWindows()
{
    for (CDocumentWnd* doc : m_side.pageWindows()) {
        CQVXImageWnd* view = doc->GetView();
        if (!view)
            continue;
        // Display options are copied into every open view here, so a changed option shows up in a
        // window only after this runs.
        view->SetRulerUnit(m_display->rulerUnit, m_display->showRuler != 0);
        doc->UpdatePageSizePane();
        doc->UpdateImageCountPane();
        view->Display().showGuideLines = m_display->showGuideLine != 0;
        view->Display().absorbGuides = m_display->absorbGuide != 0;
        // The two flags are opposites: with the bleed shown, the view does not show the page
        // trimmed.
        view->Display().showTrimmed = !m_edit.showBleed;
        view->update();
    }
    if (m_side.refreshPropertyBar)
        m_side.refreshPropertyBar();
}

void CFramePageViewServices::SetBookModified()
{
    if (m_side.bookModified)
        m_side.bookModified();
}

void CFramePageViewServices::StorePageWorkCopy(int pageIndex, const CQVXLayerManagerList& history)
{
    // A view of a page of another book (or of a book going) writes nothing
    // over the open book's files.
    CProject* book = m_side.book ? m_side.book() : nullptr;
    // The address of the history identifies the book. Page 3 of another book has the same index
    // but a different history object, so it fails this test, as does an index for which the book
    // returns null.
    if (!book || book->GetPageHistory(pageIndex) != &history)
        return;
    book->StorePageWorkCopy(pageIndex);
}

bool CFramePageViewServices::IsAddMovable() const
{
    return m_optionSettings && m_optionSettings->GetOptionSetting().boxMovable;
}

bool CFramePageViewServices::IsTemplateEditing() const
{
    return m_optionSettings && m_optionSettings->GetOptionSetting().testMode;
}

int CFramePageViewServices::GetPreviewSizeLimit() const
{
    // Without settings the limit is the one a default-constructed option record holds.
    return m_optionSettings ? m_optionSettings->GetOptionSetting().previewSize : TQVXOptionSetting().previewSize;
}

bool CFramePageViewServices::GetFinishedRect(const CPageWhiteBase& whiteBase, CKD_RectW* rect) const
{
    const CKD_RectW& finished = whiteBase.finishArea;
    // Written as a negated comparison so that zero, negative and not-a-number sizes are all
    // refused; the caller's rect is then left unchanged.
    if (!(finished.Width() > 0) || !(finished.Height() > 0))
        return false;
    *rect = finished;
    return true;
}

void CFramePageViewServices::DrawWhiteBaseOutline(QPainter& painter, const CPageWhiteBase& whiteBase,
                                                  CKD_PointW origin, double zoom) const
{
    // Each edge is rounded from its exact position, not from a rounded width. With origin x 10.4,
    // width 100 and zoom 0.333 the right edge is 43.7, so 44, while 10 plus a rounded width of 33
    // would give 43.
    const RECT page{RoundToInt(origin.x), RoundToInt(origin.y), RoundToInt(origin.x + whiteBase.pageWidth * zoom),
                    RoundToInt(origin.y + whiteBase.pageHeight * zoom)};
    // At a very small zoom both edges can round to the same pixel, and then there is nothing to
    // draw.
    if (page.right <= page.left || page.bottom <= page.top)
        return;
    whiteBase.Draw(painter, page, POINT{0, 0});
}

QStringList CFramePageViewServices::GetEffectPresetList(int kind) const
{
    return m_edit.settings ? m_edit.settings->GetEffectPresetList(kind) : QStringList();
}

void CFramePageViewServices::StoreLastObjectAttributes(const CKD_LayerObjBase* object)
{
    if (m_edit.settings && object)
        m_edit.settings->StoreLastObjectAttributes(*object);
}

bool CFramePageViewServices::GetPastePoint(POINT* point) const
{
    // This asks objectBook, a separate callback from the book used in StorePageWorkCopy. On false
    // the caller's point is not written.
    const CProject* book = m_side.objectBook ? m_side.objectBook() : nullptr;
    if (!book || !point)
        return false;
    *point = book->pastePoint;
    return true;
}

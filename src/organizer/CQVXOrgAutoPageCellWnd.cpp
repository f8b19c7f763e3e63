/*
 * Gives the organizer's cell its own shuffle, and loads its picture and its layout from files. A
 * left press on the shuffle button notifies the strip, then advances a counter kept in the cell
 * and passes it to the strip, which posts it to the frame. Other presses go to the base cell. The
 * strip is looked up among the parents whenever it is needed, and without one the shuffle step
 * does nothing.
 */
#include "organizer/CQVXOrgAutoPageCellWnd.h"

#include "organizer/CQVXOrgAutoPageScrollWnd.h"
#include "organizer/OrgLayoutChoice.h"

#include "foundation/ImageFileChecks.h"
#include "model/CQVXLayoutBox.h"
#include "shared/CKD_DibBuffer.h"
#include "platform/Geometry.h"

#include <QMouseEvent>

CQVXOrgAutoPageCellWnd::CQVXOrgAutoPageCellWnd(QWidget* parent) : CQVXAutoPageCellWnd(parent)
{
}

CQVXOrgAutoPageCellWnd::~CQVXOrgAutoPageCellWnd() = default;

CQVXOrgAutoPageScrollWnd* CQVXOrgAutoPageCellWnd::OrgStrip() const
{
    // The strip need not be the direct parent, so the walk goes up through other widgets until the
    // cast succeeds.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* strip = dynamic_cast<CQVXOrgAutoPageScrollWnd*>(w))
            return strip;
    }
    return nullptr;
}

void CQVXOrgAutoPageCellWnd::LoadPageImage(const QString& imagePath)
{
    if (imagePath.isEmpty())
        return;
    // An unreadable file leaves the picture the cell already shows. The buffer passed to
    // SetPageImage is freed when this statement ends.
    if (std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(imagePath, 0, 0, 0))
        SetPageImage(picture.get());
}

void CQVXOrgAutoPageCellWnd::LoadPageLayout(const QString& path)
{
    // The old layout goes first, so an empty path or a failed load leaves null and not the layout
    // of an earlier call.
    m_pageLayout.reset();
    if (path.isEmpty())
        return;
    auto layout = std::make_unique<CQVXLayoutBox>();
    if (layout->LoadFromFile(path))
        m_pageLayout = std::move(layout);
}

void CQVXOrgAutoPageCellWnd::RunOrgShuffleStep()
{
    CQVXOrgAutoPageScrollWnd* strip = OrgStrip();
    if (!strip)
        return;
    const int page = GetBookPage();
    // The box count is read afresh at each step, so a change to the page's boxes counts from the
    // next press.
    m_shuffleCounter = NextOrgShuffleCounter(m_shuffleCounter, strip->CountFillableBoxes(page));
    strip->RequestOrgShuffle(page, m_shuffleCounter);
}

void CQVXOrgAutoPageCellWnd::mousePressEvent(QMouseEvent* event)
{
    // The shuffle is the organizer's own; everything else is the twin's.
    const POINT point = ToPOINT(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !HitTestShuffleButtonAt(point)) {
        CQVXAutoPageCellWnd::mousePressEvent(event);
        return;
    }
    if (CQVXOrgAutoPageScrollWnd* strip = OrgStrip())
        strip->setFocus();
    // Sent before the shuffle, because the strip answers it by selecting this page in both strips.
    NotifyParent(THUMBN_LBUTTONDOWN, true);
    RunOrgShuffleStep();
    event->accept();
}

bool CQVXOrgAutoPageCellWnd::DragSelectedFiles(bool leftButton, DROPEFFECT* effect)
{
    // The qualified call skips any handling in CQVXAutoPageCellWnd. The drop overrides below do
    // the same.
    return CKD_ThumbnailWnd::DragSelectedFiles(leftButton, effect);
}

DROPEFFECT CQVXOrgAutoPageCellWnd::OnDragEnterFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point)
{
    return CKD_ThumbnailWnd::OnDragEnterFiles(window, files, keyState, point);
}

void CQVXOrgAutoPageCellWnd::OnDragLeaveFiles(QWidget* window)
{
    CKD_ThumbnailWnd::OnDragLeaveFiles(window);
}

DROPEFFECT CQVXOrgAutoPageCellWnd::OnDragOverFiles(QWidget* window, QStringList* files, DWORD keyState, POINT point)
{
    return CKD_ThumbnailWnd::OnDragOverFiles(window, files, keyState, point);
}

bool CQVXOrgAutoPageCellWnd::OnDropFiles(QWidget* window, QStringList* files, DROPEFFECT effect, POINT point)
{
    return CKD_ThumbnailWnd::OnDropFiles(window, files, effect, point);
}

DROPEFFECT CQVXOrgAutoPageCellWnd::OnDropExFiles(QWidget* window, QStringList* files, DROPEFFECT defaultEffect,
                                                 DROPEFFECT allowedEffects, POINT point)
{
    return CKD_ThumbnailWnd::OnDropExFiles(window, files, defaultEffect, allowedEffects, point);
}

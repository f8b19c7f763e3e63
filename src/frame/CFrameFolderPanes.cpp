/*
 * Answers what folder panes ask of the frame from two arrays, panes and thumbnail sizes, that
 * share one index. Calls taking an index check it against the pool and give null, 0 or no change
 * outside it, so the -1 of a failed IndexOf can be passed on. The preview and the folder choice
 * are modal and finish before the call returns, while the size slider is still open when its call
 * ends.
 */
#include "frame/CFrameFolderPanes.h"

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "dialogs/project/CDialogPreviewImage.h"
#include "foundation/FileKinds.h"
#include "foundation/ProgramMessages.h"
#include "frame/FrameTexts.h"
#include "panes/CFolderPane.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CDialogThumbSizeSlider.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/UiServices.h"

#include <QScreen>

namespace {

// JPEG, TIFF, PNG, BMP and PSD: the pictures a folder pane lists.
constexpr UINT kFolderImageKinds = FILEKIND_JPEG | FILEKIND_TIFF | FILEKIND_PNG | FILEKIND_BMP | FILEKIND_PSD;

bool InPool(int index)
{
    return index >= 0 && index < FOLDER_PANE_COUNT;
}

} // namespace

CFrameFolderPanes::CFrameFolderPanes(QWidget& frame, const IFrameMessages& texts,
                                     std::function<void(int, const QStringList&)> addImages)
    : m_frame(frame), m_texts(texts), m_addImages(std::move(addImages))
{
}

// Empty slots hold null, so the pane is tested too: without that a null pane would match the first
// empty slot instead of giving -1.
int CFrameFolderPanes::IndexOf(const CFolderPane* pane) const
{
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i)
        if (pane && m_panes[size_t(i)] == pane)
            return i;
    return -1;
}

TFolderPaneStates CFrameFolderPanes::States() const
{
    TFolderPaneStates states;
    for (int i = 0; i < FOLDER_PANE_COUNT; ++i) {
        const CFolderPane* pane = m_panes[size_t(i)];
        states.exists[size_t(i)] = pane != nullptr;
        // isHidden, unlike isVisible, does not turn true because a parent is hidden, so a pane
        // still counts as open while the frame itself is not shown.
        states.open[size_t(i)] = pane && !pane->isHidden();
    }
    return states;
}

// When two panes share a title, the one with the lower pool index answers.
QString CFrameFolderPanes::FolderOfTitle(const QString& title) const
{
    for (CFolderPane* pane : m_panes)
        if (pane && pane->windowTitle() == title)
            return pane->GetFolder();
    return {};
}

CFolderPane* CFrameFolderPanes::GetFolderPaneAt(int index) const
{
    return InPool(index) ? m_panes[size_t(index)] : nullptr;
}

// 0 stands both for an index outside the pool and for a size not yet stored, as the sizes start at
// zero.
int CFrameFolderPanes::GetStoredThumbSize(int index) const
{
    return InPool(index) ? m_sizes[size_t(index)] : 0;
}

void CFrameFolderPanes::SetStoredThumbSize(int index, int size)
{
    if (InPool(index))
        m_sizes[size_t(index)] = size;
}

void CFrameFolderPanes::AddFolderImages(int how, const QStringList& paths)
{
    if (m_addImages)
        m_addImages(how, paths);
}

void CFrameFolderPanes::FolderPaneActivated(CFolderPane* pane)
{
    SendAppMessage(&m_frame, WM_QVX_FOLDERPANEACTIVATED, WPARAM(pane));
}

// Space on a folder pane's thumbnail: the photos of that list full screen.
void CFrameFolderPanes::ShowImagePreview(CQVXThumbnailWnd* list)
{
    CDialogPreviewImage dialog(&m_frame);
    dialog.SetThumbnailSource(list, 0);
    dialog.DoModal();
}

// *chosen is written only on OK with a folder set; a cancel or an empty folder returns false and
// leaves it as it was.
bool CFrameFolderPanes::ChooseFolder(QWidget* parent, const QString& start, QString* chosen)
{
    QStringList patterns;
    GetFileKindWildcards(kFolderImageKinds, patterns);
    CDialogFileSelectWithThumb dialog(true, false, QString(), patterns, FrameMessageText(m_texts, kMsgFileChooseFolder),
                                      true, start, 1, 3, nullptr, parent ? parent : &m_frame);
    if (dialog.DoModal() != IDOK || dialog.m_strFolder.isEmpty())
        return false;
    *chosen = dialog.m_strFolder;
    return true;
}

QWidget* CFrameFolderPanes::OpenSizeSlider(CFolderPane* pane, int size, const QRect& button)
{
    if (!pane)
        return nullptr;
    auto* slider = new CDialogThumbSizeSlider(pane, size, CDialogThumbSizeSlider::MODE_THUMBSIZE, pane);
    if (!slider->OnInitDialog()) {
        delete slider;
        return nullptr;
    }
    // Placed before it is shown, so the slider does not appear elsewhere first; without a screen
    // the placement gets an empty rectangle.
    const QRect available = pane->screen() ? pane->screen()->availableGeometry() : QRect();
    slider->setGeometry(CDialogThumbSizeSlider::Placement(button, available, CDialogThumbSizeSlider::MODE_THUMBSIZE));
    slider->show();
    return slider;
}

// The frame's answers to the text editor of the page views, the Window menu's
// minimize command and what the panes' lists ask of the frame: the uses of
// an image in the book, the extension option, the folder choice and the
// thumbnail-size slider, and the application's lists they add to.

#include "frame/CMainFrame.h"

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "dialogs/CDialogEditText.h"
#include "editor/CDocumentWnd.h"
#include "foundation/FileKinds.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameUserLists.h"
#include "panes/CFolderPane.h"
#include "project/CProject.h"
#include "ui/CDialogThumbSizeSlider.h"
#include "ui/UiServices.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>

namespace {

// JPEG, TIFF, PNG, BMP and PSD: the pictures a folder pane lists.
constexpr UINT kFolderImageKinds = FILEKIND_JPEG | FILEKIND_TIFF | FILEKIND_PNG | FILEKIND_BMP | FILEKIND_PSD;

} // namespace

int CMainFrame::RunTextEditor(CDialogEditText& editor)
{
    SetTextEditor(&editor);
    const int result = editor.DoModal();
    if (GetTextEditor() == &editor)
        SetTextEditor(nullptr);
    return result;
}

bool CMainFrame::FilterTextEditorPress(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    CDialogEditText* editor = GetTextEditor();
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!editor || !widget || (widget != editor && !editor->isAncestorOf(widget)))
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    const bool left = mouse->button() == Qt::LeftButton;
    const QPoint global = mouse->globalPosition().toPoint();
    // A left press inside places the caret: the edit's own.
    if (left && editor->frameGeometry().contains(global))
        return false;
    return OnTextEditorPress(global, left);
}

void CMainFrame::OnMinimizeAll()
{
    if (!m_mdiArea || m_mdiArea->viewMode() == QMdiArea::TabbedView)
        return;
    QMdiSubWindow* sub = m_mdiArea->activeSubWindow();
    if (!sub || !dynamic_cast<CDocumentWnd*>(sub->widget()))
        return;
    QMetaObject::invokeMethod(sub, &QWidget::showMinimized, Qt::QueuedConnection);
}

int CMainFrame::CountImageUses(const QString& path) const
{
    const CProject* book = GetCurrentProject();
    return book ? book->CountImageUses(path) : 0;
}

QStringList CMainFrame::GetPageNamesUsingImage(const QString& path) const
{
    QStringList names;
    if (const CProject* book = GetCurrentProject())
        book->GetPageNamesUsingImage(path, names, false, nullptr);
    return names;
}

bool CMainFrame::GetShowExtension() const
{
    return m_optionSettings && m_optionSettings->GetOptionSetting().showExtension != 0;
}

bool CMainFrame::ChooseFolder(QWidget* parent, const QString& start, QString* chosen)
{
    QStringList patterns;
    GetFileKindWildcards(kFolderImageKinds, patterns);
    CDialogFileSelectWithThumb dialog(true, false, QString(), patterns, FrameMessageText(m_options, 21004), true,
                                      start, 1, 3, nullptr, parent ? parent : this);
    if (dialog.DoModal() != IDOK || dialog.m_strFolder.isEmpty())
        return false;
    *chosen = dialog.m_strFolder;
    return true;
}

QWidget* CMainFrame::OpenSizeSlider(CFolderPane* pane, int size, const QRect& button)
{
    if (!pane)
        return nullptr;
    auto* slider = new CDialogThumbSizeSlider(pane, size, CDialogThumbSizeSlider::MODE_THUMBSIZE, pane);
    if (!slider->OnInitDialog()) {
        delete slider;
        return nullptr;
    }
    const QRect available = pane->screen() ? pane->screen()->availableGeometry() : QRect();
    slider->setGeometry(CDialogThumbSizeSlider::Placement(button, available, CDialogThumbSizeSlider::MODE_THUMBSIZE));
    slider->show();
    return slider;
}

void CMainFrame::AddFolderHistory(const QString& folder)
{
    if (m_userLists && !folder.isEmpty())
        m_userLists->AddFolderHistory(folder);
}

void CMainFrame::AddOpenWithProgram(const QString& program)
{
    if (m_userLists && !program.isEmpty())
        m_userLists->AddOpenWithProgram(program);
}

void CMainFrame::ConfirmOpenWithApplication()
{
    if (m_userLists)
        m_userLists->ConfirmOpenWithApplication();
}

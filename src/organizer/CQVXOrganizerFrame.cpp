// CQVXOrganizerFrame: creation, the set-up message, the close decision and
// the messages of its panes.

#include "organizer/CQVXOrganizerFrame.h"

#include "autolayout/AutoPoolMessages.h"
#include "dialogs/project/CDialogProperty.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "organizer/CQVXOrgAutoPageWnd.h"
#include "organizer/CQVXOrgWindowBase.h"
#include "organizer/CQVXOrganizerWnd.h"
#include "ui/CQVXProgressDlg.h"
#include "organizer/IOrgMainFrame.h"
#include "organizer/OrgPageOperations.h"
#include "platform/AppMessageNumbers.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/UiServices.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace {

// Opens in two stages: Initialize builds the menu, the page bar and the panes, and the message it
// posts at the end lets OnOrganizerInit fetch the main frame's book, without which the window
// closes again. Until that message has run, m_currentProject is null unless a caller set it. Later
// requests come in through event and OnAppMessage, which act on the frame or hand the message to a
// pane. WM_CLOSE leads through closeEvent to ConfirmClose, where DecideOrgClose works on a copy of
// the frame's flags and acts through COrgFrameCloseSteps.
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT kYesNoCancel = 0x3;

// The stored rectangle counts when it is complete, large enough and on a
// screen.
bool IsUsableRect(const QRect& rect)
{
    // A stored 800 x 700 fails on its width (840 needed), however well it lies on a screen.
    if (rect.width() < CQVXOrganizerFrame::kMinWidth || rect.height() < CQVXOrganizerFrame::kMinHeight)
        return false;
    // One shared pixel is enough. A rectangle left over from a screen that is no longer attached
    // meets none and is refused.
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen && screen->geometry().intersects(rect))
            return true;
    }
    return false;
}

// The close's steps on the frame's windows and the main frame.
class COrgFrameCloseSteps : public IOrgCloseSteps {
public:
    COrgFrameCloseSteps(QWidget* frame, CQVXOrgWindowBase* base, IOrgMainFrame& main, IUiServices* ui)
        : m_frame(frame), m_base(base), m_main(main), m_ui(ui)
    {
    }

    bool CheckFiles(QString* missing) override
    {
        // Without the page window there is nothing to lose.
        if (!m_base)
            return true;
        return m_base->CheckImageFilesExist(missing);
    }
    void ShowMissing(const QString& path) override
    {
        if (m_ui)
            m_ui->ShowMessageTextOver(m_frame, FormatText(GetFoundationMessageText(kMsgOrgPictureMissing), {path}),
                                      MB_OK);
    }
    int Ask(int textId, bool withCancel) override
    {
        // Without a message service the answer is IDCANCEL, even where the question itself offers
        // just Yes and No.
        return m_ui ? m_ui->ShowMessageOver(m_frame, textId, withCancel ? kYesNoCancel : MB_YESNO) : IDCANCEL;
    }
    void ApplyPages() override
    {
        if (m_base)
            SendAppMessage(m_base, WM_QVX_ORGAPPLYPAGES, 0, 0);
    }
    void RestorePages() override { m_main.SendToMainFrame(WM_QVX_RESTOREPAGEOBJECTS, 0, 0); }
    // Posted, while the restore above is sent: the main frame gets to the project after the close
    // decision has returned.
    void CloseProject() override { m_main.PostToMainFrame(WM_QVX_ORGANIZERPROJECTCLOSED, 0, 0); }

private:
    // These are borrowed; the object lives on ConfirmClose's stack for one decision.
    QWidget* m_frame;
    CQVXOrgWindowBase* m_base;
    IOrgMainFrame& m_main;
    IUiServices* m_ui;
};

} // namespace

CQVXOrganizerFrame::CQVXOrganizerFrame(IOrgMainFrame& mainFrame, IOrgRecentBooks& recentBooks, IOrgFrameStore& store,
                                       const TOrgFrameRoles& roles, QWidget* parent)
    : QMainWindow(parent)
    , m_main(mainFrame)
    , m_roles(roles)
    , m_recentBooks(recentBooks)
    , m_store(store)
{
    // An accepted close deletes the frame, so it must be created with new. Qt defers the deletion,
    // which keeps members valid for the rest of closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kMinWidth, kMinHeight);
    setWindowTitle(GetFoundationMessageText(kMsgOrgTitle));
    m_makeRandom = [] { return std::mt19937(std::random_device{}()); };
}

// Defined here because the header just declares CQVXProgressDlg, and destroying m_progress needs
// the complete type.
CQVXOrganizerFrame::~CQVXOrganizerFrame() = default;

void CQVXOrganizerFrame::Initialize(const QRect& creatorRect)
{
    m_lastFolder = m_store.GetLastFolder();
    QRect stored;
    // The stored rectangle is looked at only if the store had one; otherwise, or when it is
    // unusable, the creator's rectangle applies.
    setGeometry(m_store.GetWindowRect(&stored) && IsUsableRect(stored) ? stored : creatorRect);
    const QString icon = QStringLiteral(":/res/icon/127.svg");
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    BuildMenu();

    m_pageBar = CreatePageBar();
    m_pageBar->setParent(this);
    m_base = new CQVXOrgWindowBase(this, m_roles.services, this);
    TOrgWindowPanes panes;
    CreatePanes(panes);
    m_base->SetPanes(panes);
    // Resize events before this point found no children to place, so the layout is run once by
    // hand now that both exist.
    LayoutChildren();
    m_base->InitialUpdate();
    m_base->show();
    m_pageBar->show();
    setFocus();
    // Posted, so the caller finishes creating the window before the book is fetched, or the window
    // closed for want of one.
    PostAppMessage(this, WM_QVX_ORGANIZERINIT);
}

void CQVXOrganizerFrame::OnOrganizerInit()
{
    m_currentProject = m_main.GetMainBook();
    if (!m_currentProject) {
        // Cleared before the close is posted, because ConfirmClose reads the flag when that
        // message arrives.
        m_askOnClose = 0;
        PostAppMessage(this, WM_CLOSE);
        return;
    }
    BuildAutoStrip();
    if (m_main.GetFlag(ORGMAIN_CONVERTING))
        captionOption = m_main.GetCaptionOption();
}

bool CQVXOrganizerFrame::ConfirmClose()
{
    const QRect rect = geometry();
    // Written before the decision, so the position is kept even when the user then stays in the
    // organizer.
    m_store.SetWindowRect(rect);
    TOrgCloseFlags flags;
    flags.started = m_started;
    flags.modified = m_organizerModified;
    flags.templateMode = m_templateMode;
    flags.askOnClose = m_askOnClose;
    flags.pageBarCheck = m_pageBarCheck;
    flags.handedOver = m_pagesHandedOver;
    flags.autoLayoutOpen = m_main.GetFlag(ORGMAIN_AUTOLAYOUTOPEN);
    COrgFrameCloseSteps steps(this, m_base, m_main, m_roles.ui);
    const bool close = DecideOrgClose(flags, steps);
    // Of the flags, handedOver alone is taken back. This comes before the refusal below, so a
    // handover counts even if the window stays open, and before CloseView, which relies on the
    // photo area knowing it.
    m_pagesHandedOver = flags.handedOver;
    if (m_photoArea)
        m_photoArea->SetPagesHandedOver(m_pagesHandedOver != 0);
    if (!close)
        return false;
    // From here on the close is certain. A refused close must leave the preview load running,
    // since the window goes on being used.
    if (m_base) {
        m_base->CancelPreviewLoad();
        m_base->SaveSplit();
    }
    // The photo area hands its list to the book when the pages went over.
    if (m_photoArea)
        m_photoArea->CloseView();
    m_store.SetLastFolder(m_lastFolder);
    if (!m_main.GetFlag(ORGMAIN_CONVERTING))
        m_main.SetFlag(ORGMAIN_TEMPLATEINORGANIZER, 0);
    return true;
}

void CQVXOrganizerFrame::closeEvent(QCloseEvent* event)
{
    // A second close before the deferred deletion is accepted at once, without another question or
    // a second WM_QVX_ORGANIZERCLOSED.
    if (m_closing) {
        event->accept();
        return;
    }
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    m_main.PostToMainFrame(WM_QVX_ORGANIZERCLOSED, 0, 0);
}

bool CQVXOrganizerFrame::CopyPhotoList(CKD_ThumbnailDataManager& list) const
{
    // The cast also yields null when there is no photo area yet; the caller's list is then left as
    // it was.
    auto* photos = dynamic_cast<IOrgPhotoList*>(m_photoAreaWindow);
    if (!photos)
        return false;
    photos->LockFrameData();
    list.RemoveAll();
    // The lock covers the whole walk. Each record is cloned, so later changes in the photo area
    // don't reach the copy; null entries are skipped, which can make the copy shorter.
    for (const std::shared_ptr<CQVXOrgThumbnailData>& record : photos->GetMasterList()) {
        if (record)
            list.Add(CKD_ThumbnailDataManager::ItemPtr(record->Clone()));
    }
    photos->UnlockFrameData();
    return true;
}

void CQVXOrganizerFrame::StoreForSave()
{
    if (!m_base || !m_currentProject)
        return;
    m_base->CopyImageListToProject(m_currentProject);
    m_base->StoreLayoutBoxPaths(m_currentProject, m_currentProject->GetPageCount());
    // The photo list and the layouts are stored in any case; one missing file holds back just the
    // cells' photos. No name is asked for, as nothing is shown here.
    if (m_base->CheckImageFilesExist(nullptr))
        SendAppMessage(m_base, WM_QVX_ORGAPPLYPAGES, 0, kOrgApplyForSave);
}

void CQVXOrganizerFrame::RefreshMainPageThumbs() { m_main.SendToMainFrame(WM_QVX_REFRESHPAGETHUMBS, 0, 0); }

// Posted, so that a pane calling this can finish its own work before the window starts to close.
void CQVXOrganizerFrame::PostClose() { PostAppMessage(this, WM_CLOSE); }

void CQVXOrganizerFrame::StartAutoLayoutFromOrganizer()
{
    m_main.SendToMainFrame(WM_QVX_AUTOLAYOUTFROMORGANIZER, 0, 0);
}

void CQVXOrganizerFrame::ShowPropertiesDialog()
{
    CDialogProperty dialog(m_activeBookView, this);
    dialog.DoModal();
}

void CQVXOrganizerFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayoutChildren();
}

void CQVXOrganizerFrame::LayoutChildren()
{
    const QRect client = rect();
    // With a client height of 630 and a menu bar of 22, top is 25, the window base gets 630 - 25 -
    // 40 = 565 and the page bar starts at 590. The max keeps a very low window from giving a
    // negative height.
    const int top = menuBar() ? menuBar()->height() + 3 : 3;
    if (m_base)
        m_base->setGeometry(client.left(), top, client.width(),
                            std::max(0, client.height() - top - kPageBarHeight));
    if (m_pageBar)
        m_pageBar->setGeometry(client.left(), client.height() - kPageBarHeight, client.width(), kPageBarHeight);
}

bool CQVXOrganizerFrame::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QMainWindow::event(event);
}

LRESULT CQVXOrganizerFrame::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Runs closeEvent, so the message can still end with the window open.
    case WM_CLOSE: close(); break;
    case WM_COMMAND: OnMenuCommand(int(wParam)); break;
    case WM_QVX_FOCUSPOOLIMAGE:
        if (m_base)
            SendAppMessage(m_base, message, wParam, lParam);
        break;
    // Both go to the info pane by post, with wParam alone; lParam is replaced by 0.
    case WM_QVX_REMOVEPOOLIMAGES:
    case WM_QVX_NOSELECTION:
        if (m_base && m_infoPane)
            PostAppMessage(m_infoPane, message, wParam, 0);
        break;
    case WM_QVX_ORGREDRAWPAGES:
        if (m_pageWindow)
            m_pageWindow->update();
        if (m_autoPageWindow)
            m_autoPageWindow->update();
        break;
    case WM_QVX_ORGANIZERINIT: OnOrganizerInit(); break;
    case WM_QVX_AUTOLAYOUTREFRESH:
        if (m_base && m_base->GetAutoStrip() && m_currentProject) {
            for (int page = 0; page < m_currentProject->GetPageCount(); ++page)
                m_base->GetAutoStrip()->RefreshPage(page);
        }
        break;
    // The one message whose result reaches the sender; the others return 0.
    case WM_QVX_AUTOLAYOUTSHUFFLEPAGE: return OnShufflePage(int(wParam), int(lParam));
    case WM_QVX_SELVAROMATCH: OnSelvaroMatch(); break;
    default: break;
    }
    return 0;
}

QString CQVXOrganizerFrame::GetSystemSettingsPath() const { return m_store.GetSystemSettingsPath(); }

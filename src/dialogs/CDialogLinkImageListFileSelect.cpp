/*
 * Lets the user pick a picture file by thumbnail or by typed path. The pane CQVXRetryLinkWnd shows
 * folders and holds the selection, while m_strFolder keeps the folder in use and is what the edit
 * falls back to after a refused text. OnOK passes the typed text and the selection to
 * ChooseTypedPath and then browses, refuses or ends with m_arrResult filled. Enter in the edit is
 * caught by the event filter and goes to OnNameEnter, which opens a typed folder or passes a typed
 * file on to OnOK.
 */
#include "dialogs/CDialogLinkImageListFileSelect.h"

#include "dialogs/CQVXFileSelectThumb.h"
#include "dialogs/CQVXRetryLinkWnd.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/IDialogFrame.h"
#include "dialogs/TypedPathChoice.h"
#include "foundation/ProgramMessages.h"
#include "platform/UserRoot.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDialogLinkImageListFileSelect::CDialogLinkImageListFileSelect(const QStringList& patterns, const QString& caption,
                                                               IDialogFrame* frame, IUiServices* ui,
                                                               QWidget* parent)
    : CQVXDialog(parent), m_strCaption(caption), m_arrFilters(patterns), m_frame(frame), m_ui(ui), m_label(new QLabel(this)),
      m_edit(new QLineEdit(this)), m_btnOk(new QPushButton(this)), m_btnCancel(new QPushButton(this))
{
    setModal(true);
    m_font = GetDialogFont();
    m_strInitialFolder = frame ? frame->GetLastImageFolder() : QString();
    // Without a frame, or when it remembers no folder yet, browsing starts at the desktop.
    if (m_strInitialFolder.isEmpty())
        m_strInitialFolder = GetUserFolder(EUserFolder::Desktop);
    SetDlgCtrlID(m_label, 1249);
    SetDlgCtrlID(m_edit, 1155);
    SetDlgCtrlID(m_btnOk, IDOK);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    // With auto-default off, neither button reacts to Enter while the edit has the focus; the
    // event filter gives that key its meaning.
    m_btnOk->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);
    m_edit->installEventFilter(this);
    // textChanged also fires for setText, so m_strFileName follows texts set by the dialog as well
    // as typed ones.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_strFileName = text; });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    setMinimumSize(750, 450);
}

int CDialogLinkImageListFileSelect::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogLinkImageListFileSelect::setVisible(bool visible)
{
    if (visible && !m_bInitialized)
        OnInitDialog();
    CQVXDialog::setVisible(visible);
}

bool CDialogLinkImageListFileSelect::OnInitDialog()
{
    setWindowTitle(m_strCaption);
    m_label->setText(GetDialogMessage(kMsgFileLabel));
    m_btnOk->setText(GetDialogMessage(kMsgFileOk));
    m_btnCancel->setText(GetDialogMessage(kMsgFileCancel));
    resize(750, 450);
    m_pSelectWnd = new CQVXRetryLinkWnd(this, this);
    m_pSelectWnd->show();
    ApplyDialogFont(this, m_font);
    // Set after the pane is created: resizeEvent lays out only from here on, and the first layout
    // is the call below.
    m_bInitialized = true;
    Layout();
    return true;
}

TQVXFileSelectSettings CDialogLinkImageListFileSelect::GetFileSelectSettings() const
{
    TQVXFileSelectSettings settings;
    settings.patterns = m_arrFilters;
    settings.startFolder = m_strInitialFolder;
    settings.folderPick = 0;
    settings.clear = 0;
    settings.loaderMode = 1;
    settings.dialogKind = 3;
    return settings;
}

void CDialogLinkImageListFileSelect::ShowFolderThumbnails(const QString& folder)
{
    if (m_pSelectWnd)
        m_pSelectWnd->ShowFolder(folder);
}

void CDialogLinkImageListFileSelect::SetNameText(const QString& text) { m_edit->setText(text); }

void CDialogLinkImageListFileSelect::OnOK()
{
    if (!m_pSelectWnd)
        return;
    QStringList picked;
    m_pSelectWnd->GetThumbnailView()->GetList()->GetSelectedFiles(picked);
    const TQVXTypedPathChoice typed =
        ChooseTypedPath(EChooserKind::File, m_edit->text(), m_strFolder, m_arrFilters, picked);
    switch (typed.action) {
    case ETypedPathAction::Refuse:
        if (m_ui)
            m_ui->ShowMessage(typed.message, MB_OK);
        // The refused text is replaced by the current folder and the dialog stays open for another
        // try.
        m_edit->setText(m_strFolder);
        return;
    case ETypedPathAction::BrowseFolder:
        // Naming a folder moves the dialog there instead of ending it: the tree and the thumbnails
        // both follow, and m_strFolder becomes the base for the next typed text.
        m_strFolder = typed.path;
        m_pSelectWnd->SelectFolderInTree(typed.path);
        m_pSelectWnd->ShowFolder(typed.path);
        return;
    case ETypedPathAction::TakeFile:
        // A typed file replaces the thumbnail selection, so the result holds that one path.
        m_arrResult = QStringList{typed.path};
        break;
    case ETypedPathAction::TakeFolder:
    case ETypedPathAction::UseChoice:
        // In both cases the thumbnail selection is the result. It may be empty, and then the check
        // below keeps the dialog open.
        m_arrResult = picked;
        break;
    }
    if (m_arrResult.isEmpty())
        return;
    // The first file stands for the whole selection: it must exist, and its folder is the one
    // remembered.
    const QFileInfo first(m_arrResult.first());
    if (!first.exists())
        return;
    // Stored only on success, so a cancelled pick leaves the remembered folder alone. The
    // constructor reads it back next time.
    if (m_frame)
        m_frame->SetLastImageFolder(first.absolutePath());
    CQVXDialog::accept();
}

void CDialogLinkImageListFileSelect::OnCancel()
{
    m_strFileName.clear();
    m_strFolder.clear();
    CQVXDialog::reject();
}

// Escape arrives here, so it clears the same fields as the Cancel button. OnCancel names the base
// reject, which avoids a loop.
void CDialogLinkImageListFileSelect::reject() { OnCancel(); }

void CDialogLinkImageListFileSelect::OnNameEnter()
{
    const QString text = m_edit->text();
    // Enter on a typed picture's path takes it, as OK does.
    if (ChooseTypedPath(EChooserKind::File, text, m_strFolder, m_arrFilters, {}).action
        == ETypedPathAction::TakeFile) {
        OnOK();
        return;
    }
    if (!text.isEmpty() && QFileInfo(text).isDir()) {
        m_strFolder = text;
        if (m_pSelectWnd) {
            m_pSelectWnd->SelectFolderInTree(text);
            m_pSelectWnd->ShowFolder(text);
        }
        // With the focus on Ok, the next Enter no longer goes through the edit's filter and does
        // not open the same folder again.
        m_btnOk->setFocus();
        return;
    }
    // An empty text and a text that is neither a file to take nor a folder get different messages;
    // both put the current folder back.
    if (m_ui)
        m_ui->ShowMessage(text.isEmpty() ? kMsgFileNoFolder : kMsgFileNameRefused, MB_OK);
    m_edit->setText(m_strFolder);
}

bool CDialogLinkImageListFileSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnNameEnter();
            // Returning true swallows the key, so neither the edit nor the dialog handles Enter a
            // second time.
            return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

void CDialogLinkImageListFileSelect::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    if (m_bInitialized)
        Layout();
}

void CDialogLinkImageListFileSelect::Layout()
{
    // The lower 90 pixels belong to the controls. At 750 by 450 the pane is 360 high, and the edit
    // runs from 105 to 645, ending 10 pixels before the buttons at 655.
    const int w = width();
    const int h = height();
    if (m_pSelectWnd)
        m_pSelectWnd->setGeometry(0, 0, w, std::max(0, h - 90));
    m_label->setGeometry(20, h - 70, 85, 25);
    m_edit->setGeometry(105, h - 75, std::max(0, w - 210), 25);
    m_btnOk->setGeometry(w - 95, h - 75, 85, 25);
    m_btnCancel->setGeometry(w - 95, h - 40, 85, 25);
}

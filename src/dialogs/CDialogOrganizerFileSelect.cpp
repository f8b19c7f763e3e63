/*
 * Runs a modal chooser around an embedded selection window, a path edit and the OK and Cancel
 * buttons. The controls are built on the first exec or show, not in the constructor. The embedded
 * window reports back through the host methods, which update the current folder and the path text.
 * On OK the typed path and the window's selection are weighed together by ChooseTypedPath, and its
 * answer decides whether the dialog refuses, browses on or closes with results.
 */
#include "dialogs/CDialogOrganizerFileSelect.h"

#include "dialogs/CQVXFileSelectThumb.h"
#include "dialogs/CQVXOrgAutoWnd.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TypedPathChoice.h"

#include "foundation/ProgramMessages.h"
#include "platform/UserRoot.h"
#include "ui/CQVXThumbnailWnd.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Pixels kept free under the embedded window for the path edit, the sub-folder box and the
// buttons. Layout places these by their distance from the bottom edge, at most 75, so the band has
// to stay larger than that.
constexpr int kBottomBand = 90;
constexpr int kWidth = 750;
constexpr int kHeight = 450;
// The thumbnail list's style in this dialog.
constexpr int kListStyle = 3;

// Creates the folder when it is missing. An empty result means no folder is known, and then
// nothing is created.
QString PicturesFolder()
{
    const QString folder = GetUserFolder(EUserFolder::Pictures);
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

} // namespace

// A mode other than MODE_FOLDER counts as MODE_FILES. The current folder stays empty here; only
// the initial folder is set.
CDialogOrganizerFileSelect::CDialogOrganizerFileSelect(int mode, const QStringList& filters, const QString& caption,
                                                       const QString& initialFolder, QWidget* parent)
    : CQVXDialog(parent),
      m_mode(mode == MODE_FOLDER ? MODE_FOLDER : MODE_FILES),
      m_filters(filters),
      m_caption(caption),
      m_initialFolder(initialFolder.isEmpty() ? PicturesFolder() : initialFolder)
{
}

CDialogOrganizerFileSelect::~CDialogOrganizerFileSelect() = default;

void CDialogOrganizerFileSelect::InitDialog()
{
    // Both exec and showEvent call this, so the flag keeps the controls from being built twice.
    // The work cannot move to the constructor, where the virtual CreateSelectWindow would not
    // reach an override.
    if (m_initialized)
        return;
    m_initialized = true;
    setWindowTitle(m_caption);
    // The path edit does not exist yet at this point, so a SetNameText call arriving while the
    // window is being created is dropped by its null test.
    m_window = CreateSelectWindow();
    m_label = new QLabel(this);
    SetDlgCtrlID(m_label, IDC_PATH_LABEL);
    m_path = new QLineEdit(this);
    SetDlgCtrlID(m_path, IDC_PATH);
    m_path->installEventFilter(this);
    m_subfolders = new QCheckBox(this);
    SetDlgCtrlID(m_subfolders, IDC_SUBFOLDERS);
    m_ok = new QPushButton(this);
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(this);
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    m_label->setText(GetDialogMessage(m_mode == MODE_FILES ? kMsgFileLabel : kMsgFolderLabel));
    m_subfolders->setText(GetDialogMessage(kMsgFileIncludeSubfolders));
    m_subfolders->setVisible(m_mode == MODE_FOLDER);
    m_ok->setText(GetDialogMessage(kMsgFileOk));
    m_cancel->setText(GetDialogMessage(kMsgFileCancel));
    ApplyDialogFont(this, GetDialogFont());
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);
    // Set only now because Layout uses the label, edit and buttons without null tests. Resize
    // events that arrive earlier are skipped, and the call below makes up for them.
    m_layoutReady = true;
    Layout();
}

QWidget* CDialogOrganizerFileSelect::CreateSelectWindow()
{
    return new CQVXOrgAutoWnd(this, this);
}

void CDialogOrganizerFileSelect::ShowFolderInWindow(const QString& folder)
{
    // CreateSelectWindow can be overridden to return another kind of widget; the cast then gives
    // null and the call does nothing.
    if (auto* window = dynamic_cast<CQVXOrgAutoWnd*>(m_window))
        window->ShowFolder(folder);
}

void CDialogOrganizerFileSelect::SelectFolderInWindowTree(const QString& folder)
{
    if (auto* window = dynamic_cast<CQVXOrgAutoWnd*>(m_window))
        window->SelectFolderInTree(folder);
}

QStringList CDialogOrganizerFileSelect::GetWindowSelectedFiles() const
{
    QStringList files;
    const auto* window = dynamic_cast<const CQVXOrgAutoWnd*>(m_window);
    if (window && window->GetThumbnailView() && window->GetThumbnailView()->GetList())
        window->GetThumbnailView()->GetList()->GetSelectedFiles(files);
    return files;
}

void CDialogOrganizerFileSelect::ShowMessage(int number)
{
    ShowDialogMessageBox(number);
}

void CDialogOrganizerFileSelect::Layout()
{
    if (!m_layoutReady)
        return;
    // At 750 x 450 the embedded window gets 750 x 360, the edit runs from x = 105 to 645 at y =
    // 375, and OK starts at x = 655. The max calls keep sizes from going negative in a small
    // window.
    const int w = width();
    const int h = height();
    if (m_window)
        m_window->setGeometry(0, 0, w, std::max(0, h - kBottomBand));
    m_label->setGeometry(20, h - 70, 85, 25);
    m_path->setGeometry(105, h - 75, std::max(0, w - 210), 25);
    if (m_mode == MODE_FOLDER)
        m_subfolders->setGeometry(105, h - 40, 267, 25);
    m_ok->setGeometry(w - 95, h - 75, 85, 25);
    m_cancel->setGeometry(w - 95, h - 40, 85, 25);
}

void CDialogOrganizerFileSelect::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    Layout();
}

void CDialogOrganizerFileSelect::showEvent(QShowEvent* event)
{
    InitDialog();
    CQVXDialog::showEvent(event);
}

int CDialogOrganizerFileSelect::exec()
{
    InitDialog();
    return CQVXDialog::exec();
}

// Returning true stops Enter at the path edit, so it is handled once, by OnPathEnter, and does not
// reach the dialog's own key handling.
bool CDialogOrganizerFileSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_path && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnPathEnter();
            return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

void CDialogOrganizerFileSelect::OnPathEnter()
{
    // The typed path is tested with an empty selection, so photos picked in the window play no
    // part in this decision; OnOK then judges it again with them.
    const QString text = m_path->text();
    // Enter on a typed photo's path takes it, as OK does.
    if (m_mode == MODE_FILES
        && ChooseTypedPath(EChooserKind::File, text, m_currentFolder, m_filters, {}).action
               == ETypedPathAction::TakeFile) {
        OnOK();
        return;
    }
    // Only an existing folder given by an absolute path is opened; a relative one is refused.
    const QFileInfo info(text);
    if (!text.isEmpty() && info.isAbsolute() && info.isDir()) {
        m_currentFolder = QDir::cleanPath(info.absoluteFilePath());
        SelectFolderInWindowTree(m_currentFolder);
        ShowFolderInWindow(m_currentFolder);
        m_ok->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After a refusal the edit goes back to the last folder, so the refused text does not stay for
    // the next OK.
    ShowMessage(text.isEmpty() ? kMsgFileNoFolder : kMsgFileNameRefused);
    m_path->setText(m_currentFolder);
}

// Refuse and BrowseFolder return with the dialog still open. The other actions break out of the
// switch and reach the common ending, which closes it.
void CDialogOrganizerFileSelect::OnOK()
{
    const QStringList picked = GetWindowSelectedFiles();
    const TQVXTypedPathChoice typed =
        ChooseTypedPath(m_mode == MODE_FOLDER ? EChooserKind::Folder : EChooserKind::File, m_path->text(),
                        m_currentFolder, m_filters, picked);
    switch (typed.action) {
    case ETypedPathAction::Refuse:
        ShowMessage(typed.message);
        m_path->setText(m_currentFolder);
        return;
    case ETypedPathAction::BrowseFolder:
        m_currentFolder = typed.path;
        SelectFolderInWindowTree(m_currentFolder);
        ShowFolderInWindow(m_currentFolder);
        return;
    case ETypedPathAction::TakeFolder:
        m_currentFolder = typed.path;
        m_chosenFiles = picked;
        break;
    case ETypedPathAction::TakeFile:
        // The folder follows the typed file, not the one being browsed: /a/b.jpg gives /a and a
        // list of just that file.
        m_currentFolder = QFileInfo(typed.path).absolutePath();
        m_chosenFiles = QStringList{typed.path};
        break;
    case ETypedPathAction::UseChoice:
        m_chosenFiles = picked;
        break;
    }
    m_includeSubfolders = m_mode == MODE_FOLDER && m_subfolders->isChecked() ? 1 : 0;
    // The base version is named because this class's accept calls OnOK, which would recurse
    // without end.
    CQVXDialog::accept();
}

void CDialogOrganizerFileSelect::OnCancel()
{
    // Clearing the folder lets a caller see an empty GetCurrentFolder after a cancel.
    m_path->clear();
    m_currentFolder.clear();
    CQVXDialog::reject();
}

void CDialogOrganizerFileSelect::accept()
{
    OnOK();
}

// Qt calls reject for Escape and the close box, so these clear the folder as the Cancel button
// does.
void CDialogOrganizerFileSelect::reject()
{
    OnCancel();
}

TQVXFileSelectSettings CDialogOrganizerFileSelect::GetFileSelectSettings() const
{
    TQVXFileSelectSettings settings;
    settings.patterns = m_filters;
    settings.startFolder = m_initialFolder;
    settings.folderPick = 1;
    settings.dialogKind = kListStyle;
    return settings;
}

// Only records the folder; ShowFolderThumbnails also loads it into the window. Neither changes the
// path edit, which SetNameText does.
void CDialogOrganizerFileSelect::SetCurrentFolder(const QString& folder)
{
    m_currentFolder = folder;
}

void CDialogOrganizerFileSelect::ShowFolderThumbnails(const QString& folder)
{
    m_currentFolder = folder;
    ShowFolderInWindow(folder);
}

void CDialogOrganizerFileSelect::SetNameText(const QString& text)
{
    if (m_path)
        m_path->setText(text);
}

void CDialogOrganizerFileSelect::ConfirmDialog()
{
    OnOK();
}

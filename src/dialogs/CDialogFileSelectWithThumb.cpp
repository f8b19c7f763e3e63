/*
 * Puts the chooser's controls together and turns what the user picked or typed into a folder, a
 * name, a format and a result path. Setup has two steps: the constructor makes and wires the
 * controls, and the first setVisible(true) runs OnInitDialog, so members set between construction
 * and DoModal still count. From then on the tree, the thumbnails and the name field work on
 * m_strFolder and the text of m_edit. OnOK hands both to RunFileSelectOk, which can ask questions
 * through Ask, and the dialog closes with OK only when that outcome is accepted.
 */
#include "dialogs/CDialogFileSelectWithThumb.h"

#include "dialogs/CDialogMsgBoxSaveProject.h"
#include "dialogs/CFolderTreeCtrl.h"
#include "dialogs/CQVXFileSelectTree.h"
#include "dialogs/CQVXFileSelectWnd.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/TypedPathChoice.h"
#include "dialogs/IDialogFrame.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Any format without a case of its own, FILESELECT_FORMAT_NONE included, gets the text for
// pictures kept inside the file.
int KindText(int format)
{
    switch (format) {
    case FILESELECT_FORMAT_M: return kMsgFileOnePageDataFile;
    case FILESELECT_FORMAT_L: return kMsgFilePicturesLinkedWhereThey;
    case FILESELECT_FORMAT_P: return kMsgFilePicturesCopiedFolderBeside;
    default: return kMsgFilePicturesInsideFile;
    }
}

} // namespace

CDialogFileSelectWithThumb::CDialogFileSelectWithThumb(bool open, bool showKinds, const QString& defaultExtension,
                                                       const QStringList& patterns, const QString& caption,
                                                       bool folderMode, const QString& initialFolder, int loaderMode,
                                                       int mode, IDialogFrame* frame, QWidget* parent)
    : CQVXDialog(parent), m_bOpen(open), m_bFolderMode(folderMode), m_bShowKinds(showKinds),
      m_nThumbScale(loaderMode), m_strCaption(caption), m_strDefExt(defaultExtension), m_arrFilters(patterns),
      m_strInitialFolder(initialFolder), m_nMode(mode), m_frame(frame), m_edit(new QLineEdit(this)),
      m_label(new QLabel(this)), m_btnOk(new QPushButton(this)), m_btnCancel(new QPushButton(this)),
      m_btnNewFolder(new QPushButton(this)), m_kindsLabel(new QLabel(this)), m_kinds(new QComboBox(this))
{
    setModal(true);
    m_font = GetDialogFont();
    // The book's own format decides which kind is preselected later; 0 falls back to the default
    // save style. Without a frame m_nFileFormat stays 0 unless the caller sets it.
    if (frame) {
        m_nFileFormat = frame->GetBookFormat();
        if (m_nFileFormat == 0)
            m_nFileFormat = frame->GetDefaultSaveStyle();
    }
    SetDlgCtrlID(m_edit, 1096);
    SetDlgCtrlID(m_label, 1097);
    SetDlgCtrlID(m_btnOk, IDOK);
    SetDlgCtrlID(m_btnCancel, IDCANCEL);
    SetDlgCtrlID(m_btnNewFolder, 1364);
    SetDlgCtrlID(m_kindsLabel, 1295);
    SetDlgCtrlID(m_kinds, 1037);
    m_btnOk->setAutoDefault(false);
    m_btnCancel->setAutoDefault(false);
    m_edit->installEventFilter(this);
    // Programmatic setText calls come through here as well, so m_strFileName follows each change
    // of the field. OnOK therefore stores the final name only after its last edit of the field.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_strFileName = text; });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_kinds, &QComboBox::currentIndexChanged, this, [this] { OnKindChanged(); });
    // The new folder is requested at the tree's current item. The select window exists only after
    // OnInitDialog, hence the test.
    connect(m_btnNewFolder, &QPushButton::clicked, this, [this] {
        if (m_pSelectWnd) {
            CFolderTreeCtrl* tree = m_pSelectWnd->GetTreeView()->GetTree();
            tree->OnNewShellFolder(tree->currentIndex());
        }
    });
    setMinimumSize(750, 450);
}

int CDialogFileSelectWithThumb::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

// exec() shows the dialog through this call, so initialisation runs once, just before the first
// showing. Hiding and showing again keeps the controls as they are.
void CDialogFileSelectWithThumb::setVisible(bool visible)
{
    if (visible && !m_bInitialized)
        OnInitDialog();
    CQVXDialog::setVisible(visible);
}

bool CDialogFileSelectWithThumb::OnInitDialog()
{
    resize(750, 450);
    m_btnOk->setText(GetDialogMessage(m_bOpen ? kMsgFileOk : kMsgFileSave));
    m_btnCancel->setText(GetDialogMessage(kMsgFileCancel));
    m_label->setText(GetDialogMessage(m_bFolderMode ? kMsgFolderLabel : kMsgFileLabel));
    m_kindsLabel->setText(GetDialogMessage(kMsgFileKind));
    // When opening, the field only displays the choice, except in mode 3, where the folder is
    // typed. When saving, it starts with the caller's m_strFileName without its extension.
    if (m_bOpen)
        m_edit->setReadOnly(m_nMode != 3);
    else
        m_edit->setText(RemoveFileExtension(m_strFileName));
    if (m_bShowKinds) {
        const bool organizer = m_frame && m_frame->IsOrganizerRequest();
        // Mode 0 asks for the list as 0, every other mode as 1.
        const TQVXFileKindList list = BuildFileKindList(m_nMode == 0 ? 0 : 1, m_nFileFormat, organizer);
        if (!list.defaultExtension.isEmpty())
            m_strDefExt = list.defaultExtension;
        // Runs parallel to the entries of m_kinds: ChosenFormat uses the combo box index to look
        // up the format here, so both must be filled in the same order.
        m_kindFormats = list.formats;
        // Adding the first entry makes a combo box select it. Unblocked, that would run
        // OnKindChanged and replace the default extension just taken from the list.
        const QSignalBlocker blocker(m_kinds);
        for (const int format : list.formats)
            m_kinds->addItem(GetDialogMessage(KindText(format)));
        m_kinds->setCurrentIndex(list.selected);
    } else {
        m_kindsLabel->hide();
        m_kinds->hide();
    }
    // The tree opens on the start folder: a folder typed before anything is
    // picked there is meant in it.
    if (!m_bOpen && m_bFolderMode && m_strFolder.isEmpty() && QFileInfo(m_strInitialFolder).isDir())
        m_strFolder = m_strInitialFolder;
    setWindowTitle(m_strCaption);
    ApplyDialogFont(this, m_font);
    m_pSelectWnd = new CQVXFileSelectWnd(this, this);
    m_pSelectWnd->show();
    m_btnNewFolder->setToolTip(GetDialogMessage(kMsgOutputPreview));
    m_btnNewFolder->setVisible(m_nMode == 8);
    // resizeEvent ignores sizes until this flag is set, so the first layout is called by hand,
    // once the select window exists.
    m_bInitialized = true;
    Layout();
    return true;
}

// Opening a file gives folderPick 0 and clear 1, opening a folder gives 1 and 0, and saving a file
// gives 0 and 0.
TQVXFileSelectSettings CDialogFileSelectWithThumb::GetFileSelectSettings() const
{
    TQVXFileSelectSettings settings;
    settings.patterns = m_arrFilters;
    settings.startFolder = m_strInitialFolder;
    settings.folderPick = m_bFolderMode ? 1 : 0;
    // Opening, not folder mode: the file is chosen by name, the tree only lists.
    settings.clear = m_bOpen && !m_bFolderMode ? 1 : 0;
    settings.loaderMode = m_nThumbScale;
    settings.dialogKind = m_nMode;
    return settings;
}

void CDialogFileSelectWithThumb::ShowFolderThumbnails(const QString& folder)
{
    if (m_pSelectWnd)
        m_pSelectWnd->ShowFolder(folder);
}

// The text passes through ProposeFileSelectPath first, so the field may show something other than
// what was passed in. m_strFileName follows through textChanged.
void CDialogFileSelectWithThumb::SetPathText(const QString& text)
{
    m_edit->setText(ProposeFileSelectPath(m_nMode, text, m_strProposedName));
}

// OnOK waits for the event loop, so the caller's handler returns before a message box opens or the
// dialog closes. With the dialog as context, the call is dropped if the dialog is destroyed first.
void CDialogFileSelectWithThumb::ConfirmDialog()
{
    QTimer::singleShot(0, this, [this] { OnOK(); });
}

// FILESELECT_FORMAT_NONE means that there is no kinds list or nothing is selected in it. The index
// is tested for -1 before the cast, which would turn it into a huge number.
int CDialogFileSelectWithThumb::ChosenFormat() const
{
    if (!m_bShowKinds)
        return FILESELECT_FORMAT_NONE;
    const int index = m_kinds->currentIndex();
    return index >= 0 && size_t(index) < m_kindFormats.size() ? m_kindFormats[size_t(index)]
                                                             : FILESELECT_FORMAT_NONE;
}

// Choosing another kind changes the extension that OnOK passes on. With no current entry the last
// extension stays.
void CDialogFileSelectWithThumb::OnKindChanged()
{
    if (m_kinds->currentIndex() < 0)
        return;
    m_strDefExt = GetFileSelectKindExtension(m_nMode, ChosenFormat());
}

// Returns the ID of the button pressed. Without UI services the answer is IDCANCEL, for Yes/No
// questions too, so callers must not expect only IDYES or IDNO. The save-project box takes the
// message number alone and drops the argument.
int CDialogFileSelectWithThumb::Ask(EFileSelectAsk kind, int message, const QString& argument)
{
    if (kind == EFileSelectAsk::SaveProjectBox) {
        CDialogMsgBoxSaveProject box(this);
        box.m_nMessageId = message;
        box.m_bShowCheck = 0;
        return box.DoModal();
    }
    IUiServices* ui = GetUiServices();
    if (!ui)
        return IDCANCEL;
    const UINT type = kind == EFileSelectAsk::YesNo ? MB_YESNO : 0x1 /* OK and Cancel */;
    if (argument.isEmpty())
        return ui->ShowMessage(message, type);
    return ui->ShowMessageText(FormatText(GetDialogMessage(message), {argument}), type);
}

void CDialogFileSelectWithThumb::OnOK()
{
    // A whole path typed names its own place; the folder choice of mode 3
    // takes a typed folder itself.
    if (!(m_bOpen && m_nMode == 3)) {
        TQVXTypedTarget target = SplitTypedTarget(m_edit->text(), m_strFolder);
        // What is opened must be there; a folder to open is the folder
        // itself, not a name inside its parent.
        if (const QFileInfo typed(m_edit->text().trimmed()); m_bOpen && typed.isAbsolute()) {
            if (m_bFolderMode ? !typed.isDir() : !typed.isFile()) {
                if (IUiServices* ui = GetUiServices())
                    ui->ShowMessage(kMsgFileNameRefused, MB_OK);
                return;
            }
            if (m_bFolderMode)
                target = {QDir::cleanPath(typed.absoluteFilePath()), typed.fileName()};
        }
        // The field is cut down to the bare name only if the typed path leads to another folder.
        // This must come before input is filled, which reads both values.
        if (target.folder != m_strFolder) {
            m_strFolder = target.folder;
            m_edit->setText(target.name);
        }
    }
    TQVXFileSelectInput input;
    input.open = m_bOpen;
    input.folderMode = m_bFolderMode;
    input.showKinds = m_bShowKinds;
    input.mode = m_nMode;
    input.defaultExtension = m_strDefExt;
    input.folder = m_strFolder;
    input.nameText = m_edit->text();
    input.names = m_arrNames;
    input.entryFormat = m_nFileFormat;
    input.chosenFormat = ChosenFormat();
    // The rules reach the user only through the lambda, so an override of Ask answers all their
    // questions.
    const TQVXFileSelectOutcome outcome = RunFileSelectOk(
        input, [this](EFileSelectAsk kind, int message, const QString& argument) { return Ask(kind, message, argument); });
    // Taken over even when the outcome is refused, so the next attempt starts from this folder. A
    // refusal with message 0 shows nothing, and in either case the dialog stays open.
    m_strFolder = outcome.folder;
    if (!outcome.accepted) {
        if (outcome.message != 0) {
            if (IUiServices* ui = GetUiServices())
                ui->ShowMessage(outcome.message, MB_OK);
        }
        if (outcome.resetName)
            m_edit->setText(m_strFolder);
        return;
    }
    m_strFileName = outcome.fileName;
    m_nFileFormat = outcome.fileFormat;
    m_strResultPath = outcome.resultPath;
    CQVXDialog::accept();
}

// Escape and closing the window arrive here too, through the reject() override. The base class
// must be named in the last call, since a plain reject() would come back here without end.
void CDialogFileSelectWithThumb::OnCancel()
{
    m_strFileName.clear();
    m_strFolder.clear();
    m_strResultPath.clear();
    CQVXDialog::reject();
}

// An existing folder is taken over and shown in the tree and the thumbnails, and the focus moves
// to OK; the dialog stays open for the user to confirm. Anything else brings a message and puts
// the last folder back, which is an empty text if none was chosen yet.
void CDialogFileSelectWithThumb::OnNameEnter()
{
    const QString text = m_edit->text();
    if (!text.isEmpty() && QFileInfo(text).isDir()) {
        m_strFolder = text;
        if (m_pSelectWnd) {
            m_pSelectWnd->SelectFolderInTree(text);
            ShowFolderThumbnails(text);
        }
        m_btnOk->setFocus();
        return;
    }
    if (IUiServices* ui = GetUiServices())
        ui->ShowMessage(text.isEmpty() ? kMsgFileNoFolder : kMsgFileNameRefused, MB_OK);
    m_edit->setText(m_strFolder);
}

bool CDialogFileSelectWithThumb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress && m_bOpen && m_nMode == 3) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnNameEnter();
            // Swallowing the key keeps the same Enter from also reaching the line edit and the
            // dialog's own Enter handling. Qt::Key_Enter is the one on the keypad.
            return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

void CDialogFileSelectWithThumb::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    if (m_bInitialized)
        Layout();
}

// The bottom 80 pixels belong to the controls: at the minimum height of 450 the select window gets
// 370. In modes 0 and 1 at width 750 the name field runs from 105 to 635 and OK starts at 645. A
// mode outside both branches places the select window only. The new-folder button gets its place
// in modes 3 to 9, though OnInitDialog shows it only in mode 8.
void CDialogFileSelectWithThumb::Layout()
{
    const int w = width();
    const int h = height();
    if (m_pSelectWnd)
        m_pSelectWnd->setGeometry(0, 0, w, std::max(0, h - 80));
    if (m_nMode == 0 || m_nMode == 1) {
        m_label->setGeometry(20, h - 70, 85, 25);
        m_edit->setGeometry(105, h - 75, w - 220, 25);
        m_kindsLabel->setGeometry(20, h - 40, 85, 25);
        m_kinds->setGeometry(105, h - 40, w - 220, 25);
        m_btnOk->setGeometry(w - 105, h - 75, 85, 25);
        m_btnCancel->setGeometry(w - 105, h - 40, 85, 25);
    } else if (m_nMode >= 3 && m_nMode <= 9) {
        m_label->setGeometry(20, h - 70, 85, 25);
        m_edit->setGeometry(105, h - 75, w - 210, 25);
        m_btnOk->setGeometry(w - 95, h - 75, 85, 25);
        m_btnCancel->setGeometry(w - 95, h - 40, 85, 25);
        m_btnNewFolder->setGeometry(20, h - 40, 26, 24);
    }
}

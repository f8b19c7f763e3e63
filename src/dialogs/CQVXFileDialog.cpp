#include "dialogs/CQVXFileDialog.h"

#include "dialogs/CDialogMsgBoxSaveProject.h"
#include "dialogs/DialogSupport.h"

#include "ui/UiServices.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

constexpr UINT kOkCancel = 0x1;

} // namespace

QStringList CQVXFileDialog::ConvertFilter(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            break;
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        filters.append(QStringLiteral("%1 (%2)").arg(parts.at(i), patterns));
    }
    return filters;
}

CQVXFileDialog::CQVXFileDialog(bool open, int nameChecks, const QString& defaultExtension, const QString& fileName,
                               DWORD, const QString& filter, const QString& title, const QString& startFolder,
                               int mode, const TBookFileDialogFor* book, IUiServices* ui, QWidget* parent)
    : QFileDialog(parent), m_ui(ui), m_open(open ? 1 : 0), m_nameChecks(nameChecks), m_defaultExtension(defaultExtension),
      m_startFolder(startFolder), m_mode(mode)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setWindowTitle(title);
    if (!startFolder.isEmpty())
        setDirectory(startFolder);
    if (!fileName.isEmpty())
        selectFile(fileName);

    m_saveStyle = book ? book->currentSaveStyle : 0;
    const bool organizer = !book || book->organizerRequest;
    const TQVXFileDialogEntries entries = BuildFileDialogEntries(mode, m_saveStyle, organizer);
    m_extensions = entries.extensions;
    const QStringList filters = ConvertFilter(filter);
    setNameFilters(filters);
    if (entries.defaultIndex < filters.size())
        selectNameFilter(filters.at(entries.defaultIndex));
    if (entries.defaultIndex < m_extensions.size())
        m_defaultExtension = m_extensions.at(entries.defaultIndex);
    if (IsBookSave()) {
        // The name shown is the name written: it carries the extension of
        // the type chosen, and follows a change of type.
        if (!fileName.isEmpty())
            ShowName(NameForEntry(fileName, m_defaultExtension));
        connect(this, &QFileDialog::filterSelected, this, [this](const QString& entry) {
            const int index = int(nameFilters().indexOf(entry));
            if (index >= 0 && index < m_extensions.size())
                ShowName(NameForEntry(TypedName(), m_extensions.at(index)));
        });
    }
}

bool CQVXFileDialog::IsBookSave() const
{
    return m_open == 0 && m_nameChecks != 0 && m_mode == FILEDIALOG_SAVE_BOOK;
}

void CQVXFileDialog::ShowName(const QString& name)
{
    // Into the field itself: selecting a file leaves the field alone while
    // it has the focus, as it has when the user confirmed with Enter.
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        field->setText(name);
    else
        selectFile(name);
}

QString CQVXFileDialog::TypedName() const
{
    // The field itself: with nothing typed the selection names the folder.
    if (const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        return QFileInfo(field->text()).fileName();
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
}

int CQVXFileDialog::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CQVXFileDialog::OnFileNameOK()
{
    const QStringList files = selectedFiles();
    const QFileInfo chosen(files.isEmpty() ? QString() : files.first());
    const int index = int(nameFilters().indexOf(selectedNameFilter())) + 1;
    // A typed name the window takes for no file (one of dots, or a dot and
    // an extension) leaves it choosing a folder: the rules judge the name
    // as typed, in the folder shown, instead of naming the book after a folder.
    if (files.isEmpty() || chosen.isDir())
        return OnFileNameOK(directory().absolutePath(), TypedName(), index);
    // The name is the last component only, so a typed separator never reaches the rules.
    return OnFileNameOK(chosen.absolutePath(), chosen.fileName(), index);
}

bool CQVXFileDialog::OnFileNameOK(const QString& folder, const QString& name, int filterIndex)
{
    m_resultPath.clear();
    if (filterIndex >= 1 && filterIndex <= m_extensions.size())
        m_defaultExtension = m_extensions.at(filterIndex - 1);
    TQVXFileNameInput input;
    input.open = m_open != 0;
    input.nameChecks = m_nameChecks != 0;
    input.mode = m_mode;
    input.folder = folder;
    input.name = name;
    input.extensions = m_extensions;
    input.filterIndex = filterIndex;
    input.bookSaveStyle = m_saveStyle;
    const TQVXFileNameResult result = CheckProjectFileName(input);
    if (result.refusal) {
        ShowDialogMessageBox(result.refusal);
        return false;
    }
    IUiServices* services = m_ui;
    for (const TQVXFileNameQuestion& question : result.questions) {
        int answer = IDCANCEL;
        switch (question.kind) {
        case TQVXFileNameQuestion::OVERWRITE:
            answer = services ? services->ShowMessage(question.message, MB_YESNO) : IDNO;
            break;
        case TQVXFileNameQuestion::SAVE_PROJECT: {
            CDialogMsgBoxSaveProject ask(this);
            ask.m_nMessageId = question.message;
            ask.m_bShowCheck = 0;
            answer = ask.DoModal();
            break;
        }
        case TQVXFileNameQuestion::CONFIRM:
            if (services) {
                answer = question.argument.isEmpty()
                             ? services->ShowMessage(question.message, kOkCancel)
                             : services->ShowMessageText(
                                   FormatText(GetDialogMessage(question.message), {question.argument}), kOkCancel);
            }
            break;
        }
        if (answer != IDYES && answer != IDOK)
            return false;
    }
    m_folder = result.folder;
    m_fileName = result.name;
    if (m_nameChecks)
        m_saveStyle = result.format;
    m_resultPath = result.path;
    return true;
}

void CQVXFileDialog::accept()
{
    // A typed book extension of another type would be replaced by the
    // chosen type's: the window shows the name the file gets, and the user
    // confirms that name (or picks another type) before anything is written.
    if (IsBookSave()) {
        const int index = int(nameFilters().indexOf(selectedNameFilter()));
        const QString typed = TypedName();
        if (index >= 0 && index < m_extensions.size() && RenamesTypedExtension(typed, m_extensions.at(index))) {
            ShowName(NameForEntry(typed, m_extensions.at(index)));
            return;
        }
    }
    // A refused name (said why, or a question answered No) keeps the window
    // open with the name in it, to be mended or changed.
    if (!OnFileNameOK())
        return;
    QDialog::done(QDialog::Accepted);
}

QString CQVXFileDialog::ChooseProgramFile(QWidget* parent, const QString& filter)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(QStringLiteral("/usr/bin"));
    const QStringList filters = ConvertFilter(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QFileInfo program(dialog.selectedFiles().first());
    return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
}

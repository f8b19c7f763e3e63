/*
 * Extends Qt's save dialog with a panel holding a check box and a comment line, and replaces its
 * acceptance test. accept splits the selection into folder and name and passes them with the
 * comment to CheckFileName, which gives either a message number or the full path with its
 * extension. Path, comment and check state are stored only once the tests have passed and any
 * overwriting is agreed, so a refused attempt leaves them unchanged.
 */
#include "ui/CQVXTemplateFileDialog.h"

#include "foundation/ProgramMessages.h"
#include "ui/DialogUnits.h"
#include "ui/FileDialogFilters.h"
#include "ui/UiServices.h"

#include "foundation/FileKinds.h"
#include "foundation/FoundationServices.h"
#include "foundation/StringFunctions.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {


QString JoinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

// The tests run in order and the first that fails sets the refusal, so a missing folder is
// reported even when name and comment are empty too. Existence is asked through fileExists; a null
// function counts as no such file.
CQVXTemplateFileDialog::SFileNameCheck CQVXTemplateFileDialog::CheckFileName(
    const QString& folder, const QString& entered, const QString& comment,
    const std::function<bool(const QString&)>& fileExists)
{
    SFileNameCheck check;
    if (folder.isEmpty()) {
        check.refusal = kMsgFileNoFolder;
        return check;
    }
    if (entered.isEmpty()) {
        check.refusal = kMsgFileNoName;
        return check;
    }
    if (comment.isEmpty()) {
        check.refusal = kMsgTemplateFileEmptyComment;
        return check;
    }

    const QString extension = GetFileKindExtension(FILEKIND_BOOK_TEMPLATE);
    QString name = entered;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot gets the book template extension. One with a dot has its ending
    // replaced when a title can be found, so a foreign ending does not survive; with no title, the
    // extension is added unless already there, whatever its letter case.
    if (dot < 0) {
        name += u'.' + extension;
    } else if (const QString title = GetFileTitleFromPath(name); !title.isEmpty()) {
        name = title + u'.' + extension;
    } else if (name.mid(dot + 1).compare(extension, Qt::CaseInsensitive) != 0) {
        name += u'.' + extension;
    }
    if (!IsValidFileName(name, VALIDNAME_WITHOUT_EXTENSION)) {
        check.refusal = kMsgFileNameNotFileName;
        return check;
    }

    check.path = JoinPath(folder, name);
    check.exists = fileExists && fileExists(check.path);
    if (QFileInfo(check.path).suffix().isEmpty() && !extension.isEmpty())
        check.path += u'.' + extension;
    return check;
}

CQVXTemplateFileDialog::CQVXTemplateFileDialog(const QString& defaultExtension, const QString& fileName,
                                               const QString& filter, IUiServices* ui, QWidget* parent)
    : QFileDialog(parent), m_ui(ui)
{
    // The panel goes into the layout of Qt's own dialog, which a native one would not offer, so
    // this has to precede AddTemplatePanel.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // The acceptance test asks about overwriting, once.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setDefaultSuffix(defaultExtension);
    const QStringList filters = ConvertFileFilter(filter);
    if (!filters.isEmpty())
        setNameFilters(filters);
    setWindowTitle(GetFoundationMessageText(kMsgTemplateFileTitle));
    AddTemplatePanel();
    if (!fileName.isEmpty())
        selectFile(fileName);
}

void CQVXTemplateFileDialog::AddTemplatePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("templatePanel"));
    panel->setFont(GetTemplateFont(8, QStringLiteral("MS Shell Dlg")));
    // Positions below are in dialog units, converted by this font's measures, so the font must be
    // set first.
    const QSize units = GetDialogBaseUnits(panel->font());
    const auto place = [units](QWidget* control, int x, int y, int cx, int cy) {
        control->setGeometry(MapDialogRect(QRect(x, y, cx, cy), units));
    };
    panel->setFixedSize(MapDialogRect(QRect(0, 0, 339, 65), units).size());

    // Created in the template's order, so the group box lies beneath the rest.
    m_groupBox = new QGroupBox(GetFoundationMessageText(kMsgTemplateFileGroup), panel);
    place(m_groupBox, 7, 3, 325, 55);
    m_checkBox = new QCheckBox(GetFoundationMessageText(kMsgTemplateFileCheck), panel);
    m_checkBox->setObjectName(QStringLiteral("templateCheck"));
    place(m_checkBox, 27, 19, 202, 10);
    m_label = new QLabel(GetFoundationMessageText(kMsgTemplateFileLabel), panel);
    place(m_label, 28, 38, 77, 8);
    m_commentEdit = new QLineEdit(GetFoundationMessageText(kMsgTemplateFileComment), panel);
    m_commentEdit->setObjectName(QStringLiteral("templateComment"));
    place(m_commentEdit, 113, 35, 198, 14);
    m_label->setBuddy(m_commentEdit);

    // With 4 rows present the panel takes row 4, a new one below the rest, across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    else if (layout())
        layout()->addWidget(panel);
}

void CQVXTemplateFileDialog::accept()
{
    const QString current = directory().absolutePath();
    const QString selected = selectedFiles().value(0);
    QString folder = current;
    QString name;
    if (!selected.isEmpty()) {
        const QFileInfo info(selected);
        if (info.isDir()) {
            // A typed folder is opened; the current folder itself means no name was entered.
            if (QDir::cleanPath(info.absoluteFilePath()) != QDir::cleanPath(current)) {
                QFileDialog::accept();
                return;
            }
        } else {
            // The name may have been typed with a path: with "/work" current, "a/b" yields folder
            // "/work/a" and name "b".
            folder = info.absolutePath();
            name = info.fileName();
        }
    }

    const SFileNameCheck check = CheckFileName(folder, name, m_commentEdit->text(),
                                               [](const QString& path) { return QFileInfo::exists(path); });
    IUiServices* ui = m_ui;
    // Returning without the base accept keeps the dialog open, so the entry can be corrected.
    // Without m_ui the refusal is silent.
    if (check.refusal != 0) {
        if (ui)
            ui->ShowMessage(check.refusal, MB_OK);
        return;
    }
    // Without m_ui nobody can be asked, so an existing file is not accepted.
    if (check.exists && (!ui || ui->ShowMessage(kMsgFileExistsReplace, MB_YESNO) != IDYES))
        return;

    m_resultPath = check.path;
    m_comment = m_commentEdit->text();
    m_checkFlag = m_checkBox->isChecked();
    // QDialog's accept is called directly, as QFileDialog's would examine the selection again by
    // its own rules.
    QDialog::accept();
}

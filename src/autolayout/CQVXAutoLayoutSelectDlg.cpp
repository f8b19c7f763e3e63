#include "autolayout/CQVXAutoLayoutSelectDlg.h"

#include "autolayout/CQVXAutoLayoutEngine.h"
#include "autolayout/CQVXLayoutset.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Item data role for the kind of row: 0 for a standard set, 1 for a user set.
constexpr int kKindRole = Qt::UserRole + 1;

QIcon DeleteIcon()
{
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(160, 40, 40), 2));
    painter.drawLine(QPointF(3, 3), QPointF(10, 10));
    painter.drawLine(QPointF(10, 3), QPointF(3, 10));
    return QIcon(pixmap);
}

int Ask(IUiServices* ui, QWidget* asker, const QString& text, UINT type)
{
    return ui ? ui->ShowMessageTextOver(asker, text, type) : IDCANCEL;
}

void Tell(IUiServices* ui, QWidget* asker, int number)
{
    if (ui)
        ui->ShowMessageOver(asker, number, MB_OK);
}

}  // namespace

CQVXAutoLayoutSelectDlg::CQVXAutoLayoutSelectDlg(const QString& current, CQVXAutoLayoutEngine& engine,
                                                 QWidget* parent)
    : CQVXDialog(parent), m_current(current), m_engine(engine)
{
    SetTemplateFont(8, QStringLiteral("MS Shell Dlg"));
    SetTemplateSize(200, 200);
    setWindowTitle(GetFoundationMessageText(kMsgAutoLayoutLayoutSets));
    QFont font = QApplication::font();
    font.setPointSize(9);
    setFont(font);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QTreeWidget { background: #F0F0F0; }"));
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_list->header()->resizeSection(1, 36);
    PlaceControl(m_list, 7, 7, 186, 160);
    m_select = new QPushButton(GetFoundationMessageText(kMsgAutoLayoutOk), this);
    m_select->setDefault(true);
    PlaceControl(m_select, 50, 176, 68, 16);
    m_cancel = new QPushButton(GetFoundationMessageText(kMsgAutoLayoutDialogCancel), this);
    PlaceControl(m_cancel, 125, 176, 68, 16);

    connect(m_select, &QPushButton::clicked, this, [this] { OnSelect(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 1)
            DeleteRow(m_list->indexOfTopLevelItem(item));
    });
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (m_filling || column != 0)
            return;
        const int row = m_list->indexOfTopLevelItem(item);
        const QString typed = item->text(0);
        if (!RenameRow(row, typed)) {
            // The row keeps the set's name.
            m_filling = true;
            item->setText(0, RowName(row));
            m_filling = false;
        }
    });
    FillRows();
}

CQVXAutoLayoutSelectDlg::~CQVXAutoLayoutSelectDlg() = default;

int CQVXAutoLayoutSelectDlg::StandardCount() const
{
    return int(m_engine.GetStandardSets().size());
}

// Rebuilds the tree from the engine. The order of the two loops below is what the row arithmetic
// in RenameRow and DeleteRow relies on.
void CQVXAutoLayoutSelectDlg::FillRows()
{
    m_filling = true;
    m_list->clear();
    const QIcon icon = DeleteIcon();
    const auto add = [&](const CQVXLayoutset& set, int kind) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, set.name);
        // The stored copy of the name, which RowName returns. It stays unchanged while the user
        // edits the visible text.
        item->setData(0, Qt::UserRole, set.name);
        item->setData(0, kKindRole, kind);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (kind == 1) {
            flags |= Qt::ItemIsEditable;
            item->setIcon(1, icon);
        }
        item->setFlags(flags);
        item->setSizeHint(0, QSize(0, 30));
    };
    for (const CQVXLayoutset& set : m_engine.GetStandardSets())
        add(set, 0);
    for (const CQVXLayoutset& set : m_engine.GetUserSets())
        add(set, 1);
    m_filling = false;
}

int CQVXAutoLayoutSelectDlg::RowCount() const
{
    return m_list->topLevelItemCount();
}

// Gives an empty name for a row out of range, because topLevelItem returns null for it.
QString CQVXAutoLayoutSelectDlg::RowName(int row) const
{
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

bool CQVXAutoLayoutSelectDlg::IsUserRow(int row) const
{
    const QTreeWidgetItem* item = m_list->topLevelItem(row);
    return item && item->data(0, kKindRole).toInt() == 1;
}

void CQVXAutoLayoutSelectDlg::SelectRow(int row)
{
    if (QTreeWidgetItem* item = m_list->topLevelItem(row))
        m_list->setCurrentItem(item);
}

// The checks run from cheap to costly, and the engine renames only after all of them pass. The
// row's text and stored name change after that, so on an earlier refusal RowName still gives the
// old name.
bool CQVXAutoLayoutSelectDlg::RenameRow(int row, const QString& text)
{
    if (!IsUserRow(row) || text.isEmpty())
        return false;
    // Typing "Summer.xml" is the same as typing "Summer"; the extension is added again for the
    // checks of the file name.
    const QString name = RemoveFileExtension(text);
    // File names compare exactly, so a change of case alone is a rename.
    if (name == RowName(row))
        return false;
    if (!IsValidFileName(name + QStringLiteral(".xml"), VALIDNAME_WITHOUT_EXTENSION))
        return false;
    QString folder = GetAppFolderPath(APPFOLDER_USER_LAYOUTSET);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (QFileInfo::exists(folder + name + QStringLiteral(".xml")))
        return false;
    if (m_engine.RenameUserLayoutSet(row, name) != 1)
        return false;
    // With 4 standard sets, row 6 is user set 2.
    const size_t userIndex = size_t(row - StandardCount());
    // The name is read back from the engine, so the row shows what the set is really called now.
    const QString renamed = m_engine.GetUserSets()[userIndex].name;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    // Without the flag, setText would raise itemChanged and start another rename.
    m_filling = true;
    item->setText(0, renamed);
    item->setData(0, Qt::UserRole, renamed);
    m_filling = false;
    return renamed == name;
}

bool CQVXAutoLayoutSelectDlg::DeleteRow(int row)
{
    if (!IsUserRow(row))
        return false;
    const QString name = RowName(row);
    if (name.isEmpty())
        return false;
    if (name == m_current) {
        Tell(m_engine.Ui(), this, kMsgAutoLayoutLayoutSetUseCannot);
        return false;
    }
    QString question = GetFoundationMessageText(kMsgAutoLayoutDeleteLayoutSet);
    question.replace(QStringLiteral("%s"), name);
    if (Ask(m_engine.Ui(), this, question, MB_YESNO) != IDYES)
        return false;
    std::vector<CQVXLayoutset>& userSets = m_engine.GetUserSets();
    const int userIndex = row - StandardCount();
    if (userIndex < 0 || userIndex >= int(userSets.size()))
        return false;
    const QString path = userSets[size_t(userIndex)].filePath;
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        // The set stays as long as its file does.
        Tell(m_engine.Ui(), this, kMsgWriteFailed);
        return false;
    }
    userSets.erase(userSets.begin() + userIndex);
    delete m_list->takeTopLevelItem(row);
    return true;
}

// The dialog also ends with Accepted when no row is selected; chosenName is then empty.
void CQVXAutoLayoutSelectDlg::OnSelect()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
    chosenName = row < 0 ? QString() : RowName(row);
    accept();
}

int CQVXAutoLayoutSelectDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

/*
 * Paints the saved-colour rows and runs the in-place rename of a colour name. A press notes
 * whether its row was already selected, and a release without a drag then lets OnBeginLabelEdit
 * open an editor over the name. Enter, a loss of focus and Escape all end in OnEndLabelEdit, which
 * closes the editor, tells the parent of an accepted name and otherwise puts the old one back. The
 * edit column, the edited item and the old name carry the state of a rename between these calls.
 */
#include "ui/CQVXColorListCtrl.h"

#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CLVEdit.h"
#include "ui/ControlDrawing.h"
#include "ui/ListDrawing.h"
#include "ui/UiServices.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QLatin1String kPresetExtension(".qvxdata");

// Checked before anything looks at the disk, so a refused name never reaches it.
bool IsAcceptedColorName(const QString& name)
{
    if (!IsValidFileName(name + kPresetExtension, VALIDNAME_WITHOUT_EXTENSION))
        return false;
    const QString folder = GetAppFolderPath(APPFOLDER_COLOR);
    // With an empty folder the path below would start at the root, so the name is refused instead
    // of being looked up there.
    if (folder.isEmpty())
        return false;
    return !QFileInfo::exists(folder + QLatin1Char('/') + name + kPresetExtension);
}

} // namespace

CQVXColorListCtrl::CQVXColorListCtrl(QWidget* parent) : CQVXEffectListCtrl(parent) {}

// An editor still open must not report its end to a list half torn down.
CQVXColorListCtrl::~CQVXColorListCtrl() { CloseEditor(); }

void CQVXColorListCtrl::FitNameColumn()
{
    header()->resizeSection(1, viewport()->width() - columnWidth(0) - columnWidth(2));
}

void CQVXColorListCtrl::DrawItem(QPainter& painter, int item)
{
    QTreeWidgetItem* row = topLevelItem(item);
    if (!row)
        return;
    const bool selected = row->isSelected();
    const QColor fill = selected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Button);
    const QColor text = selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::WindowText);
    for (int column = 0; column < columnCount(); ++column) {
        // Column 0 fills the whole row and the later columns paint over it, so the columns must be
        // drawn from left to right.
        const QRect cell = column == 0 ? ItemBounds(item) : CellBounds(item, column);
        painter.fillRect(cell, fill);
        painter.setPen(text);
        if (column == 0) {
            // In a row 40 pixels high, 11 pixels above and below leave 18, which makes the swatch
            // a square of 18 by 18.
            const QRect swatch(cell.left() + 2, cell.top() + 11, 18, cell.height() - 22);
            // The owner fills the colours apart from the rows; a row that has no entry yet shows
            // black.
            const COLORREF color = item < int(m_arrColorData.size()) ? m_arrColorData[size_t(item)].color : 0;
            painter.fillRect(swatch, ToQColor(color));
            painter.setPen(ToQColor(selected ? SELECTED_FRAME : 0xFFFFFF));
            // An outline reaches one pixel past its rectangle's size, so it is drawn one smaller
            // to stay on the swatch.
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        } else if (column == 1) {
            DrawFittedCellText(painter, row->text(1), cell, cell.left() + 5, columnViewportPosition(2), true);
        } else {
            DrawMark(painter, cell);
        }
    }
    DrawItemFrame(painter, item);
}

bool CQVXColorListCtrl::OnBeginLabelEdit(int item, POINT cursor)
{
    QTreeWidgetItem* row = topLevelItem(item);
    if (!row)
        return false;
    const QPoint at(cursor.x, cursor.y);
    const QRect label = CellBounds(item, 0);
    if (label.contains(at))
        return false;
    // A point beside the name, such as on the delete mark, leaves the column at -1 and the rename
    // is refused below.
    if (m_nEditColumn == -1) {
        const QRect name(label.left() + label.width(), label.top(), columnWidth(1), label.height());
        if (name.contains(at))
            m_nEditColumn = 1;
    }
    if (m_nEditColumn != 1 || m_edit)
        return false;

    const QRect cell = CellBounds(item, 1);
    m_edit = new CLVEdit(viewport());
    m_edit->resize(cell.width() - 2, m_edit->sizeHint().height());
    m_edit->SetFixedPosition(cell.left() + 2, cell.top() + (cell.height() - m_edit->height()) / 2);
    m_nEditItem = item;
    m_strOldName = row->text(1);
    m_edit->setText(m_strOldName);
    // The name is blanked while the editor lies over it; OnEndLabelEdit writes either the old or
    // the new one back.
    row->setText(1, QString());
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_edit->text();
        OnEndLabelEdit(m_nEditItem, &text);
    });
    m_edit->show();
    m_edit->setFocus();
    m_edit->selectAll();
    return true;
}

LRESULT CQVXColorListCtrl::OnEndLabelEdit(int item, const QString* newName)
{
    QTreeWidgetItem* row = topLevelItem(item);
    // Closed first: a message box taking the focus must not end the rename twice.
    CloseEditor();
    if (newName && !newName->isEmpty()) {
        // A name left unchanged normally lands in the refusing branch, because its own preset file
        // exists. It equals the old name there, so the row gets it back without a message.
        if (IsAcceptedColorName(*newName)) {
            if (parentWidget())
                SendAppMessage(parentWidget(), WM_QVX_COLORNAMECHANGED, WPARAM(item),
                               reinterpret_cast<LPARAM>(newName->utf16()));
            if (row)
                row->setText(1, *newName);
        } else {
            // Names are file names: a change of letter case alone is a different name.
            if (*newName != m_strOldName) {
                if (IUiServices* services = GetUiServices())
                    services->ShowMessage(kMsgNameRefused, MB_OK);
            }
            if (row)
                row->setText(1, m_strOldName);
        }
        // An empty old name marks the rename as finished: a further cancel then leaves the row's
        // text alone.
        m_strOldName.clear();
    } else if (!m_strOldName.isEmpty()) {
        if (row)
            row->setText(1, m_strOldName);
        m_strOldName.clear();
    }
    m_nEditColumn = -1;
    // With the row deselected, the next click only selects it, and a new rename takes another one.
    if (row)
        row->setSelected(false);
    selectionModel()->clearCurrentIndex();
    viewport()->update();
    return 0;
}

void CQVXColorListCtrl::CloseEditor()
{
    if (!m_edit)
        return;
    // The member is cleared and the signal cut before hiding, since hiding takes the focus away
    // and would report the end of editing again. Deletion is deferred because the call can come
    // from the editor's own signal or key event.
    CLVEdit* edit = m_edit;
    m_edit = nullptr;
    m_nEditItem = -1;
    edit->disconnect(this);
    edit->removeEventFilter(this);
    edit->hide();
    edit->deleteLater();
}

bool CQVXColorListCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (m_edit && watched == m_edit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        OnEndLabelEdit(m_nEditItem, nullptr);
        return true;
    }
    return CQVXEffectListCtrl::eventFilter(watched, event);
}

void CQVXColorListCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* row = itemAt(event->position().toPoint());
    // Read before the base class handles the press, which may itself select the row; otherwise a
    // first click would already start a rename.
    m_bPressOnSelected = row && row->isSelected();
    CQVXEffectListCtrl::mousePressEvent(event);
}

void CQVXColorListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Asked before the base class sees the release, as that is what ends a drag.
    const bool wasDragging = IsDragging();
    CQVXEffectListCtrl::mouseReleaseEvent(event);
    // A click on the selected row asks for a rename, as list labels do.
    if (!wasDragging && m_bPressOnSelected && event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        const int item = HitTestItem(POINT{at.x(), at.y()});
        if (item >= 0)
            OnBeginLabelEdit(item, POINT{at.x(), at.y()});
    }
    m_bPressOnSelected = false;
}

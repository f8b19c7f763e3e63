#include "dialogs/effects/CQVXEffectPage.h"

#include "dialogs/CDialogInput.h"
#include "dialogs/effects/CQVXEffectPresets.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/IQVXEffectPageOwner.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXEffectListCtrl.h"
#include "ui/CRotateControl.h"
#include "ui/UiServices.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

constexpr int kListBackground = 0xE0E0E0;

} // namespace

CQVXEffectPage::CQVXEffectPage(int kind, IQVXEffectPageOwner* owner, QWidget* parent)
    : CQVXDialog(parent), m_kind(kind), m_owner(owner)
{
    // Makes the dialog a plain child widget; with dialog window flags it would open as a window of
    // its own.
    setWindowFlags(Qt::Widget);
    m_list = new CQVXEffectListCtrl(this);
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, QColor(QRgb(kListBackground)));
    m_list->setPalette(palette);
    // Mouse events of an item view arrive at its viewport, not at the view itself.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) { OnItemChanged(item, column); });
    // Serves selection by keyboard too. Clearing the list can report a null item, which is passed
    // over.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && item)
            ChoosePreset(m_list->indexOfTopLevelItem(item));
    });

    m_btnReset = new QPushButton(this);
    m_btnSave = new QPushButton(this);
    m_btnOk = new QPushButton(this);
    m_btnCancel = new QPushButton(this);
    for (QPushButton* button : {m_btnReset, m_btnSave, m_btnOk, m_btnCancel}) {
        // A push button in a dialog is an auto default, which Enter would press.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_btnReset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSavePreset(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        if (m_owner)
            m_owner->EndPanel(IDOK);
    });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        if (m_owner)
            m_owner->EndPanel(IDCANCEL);
    });
}

void CQVXEffectPage::AddValue(CQVXEffectValue* value)
{
    m_values.push_back(value);
    value->m_edit->installEventFilter(this);
    if (value->m_slider)
        value->m_slider->installEventFilter(this);
}

void CQVXEffectPage::FillList()
{
    m_filling = true;
    m_list->clear();
    for (int row = 0; row < PresetCount(); ++row) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, PresetName(row));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    m_filling = false;
}

void CQVXEffectPage::ArrangeList()
{
    const QRect page = rect();
    m_list->setGeometry(QRect(310, page.top(), page.width() - 310, page.height()));
    const int client = m_list->viewport()->width();
    m_list->setColumnWidth(0, std::max(0, client - 20));
    m_list->setColumnWidth(1, 20);
}

void CQVXEffectPage::Place(QWidget* control, int x, int y, int cx, int cy)
{
    if (control)
        control->setGeometry(x, y, cx, cy);
}

void CQVXEffectPage::PlaceNumber(QWidget* edit, QWidget* up, QWidget* down, int x, int y, int editWidth)
{
    Place(edit, x, y, editWidth, 23);
    Place(up, x + editWidth, y, 15, 12);
    Place(down, x + editWidth, y + 12, 15, 11);
}

void CQVXEffectPage::PlaceNumber(const CQVXEffectValue& value, int x, int y, int editWidth, QLabel* unit,
                                 int unitWidth)
{
    PlaceNumber(value.m_edit, value.m_up, value.m_down, x, y, editWidth);
    Place(unit, x + editWidth + 20, y + 5, unitWidth, 20);
}

void CQVXEffectPage::OnListClicked(const QPoint& point)
{
    const int row = m_list->HitTestItem(POINT{point.x(), point.y()});
    if (row < 0 || row >= PresetCount())
        return;
    // Tested before the choice: a release in the delete box returns from here even if the user
    // declines, and does not go on to ChoosePreset below.
    if (IsInPresetDeleteBox(m_list->CellBounds(row, 1), point)) {
        if (!PresetName(row).isEmpty() && DeletePreset(row)) {
            FillList();
            m_list->FitNameColumn();
        }
        return;
    }
    ChoosePreset(row);
}

void CQVXEffectPage::OnItemDropped(int from, int to)
{
    if (from == to || to < 0)
        return;
    MovePreset(from, to);
    FillList();
}

void CQVXEffectPage::OnReset()
{
    ResetValues();
    UpdateControls();
    // With state 2 the defaults are only shown. Otherwise they go out with the switch the bound
    // object has now, not with a fixed 1.
    if (!m_owner || m_owner->GetEffectCheck(m_kind) == 2)
        return;
    ApplyValues(m_owner->IsBoundEffectOn(m_kind));
}

void CQVXEffectPage::OnSavePreset()
{
    SavePresetFromInput();
    FillList();
    m_list->FitNameColumn();
}

void CQVXEffectPage::OnItemChanged(QTreeWidgetItem* item, int column)
{
    if (m_filling || column != 0)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    if (row < 0 || row >= PresetCount())
        return;
    const QString text = item->text(0);
    // RenamePreset may refuse the text, an empty one for instance; its result is not needed here
    // because the name is read again below.
    if (text != PresetName(row))
        RenamePreset(row, text);
    // The row shows the record's name, renamed or not.
    m_filling = true;
    item->setText(0, PresetName(row));
    m_filling = false;
}

LRESULT CQVXEffectPage::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_COLORPICKED) {
        OnColorPicked(COLORREF(wParam));
        return 0;
    }
    if (message == WM_COMMAND && int(wParam & 0xFFFF) == COLOR_BUTTON_ID && (wParam >> 16) == BN_CLICKED) {
        OnColorChanged();
        return 0;
    }
    if (message == WM_QVX_LISTITEMDROPPED)
        OnItemDropped(int(wParam), int(lParam));
    if (message == WM_NOTIFY) {
        // The end of a drag on an angle dial.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == QVXN_ANGLECHANGED)
            for (CQVXEffectValue* value : m_values)
                if (value->m_dial && header->hwndFrom == value->m_dial)
                    value->OnDialTurned();
    }
    return 0;
}

bool CQVXEffectPage::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

bool CQVXEffectPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        // The release that ends a drag is no click; the move itself is reported by
        // WM_QVX_LISTITEMDROPPED.
        if (event->type() == QEvent::MouseButtonRelease && !m_list->IsDragging()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                OnListClicked(mouse->position().toPoint());
        }
        return false;
    }
    for (CQVXEffectValue* value : m_values) {
        // True swallows the event: the wheel and the arrow keys do not move the slider, while
        // other keys still reach it.
        if (value->OwnsSlider(watched)) {
            if (event->type() == QEvent::Wheel)
                return true;
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
                    return true;
            }
        }
        if (value->OwnsEdit(watched) && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                value->CommitEditValue();
                return true;
            }
            if (key == Qt::Key_Escape)
                return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

void CQVXEffectPage::keyPressEvent(QKeyEvent* event)
{
    // A page is a child of the panel: neither key may end it or the panel.
    const int key = event->key();
    // Accepting keeps the key from going up to the panel, and returning early skips the dialog's
    // own handling of it.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

bool CQVXEffectPage::AskPresetName(QString* name)
{
    CDialogInput input(GetFoundationMessageText(kMsgEffectSavePreset), QString(), nullptr, this);
    input.m_strOkText = GetFoundationMessageText(kMsgEffectInputOk);
    input.m_strCancelText = GetFoundationMessageText(kMsgEffectInputCancel);
    if (input.DoModal() != IDOK)
        return false;
    *name = input.m_strResult;
    return true;
}

/*
 * Runs the colour picker: two pages, three component edits and the list of saved colours, kept in
 * step through messages sent to the dialog itself. A page sends WM_QVX_FULLCOLORCHANGED to set the
 * swatch and edits, then WM_QVX_FULLCOLORPICKED to have the owner told. The edits hold the colour
 * that OK returns, so every path to a new current colour has to fill them. Three flags,
 * m_settingEdits, m_filling and m_opening, silence the handlers while the dialog itself changes
 * the edits, the list or the marked swatch.
 */
#include "dialogs/effects/CDialogSelectColor.h"

#include "dialogs/CDialogFullColorTab.h"
#include "dialogs/CDialogInput.h"
#include "dialogs/CQVXHueSaturationField.h"
#include "dialogs/CQVXLuminanceBar.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/effects/CDialogSafeColorTab.h"
#include "dialogs/effects/IQVXEffectPanelHost.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Numbers.h"
#include "ui/CQVXColorBar.h"
#include "ui/CQVXColorListCtrl.h"
#include "ui/CQVXEdit.h"
#include "ui/CStaticEx.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidgetItem>

namespace {

// The list shows the records again after a rename it had already shown but
// that failed on the disk.
constexpr UINT kRefillSavedColors = WM_APP + 0x0E;

// In the order red, green, blue. The same index serves m_edits, and index + 1 serves the label
// beside each edit.
constexpr int kEditIds[3] = {1148, 1149, 1042};

QString Text(int number) { return GetFoundationMessageText(number); }

} // namespace

// Writes *value only on success. "007" gives 7 and "255" gives 255, while "256", "-1" and an empty
// text fail.
bool ParseColorComponent(const QString& text, int* value)
{
    // As "%d" scans: blanks, a sign and at least one digit.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d"));
    if (!number.match(text).hasMatch())
        return false;
    const int scanned = Wtoi(text);
    if (scanned < 0 || scanned > 255)
        return false;
    // A scanned 0 counts only when the text is plain zeros, so "-0" and " 0" are refused although
    // they scan as 0.
    if (scanned == 0 && text != u"0" && text != u"00" && text != u"000")
        return false;
    *value = scanned;
    return true;
}

// Builds all the controls at fixed pixel places but leaves the texts, the page bars and the saved
// colours to OnInitDialog. Without a host the swatch profiles are default ones.
CDialogSelectColor::CDialogSelectColor(COLORREF initial, QWidget* owner, IQVXEffectPanelHost* host)
    : CQVXDialog(owner), m_crResult(initial), m_owner(owner), m_host(host),
      m_profiles(host ? host->GetSwatchProfiles() : TQVXSwatchProfiles{}), m_saved(ColorPresetKind(), host)
{
    setWindowTitle(Text(kMsgColourTitle));
    m_tab = new QTabBar(this);
    SetDlgCtrlID(m_tab, 1027);
    m_safeTab = new CDialogSafeColorTab(m_profiles, this);
    m_fullTab = new CDialogFullColorTab(this);
    m_swatch = new CStaticEx(this);
    SetDlgCtrlID(m_swatch, 1153);
    for (int i = 0; i < 3; ++i) {
        m_edits[i] = new CQVXEdit(this);
        SetDlgCtrlID(m_edits[i], kEditIds[i]);
        m_edits[i]->setMaxLength(3);
        QLineEdit* edit = m_edits[i];
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnComponentEdited(edit); });
    }
    for (int i = 0; i < 4; ++i)
        m_labels.push_back(new QLabel(this));
    m_list = new CQVXColorListCtrl(this);
    SetDlgCtrlID(m_list, 1147);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Refilling the list can change the current item too. m_filling keeps that from being
        // taken as a choice by the user, and an item that is current but not selected is passed
        // over as well.
        if (!m_filling && item && item->isSelected())
            OnSavedColorSelected(m_list->indexOfTopLevelItem(item));
    });
    m_btnOk = new QPushButton(this);
    m_btnCancel = new QPushButton(this);
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_tab, &QTabBar::currentChanged, this, [this] { OnTabChanged(); });

    // Returning false means that the user gave up naming the colour; *name is then left as it was.
    m_saved.SetNamePrompt([this](QString* name) {
        CDialogInput input(Text(kMsgColourColourName), QString(), nullptr, this);
        input.m_strOkText = Text(kMsgColourInputOk);
        input.m_strCancelText = Text(kMsgColourInputCancel);
        if (input.DoModal() != IDOK)
            return false;
        *name = input.m_strResult;
        return true;
    });

    // The pages, the edits and the saved colours at their pixel places.
    resize(760, 326);
    m_tab->setGeometry(10, 10, 530, 24);
    for (QWidget* page : {static_cast<QWidget*>(m_safeTab), static_cast<QWidget*>(m_fullTab)})
        page->setGeometry(10, 34, 530, 240);
    m_labels[0]->setGeometry(550, 10, 200, 20);
    m_swatch->setGeometry(550, 34, 60, 70);
    for (int i = 0; i < 3; ++i) {
        m_labels[size_t(i) + 1]->setGeometry(620, 34 + i * 26, 60, 22);
        m_edits[i]->setGeometry(690, 34 + i * 26, 50, 22);
    }
    m_list->setGeometry(550, 114, 200, 160);
    m_btnOk->setGeometry(550, 290, 95, 26);
    m_btnCancel->setGeometry(655, 290, 95, 26);
}

// QWidget deletes its children in its own destructor, when members of this class such as m_saved
// are already destroyed. Deleting the pages here lets them go while the picker is still whole.
CDialogSelectColor::~CDialogSelectColor()
{
    // The pages go before the rest of the picker, which they would still tell.
    delete m_safeTab;
    delete m_fullTab;
}

bool CDialogSelectColor::OnInitDialog()
{
    const int labels[] = {kMsgColourCurrentColour, kMsgColourRed, kMsgColourGreen, kMsgColourBlue};
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(Text(labels[i]));
    m_btnOk->setText(Text(kMsgColourOk));
    m_btnCancel->setText(Text(kMsgColourCancel));

    if (!m_safeTab->Create() || !m_fullTab->Create())
        return false;
    {
        // Adding the first tab changes the current index, which would run OnTabChanged too early.
        // With the signals blocked it is called once by hand further down, after the pages are
        // laid out.
        const QSignalBlocker blocker(m_tab);
        m_tab->addTab(Text(kMsgColourColourChart));
        m_tab->addTab(Text(kMsgColourFullColour));
        m_tab->setCurrentIndex(0);
    }
    // Inside the pages, from their client sizes.
    {
        // The safe page's size serves for both pages, since they share one geometry. With 530 by
        // 240 the swatch bar becomes 510 by 190 and the save buttons sit at 340, 210.
        const int w = m_safeTab->width();
        const int h = m_safeTab->height();
        m_safeTab->m_wndBar->move(10, 10);
        m_safeTab->m_wndBar->resize(w - 20, h - 50);
        m_safeTab->m_btnSave->setGeometry(w - 190, h - 30, 180, 23);
        // At a width of 530, (530 / 10) * 8 is 424: the field runs from 10 to 424 and the
        // luminance bar starts at 434, 60 wide.
        m_fullTab->m_wndField->setGeometry(10, 10, (w / 10) * 8 - 10, h - 50);
        m_fullTab->m_wndBar->setGeometry((w / 10) * 8 + 10, 6, 60, h - 43);
        m_fullTab->m_btnSave->setGeometry(w - 190, h - 30, 180, 23);
    }
    OnTabChanged();
    ApplyDialogFont(this, GetDialogFont());

    m_list->setColumnCount(3);
    m_list->setHeaderHidden(true);
    m_list->setColumnWidth(0, 20);
    // The name column takes what the two 20-pixel columns leave. Column 2 holds the delete box
    // that IsOnDeleteBox tests.
    m_list->setColumnWidth(1, std::max(0, m_list->viewport()->width() - 40));
    m_list->setColumnWidth(2, 20);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_list->setPalette(palette);

    // Goes through the same handler as a page's message, so the swatch and the edits start with
    // the initial colour.
    SendAppMessage(this, WM_QVX_FULLCOLORCHANGED, WPARAM(m_crResult), 0);
    // Marking the initial colour's swatch is no pick: the owner already has it.
    m_opening = true;
    m_safeTab->SelectSwatchByColor(m_crResult);
    m_opening = false;
    m_fullTab->SetColor(m_crResult);

    m_saved.Load();
    FillSavedColorList();
    return true;
}

int CDialogSelectColor::DoModal()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Rebuilds the rows from m_saved. Row numbers are used as indexes into m_saved, the tree and
// m_arrColorData alike, so all three must keep the same order and length; call this after each
// change to the order or number of saved colours.
void CDialogSelectColor::FillSavedColorList()
{
    m_filling = true;
    m_list->clear();
    m_list->m_arrColorData.clear();
    for (int row = 0; row < m_saved.RowCount(); ++row) {
        const ColorPresetData& saved = m_saved.Row(row);
        m_list->m_arrColorData.push_back({saved.colour, saved.name});
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(1, saved.name);
    }
    m_filling = false;
}

// *colour is written only when all three edits parse, so a caller can keep its old value on false.
bool CDialogSelectColor::ReadComponents(COLORREF* colour) const
{
    int values[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!ParseColorComponent(m_edits[i]->text(), &values[i]))
            return false;
    *colour = RGB(values[0], values[1], values[2]);
    return true;
}

// Carries the colour in the edits over to the page being shown. If an edit does not parse, that
// step is skipped, but the pages still switch. The edits accept typing on the free-colour page
// alone.
void CDialogSelectColor::OnTabChanged()
{
    const int tab = m_tab->currentIndex();
    COLORREF colour = 0;
    if (ReadComponents(&colour)) {
        if (tab == 0)
            m_safeTab->SelectSwatchByColor(colour);
        else if (tab == 1)
            m_fullTab->SetColor(colour);
    }
    m_safeTab->setVisible(tab == 0);
    m_fullTab->setVisible(tab == 1);
    for (CQVXEdit* edit : m_edits)
        edit->setReadOnly(tab != 1);
}

// Runs on every text change. A valid triple updates the free-colour page and the swatch;
// m_crResult waits until OK.
void CDialogSelectColor::OnComponentEdited(QLineEdit* edit)
{
    if (m_settingEdits)
        return;
    COLORREF colour = 0;
    if (!ReadComponents(&colour)) {
        if (edit->isUndoAvailable()) {
            // Undoing changes the text and so emits textChanged again; the flag stops that second
            // call from undoing further.
            m_settingEdits = true;
            edit->undo();
            m_settingEdits = false;
        }
        return;
    }
    m_fullTab->SetColor(colour);
    m_swatch->m_crColor = DisplayColourOf(colour, m_profiles);
    m_swatch->update();
}

// While the three texts are set one by one, the edits briefly mix old and new components. The flag
// keeps OnComponentEdited from taking such a mixture as a colour.
void CDialogSelectColor::SetEdits(COLORREF colour)
{
    m_settingEdits = true;
    m_edits[0]->setText(QString::number(GetRValue(colour)));
    m_edits[1]->setText(QString::number(GetGValue(colour)));
    m_edits[2]->setText(QString::number(GetBValue(colour)));
    m_settingEdits = false;
}

// Only the swatch gets the converted colour. The edits take the unconverted one, because OK reads
// the result back from them.
void CDialogSelectColor::OnSetCurrentColor(COLORREF colour)
{
    m_swatch->m_crColor = DisplayColourOf(colour, m_profiles);
    m_swatch->update();
    SetEdits(colour);
}

void CDialogSelectColor::OnReportColor(COLORREF colour)
{
    // m_owner is a QPointer and turns null when the owner is destroyed, in which case there is
    // nobody to tell.
    QWidget* owner = m_owner;
    if (owner && !m_opening)
        SendAppMessage(owner, WM_QVX_COLORPICKED, WPARAM(colour), LPARAM(m_nApplyFlag));
}

// Reached from the OK button and from accept. The result comes from the edits, whichever page is
// shown: 18, 52 and 86 give 0x00563412, with red in the low byte.
void CDialogSelectColor::OnOK()
{
    const int red = Wtoi(m_edits[0]->text());
    const int green = Wtoi(m_edits[1]->text());
    const int blue = Wtoi(m_edits[2]->text());
    m_crResult = COLORREF(red & 0xFF) | COLORREF(green & 0xFF) << 8 | COLORREF(blue & 0xFF) << 16;
    done(QDialog::Accepted);
}

void CDialogSelectColor::OnSaveColor(COLORREF colour)
{
    ColorPresetData values;
    // Keeps the three colour bytes and clears the top one.
    values.colour = colour & 0x00FFFFFFu;
    m_saved.OnSavePreset(values);
    FillSavedColorList();
    m_list->FitNameColumn();
}

// *row is set even when the result is false: it is the row under the point, or negative when there
// is none. OnSavedColorClick relies on that.
bool CDialogSelectColor::IsOnDeleteBox(const QPoint& point, int* row) const
{
    *row = m_list->HitTestItem(POINT{point.x(), point.y()});
    if (*row < 0)
        return false;
    return IsInPresetDeleteBox(m_list->CellBounds(*row, 2), point);
}

void CDialogSelectColor::OnSavedColorClick(const QPoint& point)
{
    int row = -1;
    const bool onBox = IsOnDeleteBox(point, &row);
    if (row < 0 || row >= m_saved.RowCount())
        return;
    const QRect deleteCell = m_list->CellBounds(row, 2);
    // The delete column is wider than its box. A release on the box asks and deletes; one beside
    // it in the same column selects the row like a release on the name.
    if (point.x() >= deleteCell.left()) {
        if (!onBox) {
            SelectSavedColor(row);
            return;
        }
        if (m_saved.AskAndDelete(row)) {
            FillSavedColorList();
            m_list->FitNameColumn();
        }
        return;
    }
    SelectSavedColor(row);
}

void CDialogSelectColor::OnSavedColorSelected(int row) { SelectSavedColor(row); }

// The colour need not be a safe one, and then the safe page stays as it is and reports nothing.
// The closing message therefore sets the swatch and edits in either case.
void CDialogSelectColor::SelectSavedColor(int row)
{
    if (row < 0 || row >= m_saved.RowCount())
        return;
    m_crResult = m_saved.Row(row).colour;
    m_safeTab->SelectSwatchByColor(m_crResult);
    m_fullTab->SetColor(m_crResult);
    SendAppMessage(this, WM_QVX_FULLCOLORCHANGED, WPARAM(m_crResult), 0);
}

void CDialogSelectColor::OnSavedColorNameChanged(int row, const QString& name)
{
    if (name.isEmpty())
        return;
    // Posted rather than sent, so that the rows are rebuilt after this handler has returned and
    // not in the middle of the list's own notification. The refill brings the stored name back.
    if (!m_saved.Rename(row, name))
        PostAppMessage(this, kRefillSavedColors);
    else if (row >= 0 && row < int(m_list->m_arrColorData.size()))
        m_list->m_arrColorData[size_t(row)].name = name;
}

void CDialogSelectColor::OnSavedColorMoved(int from, int to)
{
    // A target of -1 means that the row was dropped on no place in the list.
    if (from == to || to == -1)
        return;
    m_saved.Move(from, to);
    FillSavedColorList();
}

LRESULT CDialogSelectColor::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_FULLCOLORCHANGED:
        OnSetCurrentColor(COLORREF(wParam));
        return 0;
    case WM_QVX_FULLCOLORPICKED:
        OnReportColor(COLORREF(wParam));
        return 0;
    case WM_QVX_FULLCOLORSAVE:
        OnSaveColor(COLORREF(wParam));
        return 0;
    case WM_QVX_COLORNAMECHANGED:
        // lParam points to zero-terminated UTF-16 text. Null becomes an empty name, which the
        // handler ignores.
        OnSavedColorNameChanged(int(wParam),
                                lParam ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : QString());
        return 0;
    case WM_QVX_LISTITEMDROPPED:
        OnSavedColorMoved(int(wParam), int(lParam));
        return 0;
    case kRefillSavedColors:
        FillSavedColorList();
        return 0;
    default:
        return 0;
    }
}

bool CDialogSelectColor::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

bool CDialogSelectColor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            int row = -1;
            // A press on a delete box never selects the row.
            if (mouse->button() == Qt::LeftButton && IsOnDeleteBox(at, &row)) {
                if (type == QEvent::MouseButtonRelease)
                    OnSavedColorClick(at);
                // Swallows both press and release on a delete box. The deletion waits for the
                // release.
                return true;
            }
            // The release that ends a drag is no click. Other events go on to the list, since
            // false is returned below.
            if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && !m_list->IsDragging())
                OnSavedColorClick(at);
        }
        return false;
    }
    return CQVXDialog::eventFilter(watched, event);
}

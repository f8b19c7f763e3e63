/*
 * Builds the operation page, fills it once from the stored values and the frame, and hands its
 * state out in two parts. User clicks run small handlers that keep dependent check boxes and the
 * window count consistent; the code that sets boxes itself adjusts their enabled state too. The
 * window count lives both in the edit and in m_nWindowCount, and SetWindowCount writes the two
 * together. Nothing is stored while the page is edited: ReadResult and WriteDirectSettings read
 * the controls when they are called.
 */
#include "dialogs/CDialogOptionOperation.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/IOptionDirectSettings.h"
#include "dialogs/IProofBookFrame.h"
#include "dialogs/TQVXOptionResult.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "platform/Numbers.h"
#include "platform/ProfileFile.h"
#include "ui/CQVXEdit.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The list's items in order, with the style each one stores.
struct TSaveStyleItem {
    int message;
    int style;
};
// The position in this array is the list index, so SaveStyleIndex and SaveStyleOfIndex depend on
// OnInitDialog adding the items in this same order. The first entry is also the fallback for an
// unknown style and the choice made by OnRestoreDefaults.
constexpr TSaveStyleItem kSaveStyles[] = {
    {kMsgOptionsPicturesInsideBook, QVXSAVESTYLE_INSIDE},
    {kMsgOptionsOnePageDataFile, QVXSAVESTYLE_PAGE_SET},
    {kMsgOptionsPicturesLinkedWhereThey, QVXSAVESTYLE_LINKED},
    {kMsgOptionsPicturesCopiedFolderBeside, QVXSAVESTYLE_COPIED},
};

int Checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

// Creates and places the controls without texts or values; those follow in OnInitDialog. The
// values are copied into the page, so later changes to the caller's record do not show here, while
// the frame is kept by reference.
CDialogOptionOperation::CDialogOptionOperation(const TQVXOptionDialogValues& values, IProofBookFrame& frame,
                                               QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_values(values), m_frame(frame)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(248, 250);
    // The lambdas take the address of the member pointer, so one call creates the control, stores
    // it and places it. The page is the Qt parent and deletes the controls.
    const auto group = [this](QGroupBox** box, int id, int y, int cy) {
        *box = new QGroupBox(this);
        SetDlgCtrlID(*box, id);
        PlaceControl(*box, 7, y, 234, cy);
    };
    const auto check = [this](QCheckBox** box, int id, int x, int y) {
        *box = new QCheckBox(this);
        SetDlgCtrlID(*box, id);
        // The width shrinks with the indent so that the right edge stays at 230: x = 18 gives 212,
        // x = 42 gives 188.
        PlaceControl(*box, x, y, 230 - x, 11);
    };
    group(&m_wndBoxGroup, 1276, 4, 96);
    check(&m_chkAutoRelocation, 1275, 18, 16);
    check(&m_chkAddMovable, 1251, 18, 30);
    check(&m_chkBoxSelectType, 1252, 18, 44);
    check(&m_chkOrgLinkage, 1277, 30, 57);
    check(&m_chkAspectRatio, 1278, 30, 70);
    check(&m_chkIncludeSquare, 1279, 42, 83);

    group(&m_wndPlacingGroup, 1290, 104, 48);
    check(&m_chkResize, 1274, 18, 116);
    m_wndCountLabel = new QLabel(this);
    SetDlgCtrlID(m_wndCountLabel, 1288);
    PlaceControl(m_wndCountLabel, 18, 134, 150, 10);
    m_editCount = new CQVXEdit(this);
    SetDlgCtrlID(m_editCount, 1155);
    PlaceControl(m_editCount, 172, 132, 36, 13);
    m_btnCountUp = new QToolButton(this);
    m_btnCountUp->setArrowType(Qt::UpArrow);
    SetDlgCtrlID(m_btnCountUp, 1235);
    PlaceControl(m_btnCountUp, 208, 132, 10, 7);
    m_btnCountDown = new QToolButton(this);
    m_btnCountDown->setArrowType(Qt::DownArrow);
    // The two arrows share the height of the edit: 7 above and 6 below make its 13, and both start
    // at 208, where the edit ends (172 + 36).
    PlaceControl(m_btnCountDown, 208, 139, 10, 6);

    group(&m_wndBookGroup, 1292, 156, 36);
    m_wndStyleLabel = new QLabel(this);
    SetDlgCtrlID(m_wndStyleLabel, 1293);
    PlaceControl(m_wndStyleLabel, 18, 172, 90, 10);
    m_cmbSaveStyle = new QComboBox(this);
    SetDlgCtrlID(m_cmbSaveStyle, 1037);
    PlaceControl(m_cmbSaveStyle, 110, 170, 120, 14);

    group(&m_wndFolderGroup, 1380, 196, 28);
    check(&m_chkReferenceFolder, 1367, 18, 209);

    m_btnDefault = new QPushButton(this);
    // A push button inside a QDialog is auto-default in Qt, so without this the Enter key could
    // restore the defaults by accident.
    m_btnDefault->setAutoDefault(false);
    SetDlgCtrlID(m_btnDefault, 1038);
    PlaceControl(m_btnDefault, 151, 230, 90, 16);

    // clicked comes from the user's action and not from setChecked, so filling the page does not
    // run these handlers. Code that sets these boxes must also set the enabled state of the boxes
    // that depend on them.
    connect(m_chkBoxSelectType, &QCheckBox::clicked, this, [this] { OnBoxSelectTypeClicked(); });
    connect(m_chkAspectRatio, &QCheckBox::clicked, this, [this] { OnAspectRatioClicked(); });
    connect(m_btnCountUp, &QToolButton::clicked, this, [this] { OnDeltaPos(1); });
    connect(m_btnCountDown, &QToolButton::clicked, this, [this] { OnDeltaPos(-1); });
    connect(m_btnDefault, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
    m_editCount->installEventFilter(this);
}

// Sets the texts first and the values after, so a false return leaves a labelled page with an
// empty style list. It appends to that list without clearing it, so a second call would double the
// items.
bool CDialogOptionOperation::OnInitDialog()
{
    ApplyDialogFont(this, font());
    const std::pair<QWidget*, int> texts[] = {
        {m_chkResize, kMsgOptionsResize},
        {m_chkAutoRelocation, kMsgOptionsAutoRelocation},
        {m_chkBoxSelectType, kMsgOptionsBoxSelectType},
        {m_chkOrgLinkage, kMsgOptionsOrgLinkage},
        {m_chkAspectRatio, kMsgOptionsAspectRatio},
        {m_chkIncludeSquare, kMsgOptionsIncludeSquare},
        {m_chkAddMovable, kMsgOptionsAddMovable},
        {m_wndCountLabel, kMsgOptionsCountLabel},
        {m_wndStyleLabel, kMsgOptionsStyleLabel},
        {m_chkReferenceFolder, kMsgOptionsReferenceFolder},
        {m_btnDefault, kMsgOptionsRestoreDefaults},
    };
    for (const auto& [control, message] : texts) {
        // Check boxes and push buttons share QAbstractButton, but QLabel does not, hence the two
        // casts over one table.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(GetDialogMessage(message));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(GetDialogMessage(message));
    }
    m_wndBoxGroup->setTitle(GetDialogMessage(kMsgOptionsBoxGroup));
    m_wndPlacingGroup->setTitle(GetDialogMessage(kMsgOptionsPlacingGroup));
    m_wndBookGroup->setTitle(GetDialogMessage(kMsgOptionsBookGroup));
    m_wndFolderGroup->setTitle(GetDialogMessage(kMsgOptionsFolderGroup));

    if (!m_frame.HasMainWindow())
        return false;
    const TQVXOptionSetting& options = m_values.options;
    m_chkResize->setChecked(options.imageResizing);
    m_chkAutoRelocation->setChecked(options.boxAutoRelocation);
    m_chkAddMovable->setChecked(options.boxMovable);

    // The narrowing options come from the frame, not from the copied values. Entry 1 is the main
    // switch and entries 2 to 4 matter only when it is not 0; entry 0 is not used here.
    const std::array<int, 5> box = m_frame.GetBoxOptions();
    if (box[1] != 0) {
        m_chkBoxSelectType->setChecked(true);
        m_chkOrgLinkage->setChecked(box[2] != 0);
        m_chkAspectRatio->setChecked(box[3] != 0);
        if (m_chkAspectRatio->isChecked())
            m_chkIncludeSquare->setEnabled(false);
        m_chkIncludeSquare->setChecked(box[4] != 0);
    } else {
        EnableNarrowingOptions(false);
    }

    SetWindowCount(options.limitNum);

    for (const TSaveStyleItem& item : kSaveStyles)
        m_cmbSaveStyle->addItem(GetDialogMessage(item.message));
    m_cmbSaveStyle->setCurrentIndex(SaveStyleIndex(options.fileSaveStyle));
    // With a project active the list only shows the style. Its index can still be read while it is
    // disabled, so WriteDirectSettings keeps working.
    if (m_frame.GetActiveProject())
        m_cmbSaveStyle->setEnabled(false);

    m_chkReferenceFolder->setChecked(m_values.referenceFolder != 0);
    return true;
}

// Switching off clears the three boxes before disabling them, so ReadResult reports 0 for each.
// Switching on afterwards finds the aspect ratio box clear, which is why the square box may be
// enabled with the others.
void CDialogOptionOperation::EnableNarrowingOptions(bool enable)
{
    for (QCheckBox* box : {m_chkOrgLinkage, m_chkAspectRatio, m_chkIncludeSquare}) {
        if (!enable)
            box->setChecked(false);
        box->setEnabled(enable);
    }
}

void CDialogOptionOperation::OnBoxSelectTypeClicked() { EnableNarrowingOptions(m_chkBoxSelectType->isChecked()); }

// The square option is open only while the aspect ratio option is off. Checking the aspect ratio
// clears and locks it; unchecking unlocks it but does not bring the old check back.
void CDialogOptionOperation::OnAspectRatioClicked()
{
    if (m_chkAspectRatio->isChecked())
        m_chkIncludeSquare->setChecked(false);
    m_chkIncludeSquare->setEnabled(!m_chkAspectRatio->isChecked());
}

// Does not clamp by itself: callers pass a clamped number, except OnInitDialog, which shows the
// stored limit as it is.
void CDialogOptionOperation::SetWindowCount(int count)
{
    m_nWindowCount = count;
    m_editCount->setText(QString::number(count));
}

void CDialogOptionOperation::OnDeltaPos(int delta)
{
    // Steps from the stored count and stops at the ends: 99 + 1 stays 99 and 1 - 1 stays 1.
    SetWindowCount(std::clamp(m_nWindowCount + delta, kMinWindows, kMaxWindows));
    m_editCount->update();
}

void CDialogOptionOperation::OnKillFocusCount() { SetWindowCount(ClampedWindowCount(m_editCount->text())); }

bool CDialogOptionOperation::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and still goes to the base class, so the edit does its own focus
    // handling as well.
    if (watched == m_editCount && event->type() == QEvent::FocusOut)
        OnKillFocusCount();
    return CQVXDialog::eventFilter(watched, event);
}

// Changes the controls only; the settings stay as they are until the page is read. A check box is
// set only by the value 1, so a 2 in the file counts as off.
void CDialogOptionOperation::OnRestoreDefaults()
{
    CProfileFile file;
    file.Load(m_values.systemFilePath);
    const QString box = QStringLiteral("BOX");
    m_chkAutoRelocation->setChecked(file.GetInt(box, u"AUTORELOCATION", 1) == 1);
    m_chkAddMovable->setChecked(file.GetInt(box, u"MOVABLE", 0) == 1);
    if (file.GetInt(box, u"BOXSELECTTYPE", 0) == 1) {
        m_chkBoxSelectType->setChecked(true);
        // setChecked above does not emit clicked, so the dependent boxes are enabled by hand.
        m_chkOrgLinkage->setEnabled(true);
        m_chkAspectRatio->setEnabled(true);
        m_chkOrgLinkage->setChecked(file.GetInt(box, u"ORGLINKAGE", 0) == 1);
        const bool aspectRatio = file.GetInt(box, u"ASPECTRATIO", 0) == 1;
        m_chkAspectRatio->setChecked(aspectRatio);
        m_chkIncludeSquare->setEnabled(!aspectRatio);
        // The aspect ratio wins: with ASPECTRATIO = 1 and INCLUDESQUARE = 1 the square box ends up
        // clear and disabled.
        m_chkIncludeSquare->setChecked(!aspectRatio && file.GetInt(box, u"INCLUDESQUARE", 0) == 1);
    } else {
        m_chkBoxSelectType->setChecked(false);
    }
    // A limit outside the range is pulled in: 0 becomes 1 and 250 becomes 99.
    SetWindowCount(std::clamp(file.GetInt(u"DOC_WND_LIMIT", u"LIMIT_NUM", 6), kMinWindows, kMaxWindows));
    m_chkResize->setChecked(file.GetInt(u"DOCUMENT_DROP", u"IMAGE_RESIZING", 1) == 1);
    m_cmbSaveStyle->setCurrentIndex(0);
    m_chkReferenceFolder->setChecked(false);
}

void CDialogOptionOperation::ReadResult(TQVXOptionResult* result) const
{
    result->resize = Checked(m_chkResize);
    result->autoRelocation = Checked(m_chkAutoRelocation);
    result->boxSelectType = Checked(m_chkBoxSelectType);
    result->orgLinkage = Checked(m_chkOrgLinkage);
    result->aspectRatio = Checked(m_chkAspectRatio);
    result->includeSquare = Checked(m_chkIncludeSquare);
    result->addMovable = Checked(m_chkAddMovable);
    // Read from the edit's text and not from m_nWindowCount, so a number still being typed counts
    // even if the edit has not lost the focus.
    result->limitNum = ClampedWindowCount(m_editCount->text());
}

void CDialogOptionOperation::WriteDirectSettings(IOptionDirectSettings& settings) const
{
    settings.SetDefaultSaveStyle(SaveStyleOfIndex(m_cmbSaveStyle->currentIndex()));
    settings.SetReferenceFolderFlag(Checked(m_chkReferenceFolder));
}

int CDialogOptionOperation::SaveStyleIndex(int style)
{
    // Starts at 1 because index 0 is the answer both for the first style and for a style the list
    // lacks. QVXSAVESTYLE_LINKED, for example, is found at index 2.
    for (int i = 1; i < int(std::size(kSaveStyles)); ++i)
        if (kSaveStyles[i].style == style)
            return i;
    return 0;
}

int CDialogOptionOperation::SaveStyleOfIndex(int index)
{
    // An empty list reports the index -1, which gives 0 here instead of reading before the array.
    return index >= 0 && index < int(std::size(kSaveStyles)) ? kSaveStyles[index].style : 0;
}

int CDialogOptionOperation::ClampedWindowCount(const QString& text)
{
    return std::clamp(Wtoi(text), kMinWindows, kMaxWindows);
}

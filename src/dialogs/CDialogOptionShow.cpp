/*
 * Builds a page with three check boxes and a restore button, and turns the boxes into result
 * flags. The constructor only creates and places the controls; OnInitDialog then adds the texts
 * and sets the boxes from the copy of the values taken at construction. Until that has run the
 * boxes are clear, so ReadResult would report three zeros.
 */
#include "dialogs/CDialogOptionShow.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/TQVXOptionResult.h"
#include "foundation/ProgramMessages.h"
#include "platform/ProfileFile.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

int Checked(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

CDialogOptionShow::CDialogOptionShow(const TQVXOptionDialogValues& values, QWidget* parent)
    : CQVXDialog(parent, Qt::Widget), m_values(values)
{
    // A page, not a window of its own (a dialog is a window unless told).
    setWindowFlags(Qt::Widget);
    SetTemplateFont(9, GetDialogFont().family());
    SetTemplateSize(248, 120);
    m_wndGroup = new QGroupBox(this);
    SetDlgCtrlID(m_wndGroup, 1303);
    PlaceControl(m_wndGroup, 7, 4, 234, 76);
    // Takes the address of the member pointer, so one call creates the box, stores it, numbers it
    // and places it.
    const auto check = [this](QCheckBox** box, int id, int y) {
        *box = new QCheckBox(this);
        SetDlgCtrlID(*box, id);
        PlaceControl(*box, 18, y, 212, 12);
    };
    check(&m_chkExtension, 1304, 20);
    check(&m_chkTrimArea, 1319, 38);
    check(&m_chkGiantWarning, 1320, 56);
    m_btnDefault = new QPushButton(this);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press this one.
    m_btnDefault->setAutoDefault(false);
    SetDlgCtrlID(m_btnDefault, 1318);
    PlaceControl(m_btnDefault, 151, 88, 90, 16);
    connect(m_btnDefault, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
}

bool CDialogOptionShow::OnInitDialog()
{
    ApplyDialogFont(this, font());
    m_wndGroup->setTitle(GetDialogMessage(kMsgOptionsDisplay));
    m_chkExtension->setText(GetDialogMessage(kMsgOptionsExtension));
    m_chkTrimArea->setText(GetDialogMessage(kMsgOptionsTrimArea));
    m_chkGiantWarning->setText(GetDialogMessage(kMsgOptionsGiantWarning));
    m_btnDefault->setText(GetDialogMessage(kMsgOptionsRestoreDefaults));
    m_chkExtension->setChecked(m_values.options.showExtension == 1);
    m_chkTrimArea->setChecked(m_values.display.showTrimArea == 1);
    m_chkGiantWarning->setChecked(m_values.options.giantImageWarning == 1);
    return true;
}

void CDialogOptionShow::OnRestoreDefaults()
{
    // The file is loaded again on each click. Only the boxes change, and a value of 2 clears a box
    // just as 0 does.
    CProfileFile file;
    file.Load(m_values.systemFilePath);
    const QString section = QStringLiteral("SHOW");
    m_chkExtension->setChecked(file.GetInt(section, u"EXTENSION", 1) == 1);
    m_chkTrimArea->setChecked(file.GetInt(section, u"TRIM_AREA", 1) == 1);
    m_chkGiantWarning->setChecked(file.GetInt(section, u"GIANT_IMAGE_WARNING", 1) == 1);
}

void CDialogOptionShow::ReadResult(TQVXOptionResult* result) const
{
    // Writes these three fields and leaves the rest of the result as the caller had it.
    result->showExtension = Checked(m_chkExtension);
    result->showTrimArea = Checked(m_chkTrimArea);
    result->showGiantImageWarning = Checked(m_chkGiantWarning);
}

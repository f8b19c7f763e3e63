/*
 * Edits a channel mix through three sliders that show one row of it at a time. The monochrome box
 * and the output list together select that row, and a slider change is stored in m_mix and then
 * previewed through the page. Because storing writes to the selected row, the sliders must be
 * refilled whenever the selection changes. Key presses are caught in two places: in a filter on
 * the sliders and edit fields, and in the dialog itself.
 */
#include "dialogs/effects/CDialogCannelMixer.h"

#include "dialogs/effects/CDialogColorEffect.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "ui/CQVXEdit.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

QString Text(int number) { return GetFoundationMessageText(number); }

} // namespace

CDialogCannelMixer::CDialogCannelMixer(CDialogColorEffect* page) : CQVXDialog(page), m_page(page)
{
    setWindowTitle(Text(kMsgMixerTitle));
    auto* outputLabel = new QLabel(Text(kMsgMixerOutputChannel), this);
    outputLabel->setGeometry(45, 11, 288, 13);
    m_comboOutput = new QComboBox(this);
    m_comboOutput->setGeometry(45, 33, 195, 24);
    connect(m_comboOutput, &QComboBox::currentIndexChanged, this, [this] { OnOutputChannelChanged(); });
    for (int i = 0; i < 3; ++i) {
        // Row tops 49, 78 and 108 are scaled by 3/2 in whole numbers and moved down by 4, which
        // puts the labels at 77, 121 and 166.
        const int y = 49 + 29 * i + (i == 2 ? 1 : 0);
        auto* label = new QLabel(Text(kMsgMixerR + i), this);
        label->setGeometry(22, y * 3 / 2 + 4, 12, 13);
        CQVXEffectValue* value = new CQVXEffectValue(this, CQVXEffectValue::EKind::Slider, -200, 200, 4);
        value->m_slider->setGeometry(39, (y - 8) * 3 / 2 + 4, 232, 38);
        value->m_edit->setGeometry(279, (y - 4) * 3 / 2 + 4, 48, 23);
        value->m_up->setGeometry(327, (y - 4) * 3 / 2 + 4, 15, 12);
        value->m_down->setGeometry(327, (y - 4) * 3 / 2 + 16, 15, 11);
        value->m_edit->installEventFilter(this);
        value->m_slider->installEventFilter(this);
        // The row has to be stored first, since the preview reads m_mix and not the sliders.
        value->onChanged = [this](int) {
            StoreRow();
            Preview();
        };
        m_inputs[i] = value;
    }
    m_checkMonochrome = new QCheckBox(Text(kMsgMixerMonochrome), this);
    m_checkMonochrome->setGeometry(45, 212, 288, 16);
    // Bound to clicked, which setChecked does not emit, so OnInitDialog can set the box without
    // starting a preview.
    connect(m_checkMonochrome, &QCheckBox::clicked, this, [this] { OnMonochromeCheck(); });
    m_btnOk = new QPushButton(Text(kMsgMixerOk), this);
    m_btnOk->setGeometry(88, 236, 75, 23);
    m_btnCancel = new QPushButton(Text(kMsgMixerCancel), this);
    m_btnCancel->setGeometry(198, 236, 75, 23);
    // Enter never presses a button here.
    for (QPushButton* button : {m_btnOk, m_btnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_btnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    setFixedSize(353, 270);
}

void CDialogCannelMixer::OnInitDialog()
{
    // Set here so that a caller may initialise the dialog itself before DoModal without having it
    // done twice. A later DoModal on the same object does not load m_mix into the controls again.
    m_initialised = true;
    m_checkMonochrome->setChecked(m_mix.monochrome != 0);
    ShowRow(m_mix.monochrome ? m_mix.gray : m_mix.red);
    FillChannelCombo(m_mix.monochrome);
}

int CDialogCannelMixer::DoModal()
{
    if (!m_initialised)
        OnInitDialog();
    // After IDCANCEL m_mix still holds the edited rows, so it may be read back only after IDOK.
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialogCannelMixer::FillChannelCombo(BOOL monochrome)
{
    // Clearing and refilling changes the current index, which would otherwise call
    // OnOutputChannelChanged while the list is half built.
    const QSignalBlocker blocker(m_comboOutput);
    m_comboOutput->clear();
    if (monochrome) {
        m_comboOutput->addItem(Text(kMsgMixerGrey));
    } else {
        for (int number : {kMsgMixerRed, kMsgMixerGreen, kMsgMixerBlue})
            m_comboOutput->addItem(Text(number));
    }
    m_comboOutput->setEnabled(!monochrome);
    // Selects red, or the single grey entry; callers show the matching row themselves because the
    // signal is blocked.
    m_comboOutput->setCurrentIndex(0);
}

void CDialogCannelMixer::ShowRow(const TQVXChannelMixRow& row)
{
    m_inputs[0]->SetValue(row.Red());
    m_inputs[1]->SetValue(row.Green());
    m_inputs[2]->SetValue(row.Blue());
}

// Returns a reference into m_mix, so an assignment to it changes the mix directly. The rows not
// selected keep their values, and switching the output or the monochrome box back brings them up
// again.
TQVXChannelMixRow& CDialogCannelMixer::EditedRow()
{
    if (m_checkMonochrome->isChecked())
        return m_mix.gray;
    switch (m_comboOutput->currentIndex()) {
    case 1:
        return m_mix.green;
    case 2:
        return m_mix.blue;
    // Covers index 0 and also -1, the index of an empty list.
    default:
        return m_mix.red;
    }
}

void CDialogCannelMixer::StoreRow()
{
    EditedRow() = TQVXChannelMixRow::FromPercentages(m_inputs[0]->m_slider->value(), m_inputs[1]->m_slider->value(),
                                                     m_inputs[2]->m_slider->value());
}

void CDialogCannelMixer::Preview()
{
    // The page's apply also ticks the panel's colour-tone row.
    if (m_page)
        m_page->ApplyColorTone(1, &m_mix);
}

void CDialogCannelMixer::OnMonochromeCheck()
{
    m_mix.monochrome = m_checkMonochrome->isChecked() ? 1 : 0;
    // The refilled list stands at its first entry, which is why the red row is shown next: someone
    // who was editing blue before ticking the box returns to red after clearing it.
    FillChannelCombo(m_mix.monochrome);
    ShowRow(m_mix.monochrome ? m_mix.gray : m_mix.red);
    Preview();
}

void CDialogCannelMixer::OnOutputChannelChanged()
{
    // With the box checked the list holds only grey, and the sliders already show that row.
    if (m_checkMonochrome->isChecked())
        return;
    ShowRow(EditedRow());
}

bool CDialogCannelMixer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (CQVXEffectValue* value : m_inputs) {
            // Returning true stops the event, so the arrow keys do not move a slider.
            if (value->OwnsSlider(watched)
                && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down))
                return true;
            if (value->OwnsEdit(watched) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // The typed number must be committed before StoreRow, which reads the slider
                // positions and not the edit text.
                value->CommitEditValue();
                StoreRow();
                Preview();
                return true;
            }
            // Swallowed here, so Esc in an edit field does not reach the dialog.
            if (value->OwnsEdit(watched) && key == Qt::Key_Escape)
                return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

void CDialogCannelMixer::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Accepted without calling the base class, because QDialog would reject the dialog on Esc.
    if (key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter that reaches the dialog stores and previews the current slider positions, provided
        // that a child has the focus; it is consumed in either case.
        if (focusWidget()) {
            StoreRow();
            Preview();
        }
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

/*
 * Lays out five equally wide buttons in a row, by a table that ties each command id to its caption
 * message and its place, and paints a black ground behind them. The constructor creates and binds
 * the buttons; Initialize later gives them captions, a common width and their enabled states, and
 * sizes the bar.
 */
#include "dialogs/project/CDialogPreviewTypeControl.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/project/CQVXIconStretchTextBtn.h"
#include "foundation/ProgramMessages.h"
#include "ui/UiResources.h"

#include <QPainter>

#include <algorithm>

namespace {

// The table index is also the index into m_buttons; only the slot decides where a button stands.
struct TTypeButton {
    int command;
    int message;
    int slot; // place from the left
};

// In member order: page list, finished image, actual size, close, overlap.
constexpr TTypeButton kButtons[5] = {
    {1089, kMsgPreviewPageList, 1}, {1090, kMsgPreviewFinishedImage, 0}, {1091, kMsgPreviewActualSize, 2},
    {1083, kMsgPreviewClose, 4},    {1364, kMsgPreviewOverlap, 3},
};

} // namespace

CDialogPreviewTypeControl::CDialogPreviewTypeControl(QWidget* parent) : CDialogPreviewBar(parent)
{
    m_groundLeft = LoadUiIcon(808, 5, 44);
    m_groundMiddle = LoadUiIcon(807, 5, 44);
    m_groundRight = LoadUiIcon(809, 5, 44);
    for (int i = 0; i < 5; ++i) {
        auto* button = new CQVXIconStretchTextBtn(this);
        button->SetGroundColor(0x040404);
        BindButton(button, kButtons[i].command);
        m_buttons[i] = button;
    }
    setFont(GetPreviewFont(9));
}

void CDialogPreviewTypeControl::Initialize()
{
    // Every caption is measured before any button is placed, because the widest one sets the width
    // of all.
    int widest = 0;
    for (int i = 0; i < 5; ++i) {
        m_buttons[i]->SetCaption(GetDialogMessage(kButtons[i].message));
        widest = std::max(widest, m_buttons[i]->GetTextWidth(m_buttons[i]->GetCaption()));
    }
    // With a widest caption of 130, the button in slot 2 starts at 10 + 2 * 140 = 290 and the bar
    // is 5 * 130 + 60 = 710 wide, which leaves 10 pixels at both ends.
    const int f = std::clamp(widest, 100, 200);
    m_buttonWidth = f;
    for (int i = 0; i < 5; ++i)
        m_buttons[i]->setGeometry(10 + kButtons[i].slot * (f + 10), 7, f, 30);
    SetBarSize(5 * f + 60, 44);
    GetButton(1089)->setEnabled(m_nPageListAllowed != 0);
    GetButton(1364)->setEnabled(m_nOverlapAllowed != 0 && m_nPageListAllowed != 0);
}

CQVXIconStretchTextBtn* CDialogPreviewTypeControl::GetButton(int commandId) const
{
    for (int i = 0; i < 5; ++i)
        if (kButtons[i].command == commandId)
            return m_buttons[i];
    return nullptr;
}

void CDialogPreviewTypeControl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const int w = width();
    if (!m_groundLeft.isNull())
        painter.drawPixmap(QRect(0, 0, 5, 44), m_groundLeft);
    // The middle piece is stretched between the two 5-pixel ends; a missing picture leaves the
    // black fill showing.
    if (!m_groundMiddle.isNull() && w > 10)
        painter.drawPixmap(QRect(5, 0, w - 10, 44), m_groundMiddle);
    if (!m_groundRight.isNull())
        painter.drawPixmap(QRect(w - 5, 0, 5, 44), m_groundRight);
}

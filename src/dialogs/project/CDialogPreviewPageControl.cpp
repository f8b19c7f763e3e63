/*
 * Builds the four image buttons and the caption label, paints the ground behind them and switches
 * the buttons by page state. The row order of kButtons ties the parts together: a row's number is
 * also the index into m_buttons and the column of the enabled table in SetPageState, so a
 * reordered row must be followed there. The constructor binds each button to its command;
 * afterwards the bar changes only through SetPageState.
 */
#include "dialogs/project/CDialogPreviewPageControl.h"

#include "ui/CQVXIconButton.h"
#include "ui/UiResources.h"

#include <QLabel>
#include <QPainter>

namespace {

struct TPageButton {
    int command;
    UINT normal, pushed, disabled, hover;
};

// In bar order: first, previous, next, last.
constexpr TPageButton kButtons[4] = {
    {1038, 803, 806, 804, 805},
    {1036, 791, 794, 792, 793},
    {1051, 795, 798, 796, 797},
    {1082, 799, 802, 800, 801},
};

} // namespace

CDialogPreviewPageControl::CDialogPreviewPageControl(QWidget* parent) : CDialogPreviewBar(parent)
{
    m_ground = LoadUiIcon(790, 170, 62);
    for (int i = 0; i < 4; ++i) {
        auto* button = new CQVXIconButton(this);
        button->m_nIconWidth = 30;
        button->m_nIconHeight = 30;
        button->m_hIconNormal = LoadUiIcon(kButtons[i].normal, 30, 30);
        button->m_hIconPressed = LoadUiIcon(kButtons[i].pushed, 30, 30);
        button->m_hIconDisabled = LoadUiIcon(kButtons[i].disabled, 30, 30);
        button->m_hIconHover = LoadUiIcon(kButtons[i].hover, 30, 30);
        button->m_crBackground = 0x040404;
        // The buttons start at 10, 50, 90 and 130. The last one ends at 160, which leaves the same
        // 10 pixels at the right of the 170 pixel bar as at the left.
        button->setGeometry(10 + 40 * i, 8, 30, 30);
        BindButton(button, kButtons[i].command);
        m_buttons[i] = button;
    }
    m_caption = new QLabel(this);
    m_caption->setGeometry(3, 46, 164, 15);
    m_caption->setAlignment(Qt::AlignCenter);
    QPalette palette = m_caption->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_caption->setPalette(palette);
    SetBarSize(170, 62);
    const QFont font = GetPreviewFont(9);
    setFont(font);
    m_caption->setFont(font);
}

void CDialogPreviewPageControl::SetPageState(int state, const QString& caption)
{
    // Rows are states, columns follow kButtons: state 0 turns off first and previous and leaves
    // next and last on.
    static constexpr bool kEnabled[4][4] = {
        {false, false, true, true},
        {true, true, true, true},
        {true, true, false, false},
        {false, false, false, false},
    };
    if (state >= 0 && state <= 3)
        for (int i = 0; i < 4; ++i)
            m_buttons[i]->setEnabled(kEnabled[state][i]);
    m_caption->setText(caption);
}

CQVXIconButton* CDialogPreviewPageControl::GetButton(int commandId) const
{
    for (int i = 0; i < 4; ++i)
        if (kButtons[i].command == commandId)
            return m_buttons[i];
    return nullptr;
}

QString CDialogPreviewPageControl::GetCaption() const
{
    return m_caption->text();
}

void CDialogPreviewPageControl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Filled first, so the bar stays black when the ground image is null.
    painter.fillRect(rect(), Qt::black);
    if (!m_ground.isNull())
        painter.drawPixmap(QRect(0, 0, 170, 62), m_ground);
}

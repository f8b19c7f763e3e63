/*
 * Lays out four columns, each with a picture, a text drawn over it and a button, and ends with the
 * number of the button pressed. The constructor loads the pictures and wires the buttons, the
 * first showing places and labels them, and paintEvent draws the rest. Arrays for pictures, texts
 * and buttons share the column index, so a change of column order must be made in all of them.
 */
#include "dialogs/CDialogGuide.h"

#include "dialogs/CQVXGuideTextBtn.h"
#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"
#include "ui/UiServices.h"

#include <QPainter>
#include <QShowEvent>

namespace {

// A picture of 180 and a gap of 10. The columns start at 10, 200, 390 and 580, and the last ends
// at 760, 10 short of the client width.
constexpr int COLUMN_STEP = 190;
constexpr int PICTURE_WIDTH = 180;
constexpr int PICTURE_HEIGHT = 340;
// The window of 788 x 435 pixels less its frame and caption.
constexpr int CLIENT_WIDTH = 770;
constexpr int CLIENT_HEIGHT = 394;
constexpr UINT PICTURES[4] = {857, 858, 869, 856};
// The middle piece of the four choice buttons and of the close button.
constexpr int CHOICE_MIDDLE_WIDTH = 152;
constexpr int CLOSE_MIDDLE_WIDTH = 72;

} // namespace

// Asks for the same picture numbers and sizes that the constructor loads, so the two must change
// together. Two middle widths are enough for five buttons, since the four choice buttons share
// one. Being static, it registers the resources itself, as no guide need exist yet.
void CDialogGuide::PrepareImages()
{
    RegisterDialogResources();
    std::vector<SUiPicture> pictures;
    for (const UINT picture : PICTURES)
        pictures.push_back({true, picture, PICTURE_WIDTH, PICTURE_HEIGHT});
    for (const int middle : {CHOICE_MIDDLE_WIDTH, CLOSE_MIDDLE_WIDTH})
        for (const SUiPicture& piece : CQVXGuideTextBtn::Pieces(middle))
            pictures.push_back(piece);
    PrepareUiPictures(pictures);
}

CDialogGuide::CDialogGuide(QWidget* parent) : CQVXDialog(parent), m_font(GetDialogFont())
{
    setModal(true);
    RegisterDialogResources();
    for (size_t i = 0; i < 4; ++i)
        m_pictures[i] = LoadUiBitmap(PICTURES[i], PICTURE_WIDTH, PICTURE_HEIGHT);

    const auto make = [this](int id) {
        auto* button = new CQVXGuideTextBtn(this);
        SetDlgCtrlID(button, id);
        return button;
    };
    m_btnNew = make(1038);
    m_btnOrganizer = make(1039);
    m_btnAutoLayout = make(1037);
    m_btnOpen = make(1036);
    m_btnClose = make(1051);
    // These numbers are the caller's choice values, not columns: the open button stands in the
    // fourth column but gives 1.
    connect(m_btnNew, &QAbstractButton::clicked, this, [this] { Choose(0); });
    connect(m_btnOpen, &QAbstractButton::clicked, this, [this] { Choose(1); });
    connect(m_btnOrganizer, &QAbstractButton::clicked, this, [this] { Choose(2); });
    connect(m_btnAutoLayout, &QAbstractButton::clicked, this, [this] { Choose(3); });
    connect(m_btnClose, &QAbstractButton::clicked, this, [this] { reject(); });
}

int CDialogGuide::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogGuide::setVisible(bool visible)
{
    if (visible && !m_bInitialised) {
        // Set before the call, so that a nested setVisible during initialisation cannot start it
        // again.
        m_bInitialised = true;
        OnInitDialog();
    }
    CQVXDialog::setVisible(visible);
}

bool CDialogGuide::OnInitDialog()
{
    setFixedSize(CLIENT_WIDTH, CLIENT_HEIGHT);
    CQVXGuideTextBtn* const options[4] = {m_btnNew, m_btnOrganizer, m_btnAutoLayout, m_btnOpen};
    const int texts[4] = {kMsgGuideGettingStarted, kMsgGuideOrganizerButton, kMsgGuideAutoLayoutButton,
                          kMsgGuideOpenBookButton};
    for (int i = 0; i < 4; ++i) {
        // Centres the button under its column: 9 pixels in from the picture's left edge, 162 wide,
        // 9 left over.
        options[i]->setGeometry(19 + i * COLUMN_STEP, 320, 162, 21);
        options[i]->LoadImages(CHOICE_MIDDLE_WIDTH);
        options[i]->setText(GetDialogMessage(texts[i]));
    }
    m_btnClose->setGeometry(CLIENT_WIDTH - 95, 363, 82, 21);
    m_btnClose->LoadImages(CLOSE_MIDDLE_WIDTH);
    m_btnClose->setText(GetDialogMessage(kMsgGuideClose));
    setWindowTitle(GetDialogMessage(kMsgProgramName));
    ApplyDialogFont(this, m_font);
    return true;
}

void CDialogGuide::showEvent(QShowEvent* event)
{
    CQVXDialog::showEvent(event);
    // The guide comes up at start-up, possibly behind other programs' windows.
    raise();
    activateWindow();
}

void CDialogGuide::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    for (int i = 0; i < 4; ++i) {
        // A picture that failed to load leaves its column with text and button only.
        if (!m_pictures[size_t(i)].isNull())
            painter.drawImage(QPoint(10 + i * COLUMN_STEP, 10), m_pictures[size_t(i)]);
    }
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::WindowText));
    // Columns 3 and 4 take the explanations in this order on purpose.
    const int explanations[4] = {kMsgGuideNewBookText, kMsgGuideOrganizerText, kMsgGuideAutoLayoutText,
                                 kMsgGuideOpenBookText};
    // The pictures reach down to 350 and the texts stand at 225 to 310, so the texts must be drawn
    // second or they would be covered. Text beyond the 85 pixels of height is clipped.
    for (int i = 0; i < 4; ++i) {
        const QRect area(19 + i * COLUMN_STEP, 225, 162, 85);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, GetDialogMessage(explanations[i]));
    }
}

void CDialogGuide::Choose(int choice)
{
    // Stored before accept(), which ends the modal loop, so the value is there when DoModal
    // returns.
    m_nChoice = choice;
    accept();
}

// The close button and Escape both end here, and -1 also wipes a choice left from an earlier run
// of the same object.
void CDialogGuide::reject()
{
    m_nChoice = -1;
    CQVXDialog::reject();
}

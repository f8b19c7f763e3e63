/*
 * Shows six read-only texts about the active book: its file, type, size, page count, finish and
 * colour space. Labels, fields, control ids, message numbers and values all share the index 0 to
 * 5, so a change of order has to be made in each of them. The constructor only creates the
 * controls; OnInitDialog fills them at the first showing, so m_pageCountOverride has to be set
 * before that.
 */
#include "dialogs/project/CDialogProperty.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/IProofBookFrame.h"
#include "definitions/DefinitionServices.h"
#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kLabelIds[6] = {1229, 1218, 1220, 1222, 1224, 1226};
constexpr int kFieldIds[6] = {1155, 1231, 1042, 1232, 1138, 1233};
constexpr int kLabelTexts[6] = {kMsgGuideFile,    kMsgNewBookBookType, kMsgNewBookSize,
                                kMsgNewBookPages, kMsgNewBookFinish,   kMsgNewBookColourSpace};

} // namespace

TProjectPropertyTexts ReadProjectValues(const CProject* book, bool autoLayoutWindow, const QString& pageCountOverride)
{
    TProjectPropertyTexts texts;
    if (!book)
        return texts;
    texts[0] = book->projectFilePath.isEmpty() ? GetDialogMessage(kMsgUntitled) : book->projectFilePath;
    texts[1] = ResolveDefinitionText(book->bookType.text);
    texts[2] = ResolveDefinitionText(book->size.text);
    // While the auto layout window exists, the override is shown as it is, even when empty, and
    // the book's own page count is ignored.
    texts[3] = autoLayoutWindow ? pageCountOverride : ResolveDefinitionText(book->pageCount.text);
    texts[4] = ResolveDefinitionText(book->finish.text);
    texts[5] = ResolveDefinitionText(book->colorSpace.text);
    return texts;
}

CDialogProperty::CDialogProperty(IProofBookFrame* frame, QWidget* parent)
    : CQVXDialog(parent), m_frame(frame), m_ok(new QPushButton(this))
{
    setModal(true);
    for (int i = 0; i < 6; ++i) {
        m_labels[size_t(i)] = new QLabel(this);
        m_fields[size_t(i)] = new QLineEdit(this);
        SetDlgCtrlID(m_labels[size_t(i)], kLabelIds[i]);
        SetDlgCtrlID(m_fields[size_t(i)], kFieldIds[i]);
        // Selectable and copyable, never changed.
        m_fields[size_t(i)]->setReadOnly(true);
    }
    SetDlgCtrlID(m_ok, IDOK);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(IDOK); });
}

int CDialogProperty::DoModal()
{
    const int result = exec();
    // Whatever else ends the dialog counts as a cancel.
    return result == IDOK ? IDOK : IDCANCEL;
}

void CDialogProperty::setVisible(bool visible)
{
    // Fills the dialog just before it first appears, whether through exec or show. Showing it
    // again keeps the texts read the first time.
    if (visible && !m_initialized)
        OnInitDialog();
    CQVXDialog::setVisible(visible);
}

bool CDialogProperty::OnInitDialog()
{
    m_initialized = true;
    setWindowTitle(GetDialogMessage(kMsgGuideBookInformation));
    for (int i = 0; i < 6; ++i)
        m_labels[size_t(i)]->setText(GetDialogMessage(kLabelTexts[i]));
    m_ok->setText(GetDialogMessage(kMsgNewBookOk));
    ApplyDialogFont(this, GetDialogFont());

    m_labels[0]->setGeometry(15, 10, 340, 13);
    m_fields[0]->setGeometry(15, 33, 340, 20);
    // Each pair sits 53 below the one before, with label tops from 63 to 275; the last field ends
    // at 318, above the button at 343.
    for (int k = 0; k < 5; ++k) {
        m_labels[size_t(k + 1)]->setGeometry(15, 63 + 53 * k, 340, 13);
        m_fields[size_t(k + 1)]->setGeometry(15, 86 + 53 * k, 340, 20);
    }
    m_ok->setGeometry(137, 343, 100, 23);

    CProject* book = m_frame ? m_frame->GetActiveProject() : nullptr;
    // Without a frame there is no book either, and no auto layout window is assumed.
    m_values = ReadProjectValues(book, m_frame && m_frame->HasAutoLayoutWindow(), m_pageCountOverride);
    for (int i = 0; i < 6; ++i)
        m_fields[size_t(i)]->setText(m_values[size_t(i)]);

    setFixedSize(375, 410);
    // Needs the fixed size set above, as rect() supplies half the dialog's extent: on a free area
    // of 1920 by 1080 at the origin, 959 - 187 and 539 - 204 put the corner at 772, 335.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return true;
}

/*
 * Lets the user pick a new type for a book through five dependent lists and builds a converted
 * book from the choice. CQVXConvertChoice holds the real state: a pick in a combo box goes to it,
 * and Mirror then copies all its lists back into the boxes. OnInitDialog loads the book index and
 * must succeed before the window is run; DoModal calls it if the caller has not. After IDOK the
 * caller fetches the result with TakeNewBook, which may be null.
 */
#include "dialogs/project/CDialogProjectConvert.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/IProofBookFrame.h"
#include "dialogs/project/CQVXConvertChoice.h"
#include "dialogs/project/CQVXProductPicture.h"
#include "dialogs/project/CQVXProductPreviewConvWnd.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/DefinitionServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "platform/Numbers.h"
#include "project/CProject.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The position in this array is the level number used with CQVXConvertChoice. The sixth label
// below belongs to the save format list, which is no level of the choice.
constexpr int kListIds[5] = {1098, 1100, 1102, 1104, 1106};
constexpr int kLabelIds[6] = {1099, 1101, 1103, 1105, 1107, 1109};
constexpr int kLabelTexts[6] = {kMsgConvertBookType, kMsgConvertSize,        kMsgConvertPages,
                                kMsgConvertFinish,   kMsgConvertColourSpace, kMsgOptionsStyleLabel};
// Save-format entries in list order and the file save style of each.
constexpr int kSaveFormatTexts[4] = {kMsgOptionsPicturesInsideBook, kMsgOptionsOnePageDataFile,
                                     kMsgOptionsPicturesLinkedWhereThey, kMsgOptionsPicturesCopiedFolderBeside};
// Paired by position with the texts above, so both arrays must change together.
constexpr int kSaveFormatStyles[4] = {QVXSAVESTYLE_INSIDE, QVXSAVESTYLE_PAGE_SET, QVXSAVESTYLE_LINKED,
                                      QVXSAVESTYLE_COPIED};
constexpr int kPictureId = 331;
constexpr UINT kIconError = 0x10;
constexpr UINT kIconQuestion = 0x20;

} // namespace

CDialogProjectConvert::CDialogProjectConvert(CProject* book, IProofBookFrame* frame, const QString& dataRoot,
                                             const QString& bookIndexPath, IUiServices* ui, QWidget* parent)
    : CQVXDialog(parent), m_book(book), m_frame(frame), m_ui(ui), m_dataRoot(dataRoot), m_bookIndexPath(bookIndexPath),
      m_index(std::make_unique<CQVXXmlBookIndex>())
{
    setModal(true);
    for (int i = 0; i < 6; ++i) {
        m_labels[size_t(i)] = new QLabel(this);
        SetDlgCtrlID(m_labels[size_t(i)], kLabelIds[i]);
    }
    for (int level = 0; level < 5; ++level) {
        m_lists[size_t(level)] = new QComboBox(this);
        SetDlgCtrlID(m_lists[size_t(level)], kListIds[level]);
        // activated is sent only for a pick by the user, not when the code sets the index, so
        // refilling the boxes does not come back here.
        connect(m_lists[size_t(level)], &QComboBox::activated, this, [this, level](int item) {
            if (level == CQVXConvertChoice::BookType)
                OnSelchangeBookType(item);
            else
                OnSelchangeLevel(level, item);
        });
    }
    m_saveFormat = new QComboBox(this);
    SetDlgCtrlID(m_saveFormat, 1108);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    SetDlgCtrlID(m_ok, IDOK);
    SetDlgCtrlID(m_cancel, IDCANCEL);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// The picture object works on a child window that Qt deletes after this body, so it is stopped
// while that window still exists.
CDialogProjectConvert::~CDialogProjectConvert()
{
    if (m_picture)
        m_picture->StopProductPicture();
}

bool CDialogProjectConvert::OnInitDialog()
{
    // Set at the start, so DoModal does not run a failed or finished set-up again and add the save
    // formats twice.
    m_initialized = true;
    if (!m_book && m_frame)
        m_book = m_frame->GetActiveProject();
    if (!m_book) {
        // With m_ended set, DoModal returns 0 without showing the window, so a caller can tell a
        // failed set-up from IDCANCEL.
        m_ended = true;
        return false;
    }

    resize(667, 438);
    for (int row = 0; row < 6; ++row) {
        // Rows are 56 pixels apart: row 2 has its label at 136 and its list at 154. Row 5 is the
        // save format.
        m_labels[size_t(row)]->setGeometry(27, 56 * row + 24, 260, 13);
        QComboBox* list = row < 5 ? m_lists[size_t(row)] : m_saveFormat;
        list->setGeometry(27, 56 * row + 42, 285, 20);
    }
    setWindowTitle(GetDialogMessage(kMsgConvertTitle));
    for (int row = 0; row < 6; ++row)
        m_labels[size_t(row)]->setText(GetDialogMessage(kLabelTexts[row]));
    m_ok->setText(GetDialogMessage(kMsgConvertConvert));
    m_cancel->setText(GetDialogMessage(kMsgConvertCancel));
    // Taken after the texts are set, as the size hint depends on them. Both buttons use the size
    // of OK and leave 30 pixels around the middle, 333: at a width of 80, OK spans 238 to 318 and
    // Cancel starts at 348.
    const QSize button = m_ok->sizeHint();
    m_ok->setGeometry(667 / 2 - 15 - button.width(), 365, button.width(), button.height());
    m_cancel->setGeometry(667 / 2 + 15, 365, button.width(), button.height());
    for (int number : kSaveFormatTexts)
        m_saveFormat->addItem(GetDialogMessage(number));
    // A save style that is not among the four shows the first entry. The list is for information
    // only: it is disabled, and OnOK passes the book's own style on.
    int entry = 0;
    for (int i = 0; i < 4; ++i) {
        if (kSaveFormatStyles[i] == m_book->saveStyle)
            entry = i;
    }
    m_saveFormat->setCurrentIndex(entry);
    m_saveFormat->setEnabled(false);
    for (QComboBox* list : m_lists)
        list->setEnabled(false);
    ApplyDialogFont(this, GetDialogFont());

    // A path that leaves the data root is refused as a missing file is.
    if (!m_index->JoinDefinitionPath(m_dataRoot, m_bookIndexPath, &m_indexFile) || !m_index->Verify(m_indexFile)) {
        // Only gives the message a file to name when the join left none; the dialog ends right
        // after, so this path is not opened.
        if (m_indexFile.isEmpty())
            m_indexFile = m_dataRoot + u'/' + m_bookIndexPath;
        ShowFailure(kMsgConvertCatalogueCannotUsed, MB_OK);
        m_ended = true;
        return false;
    }
    if (m_index->Load(m_indexFile) != 0) {
        ShowFailure(kMsgConvertCatalogueCannotRead, MB_OK);
        m_ended = true;
        return false;
    }

    m_choice = std::make_unique<CQVXConvertChoice>(*m_index, *m_book, GetDialogMessage(kMsgConvertChoose));
    if (!m_choice->BuildTargets()) {
        // Unlike the failures above, this one still opens the window, with empty lists and
        // m_choice null. Every handler that uses the choice therefore tests it first.
        ShowFailure(kMsgConvertBookNoConversion, kIconError);
        // The lists stay empty: OK can only answer that no book type is chosen.
        m_choice.reset();
        Mirror();
        return true;
    }
    m_pictureWnd = new CQVXProductPreviewConvWnd(this);
    SetDlgCtrlID(m_pictureWnd, kPictureId);
    m_pictureWnd->setGeometry(334, 42, 300, 300);
    m_pictureWnd->show();
    m_picture = std::make_unique<CQVXProductPicture>(m_pictureWnd);
    // Has to be in place before Preselect, so that a picture asked for during the preselection can
    // be shown. The old picture is stopped before the next starts, and the code "default" stands
    // for no chosen book type.
    m_choice->onPicture = [this](const QString& code) {
        m_picture->StopProductPicture();
        m_picture->SetBookTypeChosen(code != QStringLiteral("default"));
        m_picture->StartProductPicture(code);
    };
    m_choice->Preselect();
    Mirror();
    return true;
}

// The text's placeholders receive the file and the index's error text, so m_indexFile must be
// filled before the call.
void CDialogProjectConvert::ShowFailure(int number, unsigned type)
{
    if (!m_ui)
        return;
    m_ui->ShowMessageText(FormatText(GetDialogMessage(number), {m_indexFile, m_index->GetErrorText()}), type);
}

// The lists of the choice into the combo boxes.
void CDialogProjectConvert::Mirror()
{
    // While this is set, the two selection handlers return at once, so a half-filled box cannot
    // change the choice it is being filled from.
    m_mirroring = true;
    for (int level = 0; level < 5; ++level) {
        QComboBox* combo = m_lists[size_t(level)];
        if (!m_choice) {
            combo->clear();
            combo->setEnabled(false);
            continue;
        }
        const TConvertChoiceList& list = m_choice->GetList(level);
        combo->clear();
        combo->addItems(list.items);
        combo->setCurrentIndex(list.current);
        // The colour space is shown but stays locked even where the choice enables it; OnOK has
        // the choice settle it.
        combo->setEnabled(list.enabled && level != CQVXConvertChoice::ColorSpace);
    }
    m_mirroring = false;
}

// Returns 0 when the set-up failed, otherwise IDOK or IDCANCEL; any other dialog result counts as
// IDCANCEL.
int CDialogProjectConvert::DoModal()
{
    if (!m_initialized)
        OnInitDialog();
    if (m_ended)
        return 0;
    const int result = exec();
    return result == IDOK ? IDOK : IDCANCEL;
}

void CDialogProjectConvert::OnSelchangeBookType(int item)
{
    if (!m_choice || m_mirroring)
        return;
    // One pick can change the contents of other lists, so all five are copied back and not just
    // the one touched.
    m_choice->SelectBookType(item);
    Mirror();
}

void CDialogProjectConvert::OnSelchangeLevel(int level, int item)
{
    if (!m_choice || m_mirroring)
        return;
    m_choice->SelectLevel(level, item);
    Mirror();
}

// Goes from checks to result: the colour space and page count are taken, an open level is
// reported, the user confirms, and only then is the new book built. Each early return leaves the
// window open with the choice intact.
void CDialogProjectConvert::OnOK()
{
    if (!m_choice) {
        // Nothing was offered: as an unchosen book type.
        if (m_ui)
            m_ui->ShowMessage(kMsgConvertChooseBookType, MB_OK);
        return;
    }
    m_choice->TakeColorSpaceSelection();
    const QString pageText = m_lists[CQVXConvertChoice::Page]->currentText();
    // An empty page box keeps the earlier m_pageCount instead of turning it into 0.
    if (!pageText.isEmpty())
        m_pageCount = Wtoi(pageText);
    IUiServices* services = m_ui;
    // The result is the number of the message to show for a level still unchosen, or 0 when none
    // is open.
    if (const int open = m_choice->FirstOpenLevelMessage()) {
        if (services)
            services->ShowMessage(open, MB_OK);
        return;
    }
    // Without services nobody can confirm, which counts as No.
    if (!services || services->ShowMessage(kMsgConvertConvertBookNow, MB_YESNO | kIconQuestion) != IDYES)
        return;
    m_newBook = m_choice->BuildNewBook(m_dataRoot, m_book->saveStyle);
    // The window closes with IDOK even when no book could be built. The flag is then 0 and
    // TakeNewBook returns null, so IDOK alone does not promise a book.
    m_resultFlag = m_newBook ? 1 : 0;
    if (m_picture)
        m_picture->StopProductPicture();
    done(IDOK);
}

// A book whose type is to be converted can still be left as it is: the
// window never holds the user, whatever the book index marks.
void CDialogProjectConvert::OnCancel()
{
    if (m_picture)
        m_picture->StopProductPicture();
    done(IDCANCEL);
}

void CDialogProjectConvert::reject()
{
    // Escape and the close box.
    OnCancel();
}

// Hands the ownership over once: the flag stays 1, but a second call finds the pointer moved out
// and returns null.
std::unique_ptr<CProject> CDialogProjectConvert::TakeNewBook()
{
    if (m_resultFlag != 1)
        return nullptr;
    return std::move(m_newBook);
}

// Looks up the chosen value in the index for its display text; the first match counts. Empty when
// there is no choice or no entry with that value.
QString CDialogProjectConvert::GetBookTypeDisplayName() const
{
    if (!m_choice)
        return QString();
    const QString& value = m_choice->GetChosen(CQVXConvertChoice::BookType);
    for (const TQVXXMLValue& entry : m_index->GetBookTypes()) {
        if (entry.value == value)
            return ResolveDefinitionText(entry.text);
    }
    return QString();
}

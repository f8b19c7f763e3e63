#include "dialogs/project/CDialogProjectCreater.h"

#include "dialogs/project/CQVXAtuoProductPreviewWnd.h"
#include "dialogs/project/CQVXProductCascade.h"
#include "dialogs/project/CQVXProductPicture.h"
#include "dialogs/project/CQVXProductPreviewWnd.h"
#include "dialogs/project/ProductPageServices.h"

#include "dialogs/DialogSupport.h"

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "project/CProject.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Save-format entries in list order and the file save style of each.
constexpr int kSaveFormatTexts[4] = {kMsgOptionsPicturesInsideBook, kMsgOptionsOnePageDataFile,
                                     kMsgOptionsPicturesLinkedWhereThey, kMsgOptionsPicturesCopiedFolderBeside};
constexpr int kSaveFormatStyles[4] = {QVXSAVESTYLE_INSIDE, QVXSAVESTYLE_PAGE_SET, QVXSAVESTYLE_LINKED,
                                      QVXSAVESTYLE_COPIED};

} // namespace

CDialogProjectCreater::CDialogProjectCreater(const QString& dataRoot, const QString& bookIndexPath, QWidget* parent)
    : CDialogProjectCreater(dataRoot, bookIndexPath, false, parent)
{
}

CDialogProjectCreater::CDialogProjectCreater(const QString& dataRoot, const QString& bookIndexPath,
                                             bool autoPageCount, QWidget* parent)
    : QWidget(parent), m_dataRoot(dataRoot), m_bookIndexPath(bookIndexPath), m_autoPageCount(autoPageCount)
{
    // With autoPageCount the Page slot stays null, so code that walks m_lists has to skip null
    // entries, and GetList can return null for that level.
    for (int level = 0; level < 5; ++level) {
        if (level == CQVXProductCascade::Page && autoPageCount)
            continue;
        m_lists[level] = new QComboBox(this);
    }
    m_saveFormat = new QComboBox(this);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    if (autoPageCount)
        m_pictureWnd = new CQVXAtuoProductPreviewWnd(this);
    else
        m_pictureWnd = new CQVXProductPreviewWnd(this);
    m_picture = std::make_unique<CQVXProductPicture>(m_pictureWnd);
    // The cascade keeps working with a raw pointer to the picture, so the picture is made first.
    // Being declared after m_picture, m_cascade is also destroyed before it.
    m_cascade = std::make_unique<CQVXProductCascade>(m_lists[0], m_lists[1], m_lists[2], m_lists[3], m_lists[4],
                                                     m_picture.get());
    m_cascade->SetEndCallback([this] { EndPage(); });

    const auto connectList = [this](int level, void (CQVXProductCascade::*handler)()) {
        if (!m_lists[level])
            return;
        // activated fires for choices made by the user, not for index changes made in code, so
        // refilling the dependent lists does not re-enter these handlers.
        connect(m_lists[level], &QComboBox::activated, this, [this, handler] {
            (m_cascade.get()->*handler)();
            // Runs after the handler because a change at any level can alter the colour space
            // position or end the page.
            UpdateSaveFormat();
        });
    };
    connectList(CQVXProductCascade::BookType, &CQVXProductCascade::OnSelchangeBookType);
    connectList(CQVXProductCascade::Size, &CQVXProductCascade::OnSelchangeSize);
    connectList(CQVXProductCascade::Page, &CQVXProductCascade::OnSelchangePage);
    connectList(CQVXProductCascade::Finish, &CQVXProductCascade::OnSelchangeFinish);
    connectList(CQVXProductCascade::ColorSpace, &CQVXProductCascade::OnSelchangeColorSpace);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnClickedOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnClickedCancel(); });
    LayoutControls();
}

CDialogProjectCreater::~CDialogProjectCreater()
{
    // The child widgets are deleted later, by the QWidget base destructor, so the picture job
    // stops while its window still exists.
    m_picture->StopProductPicture();
}

QComboBox* CDialogProjectCreater::GetList(int level) const
{
    return level >= 0 && level < 5 ? m_lists[level] : nullptr;
}

void CDialogProjectCreater::LayoutControls()
{
    resize(667, 438);
    static constexpr int kLabels[6] = {kMsgNewBookBookType, kMsgNewBookSize,        kMsgNewBookPages,
                                       kMsgNewBookFinish,   kMsgNewBookColourSpace, kMsgOptionsStyleLabel};
    QComboBox* rows[6] = {m_lists[0], m_lists[1], m_lists[2], m_lists[3], m_lists[4], m_saveFormat};
    int row = 0;
    for (int i = 0; i < 6; ++i) {
        if (!rows[i])
            continue;
        // The automatic layout's five rows start one row lower.
        const int y = m_autoPageCount ? 48 + 56 * row : 20 + 56 * row;
        auto* label = new QLabel(GetDialogMessage(kLabels[i]), this);
        label->setGeometry(27, y, 260, 13);
        // The list above which the label stands is what it names.
        label->setBuddy(rows[i]);
        rows[i]->setGeometry(27, y + 18, 285, 20);
        ++row;
    }
    m_ok->setText(GetDialogMessage(kMsgNewBookOk));
    m_cancel->setText(GetDialogMessage(kMsgNewBookCancel));
    const QSize buttonSize = m_ok->sizeHint();
    m_ok->setGeometry(667 / 2 - buttonSize.width() - 15, 356, buttonSize.width(), buttonSize.height());
    m_cancel->setGeometry(667 / 2 + 15, 356, buttonSize.width(), buttonSize.height());
    m_pictureWnd->setGeometry(334, 42, 300, 300);

    for (int number : kSaveFormatTexts)
        m_saveFormat->addItem(GetDialogMessage(number));
    IProductPageServices* services = GetProductPageServices();
    const int style = services ? services->GetFileSaveStyle() : 1;
    int entry = 0;
    for (int i = 0; i < 4; ++i) {
        if (kSaveFormatStyles[i] == style)
            entry = i;
    }
    m_saveFormat->setCurrentIndex(entry);
    m_saveFormat->setEnabled(false);
    ApplyDialogFont(this, GetDialogFont());
}

bool CDialogProjectCreater::OnInitDialog()
{
    if (!m_cascade->OpenIndex(m_dataRoot, m_bookIndexPath))
        return false;
    m_cascade->FillColorSpaceList();
    UpdateSaveFormat();
    // Asked again because the page can have ended after the index was opened; EndPage has then
    // disabled OK.
    return !m_cascade->IsEnded();
}

void CDialogProjectCreater::EndPage()
{
    m_ok->setEnabled(false);
    m_saveFormat->setEnabled(false);
}

void CDialogProjectCreater::UpdateSaveFormat()
{
    // Colour space positions count from 1, so 0 or less means that nothing is chosen yet.
    m_saveFormat->setEnabled(!m_cascade->IsEnded() && m_cascade->GetColorSpacePosition() > 0);
}

bool CDialogProjectCreater::ApplyFavorite(const _tagFavorite& favorite)
{
    // The save-format list is updated whether or not the favourite could be applied, since the
    // lists may have changed either way.
    const bool applied = m_cascade->ApplyFavorite(favorite);
    UpdateSaveFormat();
    return applied;
}

bool CDialogProjectCreater::ApplySelvaroProduct(const TQVXSelvaroProduct& product)
{
    const bool applied = m_cascade->ApplySelvaroProduct(product);
    UpdateSaveFormat();
    return applied;
}

bool CDialogProjectCreater::CreateProjectFromSelection()
{
    if (m_cascade->IsEnded())
        return false;
    m_project.reset();
    m_createdProjectOk = false;
    static constexpr int kMissing[5] = {kMsgNewBookChooseBookType, kMsgNewBookChooseSize, kMsgNewBookChoosePageCount,
                                        kMsgNewBookChooseFinish, kMsgNewBookChooseColourSpace};
    for (int level = 0; level < 5; ++level) {
        if (m_cascade->chosen[level] == 0) {
            ShowDialogMessageBox(kMissing[level]);
            return false;
        }
    }
    CQVXXmlBookIndex& index = m_cascade->GetIndex();
    const int bookTypeIndex = m_cascade->GetSelectedBookTypeIndex();
    const int sizeIndex = m_cascade->GetSelectedSizeIndex();
    const int colorPosition = m_cascade->GetColorSpacePosition();
    if (bookTypeIndex < 0 || sizeIndex < 0 || colorPosition <= 0 ||
        colorPosition > int(index.GetColorSpaces().size()))
        return false;
    const TQVXXMLValue bookType = index.GetBookTypes()[size_t(bookTypeIndex)];
    const TQVXXMLValue size = index.GetSizes()[size_t(sizeIndex)];
    const TQVXXMLValue page = m_cascade->GetPageValue();
    const TQVXXMLValue finish = m_cascade->GetFinishValue();
    const TQVXColorSpace colorSpace = index.GetColorSpaces()[size_t(colorPosition - 1)];
    if (!index.LoadSpecFiles(bookType.value, size.value, page.value, finish.value, colorSpace.value)) {
        ShowDialogMessageBox(kMsgNewBookCatalogueCannotRead, {m_cascade->GetBookIndexFilePath(), index.GetErrorText()});
        return false;
    }
    const TQVXBookSpecFiles files = index.GetSpecFiles();
    if (IProductPageServices* services = GetProductPageServices()) {
        services->SetDefaultColorSpace(colorPosition);
        const int entry = m_saveFormat->currentIndex();
        services->SetFileSaveStyle(entry >= 0 && entry < 4 ? kSaveFormatStyles[entry] : 0);
    }
    m_project = std::make_unique<CProject>();
    if (!m_project->CreateProject(m_dataRoot, files.spec, files.orderForm, files.ui, files.xmlFormat, bookType, size,
                                  page, finish, colorSpace)) {
        ShowDialogMessageBox(kMsgNewBookBookCannotMade, {m_project->lastErrorText});
        return false;
    }
    m_createdProjectOk = true;
    return true;
}

void CDialogProjectCreater::OnClickedOK()
{
    // A failed creation leaves the page as it is for another try; onOK is called only with a
    // finished book in place.
    if (!CreateProjectFromSelection())
        return;
    m_picture->StopProductPicture();
    if (onOK)
        onOK();
}

bool CDialogProjectCreater::IsEnded() const { return m_cascade->IsEnded(); }

void CDialogProjectCreater::DiscardProject()
{
    // Works with or without a created book, so calling it twice in a row does no harm.
    m_project.reset();
    m_createdProjectOk = false;
    m_picture->StopProductPicture();
}

void CDialogProjectCreater::OnClickedCancel()
{
    DiscardProject();
    if (onCancel)
        onCancel();
}

std::unique_ptr<CProject> CDialogProjectCreater::TakeProject()
{
    if (!m_createdProjectOk)
        return nullptr;
    // Clearing the flag before the move makes a second call return null; the caller now owns the
    // book.
    m_createdProjectOk = false;
    return std::move(m_project);
}

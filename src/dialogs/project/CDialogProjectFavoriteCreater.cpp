#include "dialogs/project/CDialogProjectFavoriteCreater.h"

#include "dialogs/project/CQVXFavoriteProductPreviewWnd.h"
#include "dialogs/project/CQVXProductCascade.h"
#include "dialogs/project/CQVXProductPicture.h"

#include "dialogs/DialogSupport.h"
#include "foundation/ProgramMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDialogProjectFavoriteCreater::CDialogProjectFavoriteCreater(const QString& dataRoot, const QString& bookIndexPath,
                                                             QWidget* parent)
    : QWidget(parent), m_dataRoot(dataRoot), m_bookIndexPath(bookIndexPath)
{
    resize(667, 438);
    auto* explanation = new QLabel(GetDialogMessage(kMsgNewBookChooseProductBook), this);
    explanation->setGeometry(27, 20, 260, 13);
    m_name = new QLineEdit(this);
    static constexpr int kLabels[5] = {kMsgNewBookName, kMsgNewBookBookType, kMsgNewBookSize, kMsgNewBookPages,
                                       kMsgNewBookFinish};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(GetDialogMessage(kLabels[i]), this);
        label->setGeometry(27, 48 + 56 * i, 260, 13);
        QWidget* field = m_name;
        if (i > 0)
            field = m_lists[i - 1] = new QComboBox(this);
        field->setGeometry(27, 66 + 56 * i, 285, 20);
        label->setBuddy(field);
    }
    m_ok = new QPushButton(GetDialogMessage(kMsgNewBookOk), this);
    m_cancel = new QPushButton(GetDialogMessage(kMsgNewBookCancel), this);
    const QSize buttonSize = m_ok->sizeHint();
    m_ok->setGeometry(667 / 2 - 15 - buttonSize.width(), 356, buttonSize.width(), buttonSize.height());
    m_cancel->setGeometry(667 / 2 + 15, 356, buttonSize.width(), buttonSize.height());
    m_pictureWnd = new CQVXFavoriteProductPreviewWnd(this);
    m_pictureWnd->setGeometry(334, 42, 300, 300);
    m_picture = std::make_unique<CQVXProductPicture>(m_pictureWnd);
    m_cascade = std::make_unique<CQVXProductCascade>(m_lists[0], m_lists[1], m_lists[2], m_lists[3], nullptr,
                                                     m_picture.get());
    m_cascade->SetEndCallback([this] { m_ok->setEnabled(false); });
    const auto connectList = [this](int level, void (CQVXProductCascade::*handler)()) {
        connect(m_lists[level], &QComboBox::activated, this, [this, handler] { (m_cascade.get()->*handler)(); });
    };
    connectList(CQVXProductCascade::BookType, &CQVXProductCascade::OnSelchangeBookType);
    connectList(CQVXProductCascade::Size, &CQVXProductCascade::OnSelchangeSize);
    connectList(CQVXProductCascade::Page, &CQVXProductCascade::OnSelchangePage);
    connectList(CQVXProductCascade::Finish, &CQVXProductCascade::OnSelchangeFinish);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnClickedOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnClickedCancel(); });
    ApplyDialogFont(this, GetDialogFont());
}

// Stops the job before the base destructor deletes the picture window.
CDialogProjectFavoriteCreater::~CDialogProjectFavoriteCreater() { m_picture->StopProductPicture(); }

QComboBox* CDialogProjectFavoriteCreater::GetList(int level) const
{
    // Only four levels exist here, so the colour space level gives null.
    return level >= 0 && level < 4 ? m_lists[level] : nullptr;
}

bool CDialogProjectFavoriteCreater::OnInitDialog()
{
    if (!m_cascade->OpenIndex(m_dataRoot, m_bookIndexPath))
        return false;
    // The index can open and the cascade still have ended, so both are checked before reporting
    // success.
    return !m_cascade->IsEnded();
}

void CDialogProjectFavoriteCreater::ResetForNew()
{
    m_name->clear();
    // m_result is left alone; it keeps the last favourite until OK replaces it.
    m_cascade->Reset();
}

void CDialogProjectFavoriteCreater::LoadFavorite(const _tagFavorite& favorite)
{
    m_result = favorite;
    m_name->setText(favorite.Name);
    if (!m_cascade->ApplyFavorite(favorite) && !m_cascade->IsEnded())
        ShowDialogMessageBox(kMsgNewBookCatalogueNoLongerOffers);
}

void CDialogProjectFavoriteCreater::OnClickedOK()
{
    if (m_cascade->IsEnded())
        return;
    const QString name = m_name->text();
    if (name.isEmpty()) {
        ShowDialogMessageBox(kMsgNewBookEnterName);
        return;
    }
    const int bookType = m_cascade->GetSelectedBookTypeIndex();
    if (bookType < 0) {
        ShowDialogMessageBox(kMsgNewBookChooseBookType);
        return;
    }
    CQVXXmlBookIndex& index = m_cascade->GetIndex();
    _tagFavorite result;
    result.Name = name;
    result.BookType = index.GetBookTypes()[size_t(bookType)].value;
    result.DispBookType = index.GetBookTypes()[size_t(bookType)].text;
    const int size = m_cascade->GetSelectedSizeIndex();
    if (size >= 0) {
        result.PageSize = index.GetSizes()[size_t(size)].value;
        result.DispPageSize = index.GetSizes()[size_t(size)].text;
    }
    const TQVXXMLValue page = m_cascade->GetPageValue();
    result.PageNum = page.value;
    result.DispPageNum = page.text;
    const TQVXXMLValue finish = m_cascade->GetFinishValue();
    result.Finish = finish.value;
    result.DispFinish = finish.text;
    m_result = result;
    m_picture->StopProductPicture();
    if (onOK)
        onOK();
}

void CDialogProjectFavoriteCreater::OnClickedCancel()
{
    // m_result is not changed; only the picture job is stopped before the owner switches back to
    // the list.
    m_picture->StopProductPicture();
    if (onCancel)
        onCancel();
}

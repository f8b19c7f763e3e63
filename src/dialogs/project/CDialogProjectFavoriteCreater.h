#pragma once
// The favourite editor: a registered name and a product (book type, size,
// page count, finish) chosen in the product lists of the book definition
// page, with its own product picture. OK fills the result favourite and
// reports through onOK; Cancel through onCancel.

#include "dialogs/project/TQVXFavorite.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CKD_ImageWndOrg;
class CQVXProductCascade;
class CQVXProductPicture;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDialogProjectFavoriteCreater : public QWidget {
public:
    CDialogProjectFavoriteCreater(const QString& dataRoot, const QString& bookIndexPath, QWidget* parent = nullptr);
    ~CDialogProjectFavoriteCreater() override;

    bool OnInitDialog();
    // Shows a favourite for changing; message kMsgNewBookCatalogueNoLongerOffers when its book type is gone.
    void LoadFavorite(const _tagFavorite& favorite);
    // Empty name, every list on its prompt, nothing chosen or remembered.
    void ResetForNew();
    void OnClickedOK();
    void OnClickedCancel();

    const _tagFavorite& GetResultFavorite() const { return m_result; }

    std::function<void()> onOK;
    std::function<void()> onCancel;

    QLineEdit* GetNameEdit() const { return m_name; }
    QComboBox* GetList(int level) const;
    CQVXProductCascade& GetCascade() const { return *m_cascade; }
    CQVXProductPicture& GetPicture() const { return *m_picture; }

private:
    QString m_dataRoot;
    QString m_bookIndexPath;
    QLineEdit* m_name = nullptr;
    QComboBox* m_lists[4] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    CKD_ImageWndOrg* m_pictureWnd = nullptr;
    std::unique_ptr<CQVXProductPicture> m_picture;
    std::unique_ptr<CQVXProductCascade> m_cascade;
    _tagFavorite m_result;
};

#pragma once
// The book definition page of the new-project dialog: six dependent lists
// (book type, size, page count, finish, colour space, save format), the
// product picture, and OK, which creates the new book from the choice. The
// created project stays with the page until the caller takes it after IDOK.
//
// The page reports to its owner through two callbacks (OK after the project
// was created, Cancel); it is inert once a failed catalogue read ended it.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CProject;
class CQVXProductCascade;
class CQVXProductPicture;
class CKD_ImageWndOrg;
class QComboBox;
class QLabel;
class QPushButton;
struct TQVXSelvaroProduct;
struct _tagFavorite;

class CDialogProjectCreater : public QWidget {
public:
    CDialogProjectCreater(const QString& dataRoot, const QString& bookIndexPath, QWidget* parent = nullptr);
    ~CDialogProjectCreater() override;

    // Reads the catalogue and fills the lists; false when the page ended.
    bool OnInitDialog();

    bool ApplyFavorite(const _tagFavorite& favorite);
    bool ApplySelvaroProduct(const TQVXSelvaroProduct& product);

    bool CreateProjectFromSelection();
    void OnClickedOK();
    void OnClickedCancel();
    // Deletes a created project and stops the picture job (the dialog ends).
    void DiscardProject();
    bool IsEnded() const;

    bool HasCreatedProject() const { return m_createdProjectOk; }
    std::unique_ptr<CProject> TakeProject();

    std::function<void()> onOK;
    std::function<void()> onCancel;

    // Controls, for the owning dialog and tests.
    QComboBox* GetList(int level) const;
    QComboBox* GetSaveFormatList() const { return m_saveFormat; }
    QPushButton* GetOKButton() const { return m_ok; }
    CQVXProductCascade& GetCascade() const { return *m_cascade; }
    CQVXProductPicture& GetPicture() const { return *m_picture; }
    CKD_ImageWndOrg* GetPictureWindow() const { return m_pictureWnd; }

protected:
    // With autoPageCount the page has no page-count list: the book takes the
    // last page count the catalogue lists (the automatic layout's page).
    CDialogProjectCreater(const QString& dataRoot, const QString& bookIndexPath, bool autoPageCount,
                          QWidget* parent);

private:
    void LayoutControls();
    void UpdateSaveFormat();
    void EndPage();

    QString m_dataRoot;
    QString m_bookIndexPath;
    bool m_autoPageCount;
    QComboBox* m_lists[5] = {};
    QComboBox* m_saveFormat = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    CKD_ImageWndOrg* m_pictureWnd = nullptr;
    std::unique_ptr<CQVXProductPicture> m_picture;
    std::unique_ptr<CQVXProductCascade> m_cascade;
    std::unique_ptr<CProject> m_project;
    bool m_createdProjectOk = false;
};

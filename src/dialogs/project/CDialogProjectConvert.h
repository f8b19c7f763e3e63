#pragma once
// The book-type conversion's product choice: five lists offering only what
// the conversion rules of the book's own book definition allow (the book's
// current product preselected), the product picture of the chosen book type,
// a confirming question, and then a new, empty book of the chosen product
// with the old book's save style. The open book is not touched; the caller
// moves the pages and swaps the books.
//
// DoModal: IDOK once the user confirmed (the result flag tells whether the
// new book was made), IDCANCEL when cancelled, 0 when the book index cannot
// be checked or read, or when there is no book to convert. No picture job
// outlives the dialog.

#include "ui/CQVXDialog.h"

#include <QString>

#include <array>
#include <memory>

class CProject;
class CQVXConvertChoice;
class CQVXProductPicture;
class CQVXProductPreviewConvWnd;
class CQVXXmlBookIndex;
class IProofBookFrame;
class QComboBox;
class QLabel;
class QPushButton;
class IUiServices;

class CDialogProjectConvert : public CQVXDialog {
public:
    static constexpr int IDD = 419;

    // `book` null: the active book of `frame` (the automatic layout's while
    // that window exists) is taken when the dialog opens. The book index is
    // `bookIndexPath` below `dataRoot`.
    CDialogProjectConvert(CProject* book, IProofBookFrame* frame, const QString& dataRoot,
                          const QString& bookIndexPath, IUiServices* ui, QWidget* parent = nullptr);
    ~CDialogProjectConvert() override;

    // Opens the dialog; false when it already ended (DoModal then gives 0).
    bool OnInitDialog();
    int DoModal();

    void OnSelchangeBookType(int item);
    void OnSelchangeLevel(int level, int item);
    void OnOK();
    void OnCancel();
    void reject() override;

    // After IDOK: 1 when the new book was made.
    int GetResultFlag() const { return m_resultFlag; }
    std::unique_ptr<CProject> TakeNewBook();
    int GetChosenPageCount() const { return m_pageCount; }
    // The chosen book type's display text from the book index by exact
    // value; empty when the index does not list it.
    QString GetBookTypeDisplayName() const;

    QComboBox* GetList(int level) const { return m_lists[size_t(level)]; }
    QComboBox* GetSaveFormatList() const { return m_saveFormat; }
    QPushButton* GetOKButton() const { return m_ok; }
    QPushButton* GetCancelButton() const { return m_cancel; }
    CQVXProductPreviewConvWnd* GetPictureWindow() const { return m_pictureWnd; }
    CQVXProductPicture* GetPicture() const { return m_picture.get(); }
    const CQVXConvertChoice* GetChoice() const { return m_choice.get(); }
    bool IsEnded() const { return m_ended; }

private:
    void ShowFailure(int number, unsigned type);
    void Mirror();

    CProject* m_book;
    IProofBookFrame* m_frame;
    IUiServices* m_ui; // not owned; null: no boxes, the conversion is not confirmed
    QString m_dataRoot;
    QString m_bookIndexPath;
    QString m_indexFile;
    std::unique_ptr<CQVXXmlBookIndex> m_index;
    std::unique_ptr<CQVXConvertChoice> m_choice;
    std::unique_ptr<CProject> m_newBook;
    int m_resultFlag = 0;
    int m_pageCount = 0;
    bool m_initialized = false;
    bool m_ended = false;
    bool m_mirroring = false;

    std::array<QLabel*, 6> m_labels{};
    std::array<QComboBox*, 5> m_lists{};
    QComboBox* m_saveFormat = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    CQVXProductPreviewConvWnd* m_pictureWnd = nullptr;
    std::unique_ptr<CQVXProductPicture> m_picture;
};

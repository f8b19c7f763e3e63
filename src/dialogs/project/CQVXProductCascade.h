#pragma once
// The dependent product lists of the product pages (book type, size, page
// count, finish, colour space), written once for the book definition
// page, its automatic-layout twin and the favourite editor. Each list holds
// the prompt as entry 0; entry n > 0 is the n-th listed catalogue entry
// (book types and sizes count visible entries only).
//
// The chosen flags form a ladder; a rebuilt list selects its remembered value
// again (compared without case), and a level the catalogue has no entries for
// is disabled and counts as chosen. Without a page-count list (the automatic
// layout) the page value is the last page count listed. Without a
// colour-space list (the favourite editor) the ladder ends at the finish.
//
// A failed catalogue query shows message kMsgNewBookCatalogueCannotRead and ends the page: every list
// is emptied and disabled and the end callback runs.
//
// The lists and the picture are not owned; the index is.

#include "definitions/CQVXXmlBookIndex.h"

#include <QString>

#include <functional>

class CQVXProductPicture;
class QComboBox;
struct TQVXSelvaroProduct;
struct _tagFavorite;

class CQVXProductCascade {
public:
    enum ELevel { BookType = 0, Size, Page, Finish, ColorSpace, LevelCount };

    // `page` or `colorSpace` may be null (no such list).
    CQVXProductCascade(QComboBox* bookType, QComboBox* size, QComboBox* page, QComboBox* finish,
                       QComboBox* colorSpace, CQVXProductPicture* picture);

    // Checks and reads the book index: message kMsgNewBookCatalogueCannotUsed for a missing or refused
    // file (or one whose path leaves the data root), 8017 for one that cannot
    // be read; both end the page. True when the lists can be used.
    bool LoadIndex(const QString& dataRoot, const QString& bookIndexPath);
    // How a product page opens: LoadIndex, the default product picture, then
    // the book type, page, size and finish lists. False when LoadIndex is.
    bool OpenIndex(const QString& dataRoot, const QString& bookIndexPath);
    void SetEndCallback(std::function<void()> callback) { m_onEnd = std::move(callback); }
    bool IsEnded() const { return m_ended; }
    const QString& GetBookIndexFilePath() const { return m_filePath; }
    CQVXXmlBookIndex& GetIndex() { return m_index; }

    void FillBookTypeList();
    void FillSizeList();
    void FillPageList();
    void FillFinishList();
    void FillColorSpaceList();

    int GetSelectedBookTypeIndex() const;
    int GetSelectedSizeIndex() const;
    // The page-count and finish values the lower levels are asked with.
    TQVXXMLValue GetPageValue() const;
    TQVXXMLValue GetFinishValue() const;
    int GetColorSpacePosition() const;

    // List handlers (user selections).
    void OnSelchangeBookType();
    void OnSelchangeSize();
    void OnSelchangePage();
    void OnSelchangeFinish();
    void OnSelchangeColorSpace();

    // Presets; false when the book type is not offered.
    bool ApplyFavorite(const _tagFavorite& favorite);
    bool ApplySelvaroProduct(const TQVXSelvaroProduct& product);
    // Every list on its prompt, flags cleared, remembered values emptied.
    void Reset();

    int chosen[LevelCount] = {0, 0, 0, 0, 0};
    QString remembered[LevelCount];
    int keep = 0;

private:
    void End();
    void Forget(int level);
    void RestartPicture(const QString& code, bool bookTypeChosen);
    void SelectDefaultColorSpace();
    // Selects the entry of that text (same length, without case); the prompt
    // when none has it. True when found.
    static bool SelectByText(QComboBox* list, const QString& text);
    // The last (or first) entry whose value equals `value` without case; -1.
    static int FindValue(const std::vector<TQVXXMLValue>& entries, const QString& value, bool last, bool visibleOnly);
    void PrepareList(QComboBox* list);
    bool HasPageList() const { return m_lists[Page] != nullptr; }

    QComboBox* m_lists[LevelCount]; // not owned
    CQVXProductPicture* m_picture;  // not owned
    CQVXXmlBookIndex m_index;
    QString m_filePath;
    bool m_ended = false;
    std::function<void()> m_onEnd;
};

#pragma once
// The choice lists of the book-type conversion, without widgets: the target
// table taken from the book's conversion rules, and per level (book type,
// size, page count, finish, colour space) the entries offered, the one
// selected, whether the list is enabled and whether the level is settled.
// Every entry must be allowed by a conversion rule; "ALL" in a rule list
// stands for every entry the book index offers at that level. The dialog
// mirrors the lists into its combo boxes and hands the user's selections
// back; the chosen values are book-index "val" strings, never display texts.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CProject;
class CQVXXmlBookIndex;

struct TConvertChoiceList {
    QStringList items; // item 0 the prompt
    int current = 0;
    bool enabled = false;
    // The entries offered, in order: value and display text (an entry with
    // an empty display text is here but not among the items).
    QStringList values;
    QStringList texts;

    QString CurrentText() const { return current >= 0 && current < items.size() ? items[current] : QString(); }
};

struct TConvertTarget {
    QString bookType;
    QString sizes;
    QString pages;
    QString finishes;
};

class CQVXConvertChoice {
public:
    enum ELevel { BookType = 0, Size, Page, Finish, ColorSpace, LevelCount };

    // The index must be loaded and, like the book, outlive this object.
    CQVXConvertChoice(CQVXXmlBookIndex& index, const CProject& book, const QString& prompt);

    // Called with the picture code ("default" without a book type) each time
    // the product picture is to be restarted.
    std::function<void(const QString& code)> onPicture;

    // Fills the target table from the book's rules; false when the book has
    // no conversion rule.
    bool BuildTargets();
    // Selects the book's own product as far as the lists offer it.
    void Preselect();

    // The user's selections (item positions of the level's list).
    void SelectBookType(int item);
    void SelectLevel(int level, int item);
    void TakeColorSpaceSelection();

    // The first level not settled as its message (kMsgConvertChooseBookType
    // to kMsgConvertChooseColourSpace); 0 when all are settled.
    int FirstOpenLevelMessage() const;

    // The new, empty book of the chosen product with the save style given;
    // null when the index finds no files or the book cannot be made.
    std::unique_ptr<CProject> BuildNewBook(const QString& dataRoot, int saveStyle) const;

    const TConvertChoiceList& GetList(int level) const { return m_lists[size_t(level)]; }
    bool IsSettled(int level) const { return m_settled[size_t(level)]; }
    const QString& GetChosen(int level) const { return m_chosen[size_t(level)]; }

    // Splits a rule list at commas: a run of commas separates two items,
    // blanks are kept.
    static QStringList SplitRuleList(const QString& list);

private:
    void BuildBookTypeList();
    void BuildSizeList();
    void BuildPageList();
    void BuildFinishList();
    void BuildColorSpaceList();
    // A list's items after a rebuild, from a loaded level of the index.
    void FillLevel(int level, const QString& ruleList);
    void Reselect(int level);
    void TakeValue(int level);
    void StoreShown(int fromLevel);
    QString TargetDisplay(const TConvertTarget& target) const;
    void RestartPicture(const QString& code);

    CQVXXmlBookIndex& m_index;
    const CProject& m_book;
    QString m_prompt;
    std::vector<TConvertTarget> m_targets;
    QStringList m_bookTypeDisplays;
    std::array<TConvertChoiceList, LevelCount> m_lists;
    std::array<bool, LevelCount> m_settled{};
    std::array<QString, LevelCount> m_chosen;
    std::array<QString, LevelCount> m_lastShown;
    std::array<QString, LevelCount> m_ownTexts;
    int m_selectedTarget = 0;
};

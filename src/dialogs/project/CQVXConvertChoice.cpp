/*
 * Turns the book's conversion rules into lists that depend on each other: a choice at one level
 * reloads the index for the levels below and refills them. BuildTargets must run first, then
 * Preselect, then the user's selections; BuildNewBook belongs at the end, once
 * FirstOpenLevelMessage returns 0. A level is settled when an item other than the prompt is
 * selected, or when its list has nothing but the prompt.
 */
#include "dialogs/project/CQVXConvertChoice.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/DefinitionServices.h"
#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"

namespace {

// Compared exactly, so "all" in a rule list is taken as an ordinary value.
const QString kAll = QStringLiteral("ALL");

// The first entry of exactly that value; null when none.
template <typename T>
const T* FindExact(const std::vector<T>& entries, const QString& value)
{
    // The pointer returned leads into the vector itself and goes stale when that vector is
    // refilled, so use or copy the entry before the index loads the level again.
    for (const T& entry : entries) {
        if (entry.value == value)
            return &entry;
    }
    return nullptr;
}

} // namespace

CQVXConvertChoice::CQVXConvertChoice(CQVXXmlBookIndex& index, const CProject& book, const QString& prompt)
    : m_index(index), m_book(book), m_prompt(prompt)
{
    // Resolved the same way as the list entries, since the book's own product is later found by
    // comparing display texts, not values.
    m_ownTexts[BookType] = ResolveDefinitionText(book.bookType.text);
    m_ownTexts[Size] = ResolveDefinitionText(book.size.text);
    m_ownTexts[Page] = ResolveDefinitionText(book.pageCount.text);
    m_ownTexts[Finish] = ResolveDefinitionText(book.finish.text);
    m_ownTexts[ColorSpace] = ResolveDefinitionText(book.colorSpace.text);
    for (TConvertChoiceList& list : m_lists)
        list.items = QStringList{m_prompt};
}

QStringList CQVXConvertChoice::SplitRuleList(const QString& list)
{
    // "10,,20" gives "10" and "20", while "10, 20" gives "10" and " 20", which does not match an
    // entry "20". An empty list gives no items, which leaves the level with the prompt alone.
    return list.split(u',', Qt::SkipEmptyParts);
}

// The result tells whether the book has rules, not whether a target is left: if every rule names a
// hidden or unknown book type, it is true with an empty target table. The level builders therefore
// check m_targets for themselves.
bool CQVXConvertChoice::BuildTargets()
{
    m_targets.clear();
    m_bookTypeDisplays.clear();
    for (const std::unique_ptr<CQVXXmlConvert>& rule : m_book.bookSpec.convertRules) {
        if (!rule)
            continue;
        const TQVXXMLValue* entry = FindExact(m_index.GetBookTypes(), rule->booktype);
        if (!entry || entry->visible == 0)
            continue;
        m_targets.push_back({rule->booktype, rule->size, rule->page, rule->finish});
    }
    return !m_book.bookSpec.convertRules.empty();
}

// An empty result means that the target is not offered; the callers skip such a target.
QString CQVXConvertChoice::TargetDisplay(const TConvertTarget& target) const
{
    const TQVXXMLValue* entry = FindExact(m_index.GetBookTypes(), target.bookType);
    if (!entry || entry->visible == 0)
        return QString();
    return ResolveDefinitionText(entry->text);
}

void CQVXConvertChoice::BuildBookTypeList()
{
    TConvertChoiceList& list = m_lists[BookType];
    list.items = QStringList{m_prompt};
    list.enabled = true;
    m_bookTypeDisplays.clear();
    // Targets without a display text stay in the table but get no item, so an item position is not
    // a table row. With the texts "A", "" and "C", item 2 is row 2, but item 1 is row 0.
    for (const TConvertTarget& target : m_targets) {
        const QString display = TargetDisplay(target);
        if (display.isEmpty())
            continue;
        m_bookTypeDisplays.append(display);
        list.items.append(display);
    }
    list.current = 0;
}

void CQVXConvertChoice::RestartPicture(const QString& code)
{
    // Calling an empty std::function would throw, so the callback may stay unset.
    if (onPicture)
        onPicture(code);
}

void CQVXConvertChoice::SelectBookType(int item)
{
    TConvertChoiceList& list = m_lists[BookType];
    // A position out of range, such as the -1 of an empty combo box, counts as the prompt.
    list.current = item >= 0 && item < list.items.size() ? item : 0;
    const QString text = list.CurrentText();
    if (list.current > 0) {
        for (size_t row = 0; row < m_targets.size(); ++row) {
            // The first row with this text wins, and its rule lists then fill the three levels
            // below through m_selectedTarget.
            if (TargetDisplay(m_targets[row]).compare(text, Qt::CaseInsensitive) == 0) {
                m_selectedTarget = int(row);
                m_chosen[BookType] = m_targets[row].bookType;
                break;
            }
        }
    }
    m_settled[BookType] = list.current != 0;

    QString code = QStringLiteral("default");
    if (list.current >= 1) {
        int counted = 0;
        for (const TConvertTarget& target : m_targets) {
            if (TargetDisplay(target).isEmpty())
                continue;
            // Counts only the offered targets, as the prompt is item 0. For item 2 with the texts
            // "A", "" and "C", the count is 1 at row 0, row 1 is skipped, and row 2 brings it to 2
            // and gives the code.
            if (++counted == list.current) {
                code = target.bookType;
                break;
            }
        }
    }
    RestartPicture(code);
    // The order matters: each builder reads the settled flags and chosen values of the levels
    // above it. StoreShown comes last because Reselect still needs the texts shown before the
    // rebuild.
    BuildSizeList();
    BuildPageList();
    BuildFinishList();
    StoreShown(BookType);
}

// Appends to the level's list, so the caller must first reset the items, clear values and texts
// and load this level of the index. The values and texts stay parallel; the items can be fewer, as
// entries without a display text are left out.
void CQVXConvertChoice::FillLevel(int level, const QString& ruleList)
{
    TConvertChoiceList& list = m_lists[size_t(level)];
    const std::vector<TQVXXMLValue>& entries = level == Size   ? m_index.GetSizes()
                                               : level == Page ? m_index.GetPages()
                                                               : m_index.GetFinishes();
    const QString& ownSize = m_book.size.value;
    const auto add = [&list](const QString& value, const QString& display) {
        if (!display.isEmpty())
            list.items.append(display);
        list.values.append(value);
        list.texts.append(display);
    };
    for (const QString& item : SplitRuleList(ruleList)) {
        if (item == kAll) {
            if (level == Size) {
                for (const TQVXXMLValue& entry : entries) {
                    // A hidden size is still offered if it is the book's own, so a book can keep
                    // its size.
                    if (entry.visible != 0 || entry.value.compare(ownSize, Qt::CaseInsensitive) == 0)
                        add(entry.value, ResolveDefinitionText(entry.text));
                }
                // A size list ends at "ALL".
                return;
            }
            // "ALL" over an empty level leaves nothing to choose, so the level is disabled and
            // settled. The finish list requires a settled page level and is therefore rebuilt
            // after the flag is set; only the page level does this, so the finish level never
            // calls itself.
            if (entries.empty()) {
                list.enabled = false;
                m_settled[size_t(level)] = true;
                if (level == Page)
                    BuildFinishList();
                continue;
            }
            for (const TQVXXMLValue& entry : entries)
                add(entry.value, ResolveDefinitionText(entry.text));
            continue;
        }
        QString display;
        if (level == Size) {
            // Sizes take the first match that is visible or the book's own. Page counts and
            // finishes, below, ignore visibility, and there the last match wins.
            for (const TQVXXMLValue& entry : entries) {
                const bool hiddenOwn = entry.visible == 0 && entry.value.compare(ownSize, Qt::CaseInsensitive) == 0;
                if (entry.value == item && (entry.visible != 0 || hiddenOwn)) {
                    display = ResolveDefinitionText(entry.text);
                    break;
                }
            }
        } else {
            for (const TQVXXMLValue& entry : entries) {
                if (entry.value == item)
                    display = ResolveDefinitionText(entry.text);
            }
        }
        // A rule item the index does not know is added with an empty text: it is kept among the
        // values but gets no item to select.
        add(item, display);
    }
}

void CQVXConvertChoice::BuildSizeList()
{
    TConvertChoiceList& list = m_lists[Size];
    list.items = QStringList{m_prompt};
    list.current = 0;
    // A list closed here holds the prompt alone, so Reselect marks it settled. The level reported
    // as open is then the one above, which the user can answer.
    if (!m_settled[BookType] || m_targets.empty()) {
        list.enabled = false;
    } else {
        list.enabled = true;
        list.values.clear();
        list.texts.clear();
        m_index.LoadSizes(m_chosen[BookType]);
        FillLevel(Size, m_targets[size_t(m_selectedTarget)].sizes);
    }
    Reselect(Size);
}

void CQVXConvertChoice::BuildPageList()
{
    TConvertChoiceList& list = m_lists[Page];
    list.items = QStringList{m_prompt};
    list.current = 0;
    if (!m_settled[BookType] || !m_settled[Size] || m_targets.empty()) {
        list.enabled = false;
    } else {
        list.enabled = true;
        list.values.clear();
        list.texts.clear();
        // Loaded by the values chosen above, so those levels must have taken their values before
        // this call.
        m_index.LoadPages(m_chosen[BookType], m_chosen[Size]);
        FillLevel(Page, m_targets[size_t(m_selectedTarget)].pages);
    }
    Reselect(Page);
}

void CQVXConvertChoice::BuildFinishList()
{
    TConvertChoiceList& list = m_lists[Finish];
    list.items = QStringList{m_prompt};
    list.current = 0;
    if (!m_settled[BookType] || !m_settled[Size] || !m_settled[Page] || m_targets.empty()) {
        list.enabled = false;
    } else {
        list.enabled = true;
        list.values.clear();
        list.texts.clear();
        m_index.LoadFinishes(m_chosen[BookType], m_chosen[Size], m_chosen[Page]);
        FillLevel(Finish, m_targets[size_t(m_selectedTarget)].finishes);
    }
    Reselect(Finish);
}

// Restores a selection after a rebuild: first the text last shown, then the book's own text,
// otherwise the prompt. A last text equal to the prompt counts as no choice, so the book's own
// product gets its turn.
void CQVXConvertChoice::Reselect(int level)
{
    TConvertChoiceList& list = m_lists[size_t(level)];
    const auto find = [&list](const QString& text) {
        // Starts behind the prompt, so a hit is at least 1 and the prompt itself is never found.
        for (int i = 1; i < list.items.size(); ++i) {
            if (list.items[i] == text)
                return i;
        }
        return -1;
    };
    int found = -1;
    const QString& last = m_lastShown[size_t(level)];
    if (last.compare(m_prompt, Qt::CaseInsensitive) != 0)
        found = find(last);
    if (found < 0)
        found = find(m_ownTexts[size_t(level)]);
    if (found > 0) {
        list.current = found;
        m_settled[size_t(level)] = true;
        // Needed before the next level is built, because that level is loaded by this value.
        TakeValue(level);
    } else if (list.items.size() == 1) {
        list.current = 0;
        m_settled[size_t(level)] = true;
    } else {
        list.current = 0;
        m_settled[size_t(level)] = false;
    }
}

// Goes from the selected text back to its index value, because item positions and value positions
// differ when an entry has no text. If two entries share a text, the first one is taken. The
// prompt normally matches no entry and leaves the value empty.
void CQVXConvertChoice::TakeValue(int level)
{
    TConvertChoiceList& list = m_lists[size_t(level)];
    QString& chosen = m_chosen[size_t(level)];
    chosen.clear();
    const QString text = list.CurrentText();
    for (int i = 0; i < list.texts.size() && i < list.values.size(); ++i) {
        if (list.texts[i] == text) {
            chosen = list.values[i];
            break;
        }
    }
}

void CQVXConvertChoice::SelectLevel(int level, int item)
{
    // Book type and colour space are refused here; they have selection methods of their own.
    if (level < Size || level > Finish)
        return;
    TConvertChoiceList& list = m_lists[size_t(level)];
    list.current = item >= 0 && item < list.items.size() ? item : 0;
    // The value and the settled flag must be in place before the lower lists are rebuilt from
    // them. Choosing the prompt clears the flag, which closes the levels below.
    TakeValue(level);
    m_settled[size_t(level)] = list.current != 0;
    if (level == Size) {
        BuildPageList();
        BuildFinishList();
    } else if (level == Page) {
        BuildFinishList();
    }
    StoreShown(level);
}

void CQVXConvertChoice::StoreShown(int fromLevel)
{
    // Includes the lower levels, since their rebuild may have changed what they show; the levels
    // above keep their stored text.
    for (int level = fromLevel; level < LevelCount; ++level)
        m_lastShown[size_t(level)] = m_lists[size_t(level)].CurrentText();
}

void CQVXConvertChoice::BuildColorSpaceList()
{
    TConvertChoiceList& list = m_lists[ColorSpace];
    list.items = QStringList{m_prompt};
    list.values.clear();
    list.texts.clear();
    list.enabled = false; // the conversion keeps the book's colour space
    if (m_index.LoadColorSpaces(m_chosen[BookType], m_chosen[Size], m_chosen[Page], m_chosen[Finish])) {
        for (const TQVXColorSpace& entry : m_index.GetColorSpaces()) {
            const QString display = ResolveDefinitionText(entry.text);
            if (!display.isEmpty())
                list.items.append(display);
            list.values.append(entry.value);
            list.texts.append(display);
        }
    }
    list.current = 0;
    // The search starts at 1 to pass over the prompt. Only the list position is set here: the
    // chosen value stays as it was until TakeColorSpaceSelection runs, which must happen before
    // BuildNewBook.
    const int found = m_ownTexts[ColorSpace].isEmpty() ? -1 : int(list.items.indexOf(m_ownTexts[ColorSpace], 1));
    if (found > 0)
        list.current = found;
    m_settled[ColorSpace] = found > 0;
}

void CQVXConvertChoice::TakeColorSpaceSelection()
{
    TakeValue(ColorSpace);
    m_settled[ColorSpace] = m_lists[ColorSpace].current != 0;
}

void CQVXConvertChoice::Preselect()
{
    BuildBookTypeList();
    TConvertChoiceList& types = m_lists[BookType];
    const int found = m_ownTexts[BookType].isEmpty() ? -1 : int(types.items.indexOf(m_ownTexts[BookType], 1));
    if (found > 0) {
        SelectBookType(found);
        // Goes from the top down, as each SelectLevel rebuilds the lists below it, so the next
        // pass already searches the list that fits the choice just made. Where the book's own text
        // is not offered, the level goes back to the prompt and stays open.
        for (int level = Size; level <= Finish; ++level) {
            const TConvertChoiceList& list = m_lists[size_t(level)];
            // A list of the prompt alone was settled by its rebuild; taking
            // its prompt would open a level no one can answer.
            if (list.items.size() == 1)
                continue;
            const int own = m_ownTexts[size_t(level)].isEmpty()
                                ? -1
                                : int(list.items.indexOf(m_ownTexts[size_t(level)], 1));
            SelectLevel(level, own > 0 ? own : 0);
        }
    } else {
        RestartPicture(QStringLiteral("default"));
        BuildSizeList();
        BuildPageList();
        BuildFinishList();
    }
    // Comes last because the colour spaces are loaded by all four values chosen above.
    BuildColorSpaceList();
    m_lastShown[ColorSpace] = m_lists[ColorSpace].CurrentText();
}

int CQVXConvertChoice::FirstOpenLevelMessage() const
{
    for (int level = 0; level < LevelCount; ++level) {
        // Relies on the five messages being numbered in level order: an open page count, level 2,
        // gives kMsgConvertChooseBookType + 2.
        if (!m_settled[size_t(level)])
            return kMsgConvertChooseBookType + level;
    }
    return 0;
}

std::unique_ptr<CProject> CQVXConvertChoice::BuildNewBook(const QString& dataRoot, int saveStyle) const
{
    // Must succeed before GetSpecFiles is read. The records below are looked up in the lists the
    // index holds now, so it must still have the levels loaded for these choices.
    if (!m_index.LoadSpecFiles(m_chosen[BookType], m_chosen[Size], m_chosen[Page], m_chosen[Finish],
                               m_chosen[ColorSpace]))
        return nullptr;
    const TQVXBookSpecFiles files = m_index.GetSpecFiles();
    auto book = std::make_unique<CProject>();
    book->saveStyle = saveStyle;
    const auto record = [](const std::vector<TQVXXMLValue>& entries, const QString& value) {
        const TQVXXMLValue* entry = FindExact(entries, value);
        // A value without an entry, such as an empty one, gives an empty record instead of a null
        // pointer.
        return entry ? *entry : TQVXXMLValue{};
    };
    const TQVXColorSpace* colorEntry = FindExact(m_index.GetColorSpaces(), m_chosen[ColorSpace]);
    const TQVXColorSpace colorSpace = colorEntry ? *colorEntry : TQVXColorSpace{};
    if (!book->CreateProject(dataRoot, files.spec, files.orderForm, files.ui, files.xmlFormat,
                             record(m_index.GetBookTypes(), m_chosen[BookType]),
                             record(m_index.GetSizes(), m_chosen[Size]), record(m_index.GetPages(), m_chosen[Page]),
                             record(m_index.GetFinishes(), m_chosen[Finish]), colorSpace))
        return nullptr;
    return book;
}

/*
 * Keeps five dependent combo boxes in step with a product catalogue. A change at one level clears
 * the flags of the levels below it and refills their lists from the top down, because each fill
 * queries the index with the values selected above it. A fill then tries to select the remembered
 * value again, so a choice survives a change higher up where the catalogue still offers it. The
 * two presets walk the same ladder, setting one level and refilling the rest before they go on. A
 * failed query sets m_ended, after which the fills, handlers and presets return at once.
 */
#include "dialogs/project/CQVXProductCascade.h"

#include "dialogs/project/CQVXProductPicture.h"
#include "dialogs/project/ProductPageServices.h"
#include "dialogs/project/TQVXFavorite.h"

#include "dialogs/DialogSupport.h"

#include "definitions/DefinitionServices.h"
#include "definitions/TQVXSelvaroProduct.h"
#include "foundation/ProgramMessages.h"

#include <QComboBox>
#include <QDir>

namespace {

// Returns 0 without page services, which means no default: both callers accept the positions 1 and
// 2 and nothing else.
int DefaultColorSpacePosition()
{
    IProductPageServices* services = GetProductPageServices();
    return services ? services->GetDefaultColorSpace() : 0;
}

// The list position of entry `index` when only visible entries are listed.
int VisiblePosition(const std::vector<TQVXXMLValue>& entries, int index)
{
    // Starts at 0 for the prompt and adds one for each visible entry up to and including index.
    // With the visible flags 1, 0, 1, index 2 gives position 2.
    int position = 0;
    for (int i = 0; i <= index && i < int(entries.size()); ++i) {
        if (entries[size_t(i)].visible != 0)
            ++position;
    }
    return position;
}

// The reverse of VisiblePosition: with the visible flags 1, 0, 1, position 2 gives index 2. The
// prompt (0), a list without a selection (-1) and a position past the last visible entry all give
// -1.
int VisibleIndex(const std::vector<TQVXXMLValue>& entries, int position)
{
    if (position <= 0)
        return -1;
    int seen = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].visible != 0 && ++seen == position)
            return int(i);
    }
    return -1;
}

} // namespace

// The lists must stand in the order of ELevel, whose values index m_lists.
CQVXProductCascade::CQVXProductCascade(QComboBox* bookType, QComboBox* size, QComboBox* page, QComboBox* finish,
                                       QComboBox* colorSpace, CQVXProductPicture* picture)
    : m_lists{bookType, size, page, finish, colorSpace}, m_picture(picture)
{
}

bool CQVXProductCascade::LoadIndex(const QString& dataRoot, const QString& bookIndexPath)
{
    const QString root = QDir::cleanPath(dataRoot);
    // Stored before the checks, since both messages and GetBookIndexFilePath need the path even
    // when it is refused.
    m_filePath = root + u'/' + bookIndexPath;
    const QString cleaned = QDir::cleanPath(m_filePath);
    // Cleaning resolves ".." parts before the comparison: under the root D:/data, "../x.xml"
    // becomes D:/x.xml and is refused. The slash after the root keeps a neighbour such as D:/data2
    // from matching.
    const bool inside = !root.isEmpty() && !bookIndexPath.isEmpty() && cleaned.startsWith(root + u'/');
    if (!inside || !m_index.Verify(cleaned)) {
        // Verify was skipped for a path outside the root, so the index has no error text of its
        // own for the message.
        if (!inside)
            m_index.SetErrorText(GetDialogMessage(kMsgDefinitionFileMissing));
        ShowDialogMessageBox(kMsgNewBookCatalogueCannotUsed, {m_filePath, m_index.GetErrorText()});
        End();
        return false;
    }
    if (m_index.Load(cleaned) != 0) {
        ShowDialogMessageBox(kMsgNewBookCatalogueCannotRead, {m_filePath, m_index.GetErrorText()});
        End();
        return false;
    }
    return true;
}

void CQVXProductCascade::End()
{
    // Set before the lists are cleared, so that a selection handler run by clear() returns at
    // once. Nothing in this class sets it back.
    m_ended = true;
    for (QComboBox* list : m_lists) {
        if (list) {
            list->clear();
            list->setEnabled(false);
        }
    }
    if (m_onEnd)
        m_onEnd();
}

void CQVXProductCascade::Forget(int level)
{
    // While keep is 1, a fill that finds its upper levels unchosen leaves the remembered value in
    // place for a later pass. ApplySelvaroProduct sets it; ApplyFavorite and Reset put it back to
    // 0.
    if (keep != 1)
        remembered[level].clear();
}

void CQVXProductCascade::RestartPicture(const QString& code, bool bookTypeChosen)
{
    if (!m_picture)
        return;
    // The previous job is stopped before the flag changes, so its report is still handled under
    // the old book type state and the new code starts with the new one.
    m_picture->StopProductPicture();
    m_picture->SetBookTypeChosen(bookTypeChosen);
    m_picture->StartProductPicture(code);
}

bool CQVXProductCascade::OpenIndex(const QString& dataRoot, const QString& bookIndexPath)
{
    if (!LoadIndex(dataRoot, bookIndexPath))
        return false;
    RestartPicture(QStringLiteral("default"), false);
    FillBookTypeList();
    // The book type list stands on its prompt here, so these three lists get their prompt, are
    // disabled and make no query. Their order therefore does not matter.
    FillPageList();
    FillSizeList();
    FillFinishList();
    return true;
}

void CQVXProductCascade::PrepareList(QComboBox* list)
{
    list->clear();
    list->addItem(GetDialogMessage(kMsgNewBookChoose));
    list->setCurrentIndex(0);
}

bool CQVXProductCascade::SelectByText(QComboBox* list, const QString& text)
{
    if (!list)
        return false;
    for (int i = 0; i < list->count(); ++i) {
        const QString item = list->itemText(i);
        if (item.size() == text.size() && item.compare(text, Qt::CaseInsensitive) == 0) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    // A miss moves the list to the prompt even if a fill has just restored a selection in it.
    list->setCurrentIndex(0);
    return false;
}

int CQVXProductCascade::FindValue(const std::vector<TQVXXMLValue>& entries, const QString& value, bool last,
                                  bool visibleOnly)
{
    // The result is an index into entries, not a list position. For the values A, B, a and the
    // search value "A", the first match is 0 and the last is 2.
    int found = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (visibleOnly && entries[i].visible == 0)
            continue;
        if (entries[i].value.compare(value, Qt::CaseInsensitive) == 0) {
            found = int(i);
            if (!last)
                break;
        }
    }
    return found;
}

void CQVXProductCascade::FillBookTypeList()
{
    QComboBox* list = m_lists[BookType];
    if (m_ended)
        return;
    PrepareList(list);
    list->setEnabled(true);
    for (const TQVXXMLValue& entry : m_index.GetBookTypes()) {
        // Hidden entries are left out, so list positions and catalogue indexes can differ;
        // GetSelectedBookTypeIndex converts back.
        if (entry.visible != 0)
            list->addItem(ResolveDefinitionText(entry.text));
    }
    list->setCurrentIndex(0);
}

void CQVXProductCascade::FillSizeList()
{
    QComboBox* list = m_lists[Size];
    if (m_ended)
        return;
    PrepareList(list);
    const int bookType = GetSelectedBookTypeIndex();
    if (chosen[BookType] == 0 || bookType < 0) {
        list->setEnabled(false);
        Forget(Size);
        return;
    }
    if (!m_index.LoadSizes(m_index.GetBookTypes()[size_t(bookType)].value)) {
        ShowDialogMessageBox(kMsgNewBookCatalogueCannotRead, {m_filePath, m_index.GetErrorText()});
        End();
        return;
    }
    list->setEnabled(true);
    const auto& sizes = m_index.GetSizes();
    for (const TQVXXMLValue& entry : sizes) {
        if (entry.visible != 0)
            list->addItem(ResolveDefinitionText(entry.text));
    }
    // The search skips hidden entries because they have no list position. An empty remembered
    // value means no choice and must not select an entry whose value is empty too.
    const int found = FindValue(sizes, remembered[Size], false, true);
    if (found >= 0 && !remembered[Size].isEmpty()) {
        list->setCurrentIndex(VisiblePosition(sizes, found));
        // This fill raises the flag but does not lower it: OnSelchangeBookType, the presets and
        // Reset clear it before they call.
        chosen[Size] = 1;
    } else {
        Forget(Size);
    }
}

void CQVXProductCascade::FillPageList()
{
    if (m_ended)
        return;
    QComboBox* list = m_lists[Page];
    if (list)
        PrepareList(list);
    const int bookType = GetSelectedBookTypeIndex();
    const int size = GetSelectedSizeIndex();
    if (chosen[BookType] == 0 || chosen[Size] == 0 || bookType < 0 || size < 0) {
        if (list)
            list->setEnabled(false);
        Forget(Page);
        return;
    }
    if (!m_index.LoadPages(m_index.GetBookTypes()[size_t(bookType)].value, m_index.GetSizes()[size_t(size)].value)) {
        ShowDialogMessageBox(kMsgNewBookCatalogueCannotRead, {m_filePath, m_index.GetErrorText()});
        End();
        return;
    }
    const auto& pages = m_index.GetPages();
    // Without a list the query is still needed, since GetPageValue takes the last of these pages
    // for the levels below.
    if (!list) {
        if (pages.empty()) {
            chosen[Page] = 1;
            FillFinishList();
        }
        return;
    }
    list->setEnabled(true);
    for (const TQVXXMLValue& entry : pages)
        list->addItem(ResolveDefinitionText(entry.text));
    // With equal values the last one wins here.
    const int found = remembered[Page].isEmpty() ? -1 : FindValue(pages, remembered[Page], true, false);
    if (found >= 0) {
        // Pages are listed without a visibility filter, so index 2 stands at position 3, just
        // behind the prompt and two entries.
        list->setCurrentIndex(found + 1);
        chosen[Page] = 1;
    }
    if (pages.empty()) {
        list->setEnabled(false);
        // With nothing to choose, the level must count as chosen or the finish list could not
        // open. The finish query then runs with an empty page value.
        chosen[Page] = 1;
        FillFinishList();
    }
    if (list->currentIndex() <= 0)
        Forget(Page);
}

TQVXXMLValue CQVXProductCascade::GetPageValue() const
{
    const auto& pages = m_index.GetPages();
    if (!m_lists[Page])
        return pages.empty() ? TQVXXMLValue{} : pages.back();
    // Position 3 is pages[2]. The prompt, no selection or a position beyond the loaded pages gives
    // an empty entry.
    const int position = m_lists[Page]->currentIndex();
    if (position <= 0 || position > int(pages.size()))
        return TQVXXMLValue{};
    return pages[size_t(position - 1)];
}

TQVXXMLValue CQVXProductCascade::GetFinishValue() const
{
    const auto& finishes = m_index.GetFinishes();
    const int position = m_lists[Finish]->currentIndex();
    if (position <= 0 || position > int(finishes.size()))
        return TQVXXMLValue{};
    return finishes[size_t(position - 1)];
}

int CQVXProductCascade::GetColorSpacePosition() const
{
    // An empty list has the index -1, which is reported as 0 like the prompt and a missing list.
    return m_lists[ColorSpace] ? std::max(0, m_lists[ColorSpace]->currentIndex()) : 0;
}

void CQVXProductCascade::FillFinishList()
{
    if (m_ended)
        return;
    QComboBox* list = m_lists[Finish];
    PrepareList(list);
    const int bookType = GetSelectedBookTypeIndex();
    const int size = GetSelectedSizeIndex();
    if (chosen[BookType] == 0 || chosen[Size] == 0 || chosen[Page] == 0 || bookType < 0 || size < 0) {
        list->setEnabled(false);
        Forget(Finish);
        return;
    }
    // Needs the book type, size and page lists to be settled: the query takes its values from
    // their current selections.
    if (!m_index.LoadFinishes(m_index.GetBookTypes()[size_t(bookType)].value,
                              m_index.GetSizes()[size_t(size)].value, GetPageValue().value)) {
        ShowDialogMessageBox(kMsgNewBookCatalogueCannotRead, {m_filePath, m_index.GetErrorText()});
        End();
        return;
    }
    list->setEnabled(true);
    const auto& finishes = m_index.GetFinishes();
    for (const TQVXXMLValue& entry : finishes)
        list->addItem(ResolveDefinitionText(entry.text));
    const int found = remembered[Finish].isEmpty() ? -1 : FindValue(finishes, remembered[Finish], true, false);
    if (found >= 0) {
        list->setCurrentIndex(found + 1);
        chosen[Finish] = 1;
    }
    if (finishes.empty()) {
        list->setEnabled(false);
        // Same rule as for pages: an empty level is passed over, and the colour spaces are asked
        // for with an empty finish value.
        chosen[Finish] = 1;
        FillColorSpaceList();
    }
    if (list->currentIndex() <= 0)
        Forget(Finish);
}

void CQVXProductCascade::FillColorSpaceList()
{
    QComboBox* list = m_lists[ColorSpace];
    if (m_ended || !list)
        return;
    PrepareList(list);
    const int bookType = GetSelectedBookTypeIndex();
    const int size = GetSelectedSizeIndex();
    if (chosen[BookType] == 0 || chosen[Size] == 0 || chosen[Page] == 0 || chosen[Finish] == 0 || bookType < 0 ||
        size < 0) {
        list->setEnabled(false);
        Forget(ColorSpace);
        chosen[ColorSpace] = 0;
        return;
    }
    if (!m_index.LoadColorSpaces(m_index.GetBookTypes()[size_t(bookType)].value,
                                 m_index.GetSizes()[size_t(size)].value, GetPageValue().value,
                                 GetFinishValue().value)) {
        ShowDialogMessageBox(kMsgNewBookCatalogueCannotRead, {m_filePath, m_index.GetErrorText()});
        End();
        return;
    }
    list->setEnabled(true);
    const auto& spaces = m_index.GetColorSpaces();
    // The loop runs to the end, so the last of several equal values is selected.
    int found = -1;
    for (size_t i = 0; i < spaces.size(); ++i) {
        list->addItem(ResolveDefinitionText(spaces[i].text));
        if (!remembered[ColorSpace].isEmpty() &&
            spaces[i].value.compare(remembered[ColorSpace], Qt::CaseInsensitive) == 0)
            found = int(i);
    }
    if (found >= 0) {
        list->setCurrentIndex(found + 1);
    } else {
        const int position = DefaultColorSpacePosition();
        // The default is used if it is 1 or 2 and the list is long enough: default 2 with a single
        // colour space listed falls back to the prompt.
        list->setCurrentIndex((position == 1 || position == 2) && position <= int(spaces.size()) ? position : 0);
    }
    // Taken from the final selection, so a default picked here counts as chosen just like a
    // remembered value.
    chosen[ColorSpace] = list->currentIndex() > 0 ? 1 : 0;
    if (chosen[ColorSpace] == 0)
        Forget(ColorSpace);
}

int CQVXProductCascade::GetSelectedBookTypeIndex() const
{
    return VisibleIndex(m_index.GetBookTypes(), m_lists[BookType]->currentIndex());
}

int CQVXProductCascade::GetSelectedSizeIndex() const
{
    return VisibleIndex(m_index.GetSizes(), m_lists[Size]->currentIndex());
}

void CQVXProductCascade::OnSelchangeBookType()
{
    if (m_ended)
        return;
    chosen[BookType] = m_lists[BookType]->currentIndex() > 0 ? 1 : 0;
    chosen[Size] = 0;
    // Without a page list no selection could ever raise this flag, and the finish list would stay
    // disabled.
    chosen[Page] = HasPageList() ? 0 : 1;
    chosen[Finish] = 0;
    chosen[ColorSpace] = 0;
    const int index = GetSelectedBookTypeIndex();
    RestartPicture(index >= 0 ? m_index.GetBookTypes()[size_t(index)].value : QStringLiteral("default"),
                   chosen[BookType] != 0);
    // The remembered values of the lower levels are not cleared beforehand, so a size chosen under
    // the old book type is selected again if the new one offers it. The order matters: each fill
    // reads the flags and selections of the lists above.
    FillSizeList();
    FillPageList();
    FillFinishList();
    FillColorSpaceList();
}

void CQVXProductCascade::OnSelchangeSize()
{
    if (m_ended)
        return;
    chosen[Page] = HasPageList() ? 0 : 1;
    chosen[Finish] = 0;
    chosen[ColorSpace] = 0;
    const int index = GetSelectedSizeIndex();
    chosen[Size] = index >= 0 ? 1 : 0;
    // Updated before the refills; back on the prompt the value becomes empty, so a later fill does
    // not bring the old size back.
    remembered[Size] = index >= 0 ? m_index.GetSizes()[size_t(index)].value : QString();
    FillPageList();
    FillFinishList();
    FillColorSpaceList();
}

void CQVXProductCascade::OnSelchangePage()
{
    if (m_ended || !HasPageList())
        return;
    chosen[Finish] = 0;
    chosen[ColorSpace] = 0;
    const int position = m_lists[Page]->currentIndex();
    chosen[Page] = position > 0 ? 1 : 0;
    // GetPageValue gives an empty value on the prompt, which forgets the page count.
    remembered[Page] = GetPageValue().value;
    FillFinishList();
    FillColorSpaceList();
}

void CQVXProductCascade::OnSelchangeFinish()
{
    if (m_ended)
        return;
    chosen[ColorSpace] = 0;
    chosen[Finish] = m_lists[Finish]->currentIndex() > 0 ? 1 : 0;
    remembered[Finish] = GetFinishValue().value;
    FillColorSpaceList();
}

void CQVXProductCascade::OnSelchangeColorSpace()
{
    if (m_ended || !m_lists[ColorSpace])
        return;
    const int position = GetColorSpacePosition();
    const auto& spaces = m_index.GetColorSpaces();
    chosen[ColorSpace] = position > 0 ? 1 : 0;
    // The last level has nothing below it to refill. The range test guards the index in case the
    // list and the loaded colour spaces differ in length.
    remembered[ColorSpace] = position > 0 && position <= int(spaces.size()) ? spaces[size_t(position - 1)].value
                                                                            : QString();
}

void CQVXProductCascade::SelectDefaultColorSpace()
{
    QComboBox* list = m_lists[ColorSpace];
    if (!list)
        return;
    const int bookType = GetSelectedBookTypeIndex();
    const int size = GetSelectedSizeIndex();
    // Cleared directly and not through Forget, so the old value goes even while keep is 1.
    remembered[ColorSpace].clear();
    const int position = DefaultColorSpacePosition();
    if (bookType >= 0 && size >= 0 && (position == 1 || position == 2) &&
        m_index.LoadColorSpaces(m_index.GetBookTypes()[size_t(bookType)].value,
                                m_index.GetSizes()[size_t(size)].value, GetPageValue().value,
                                GetFinishValue().value) &&
        position <= int(m_index.GetColorSpaces().size()))
        remembered[ColorSpace] = m_index.GetColorSpaces()[size_t(position - 1)].value;
    // The default position was turned into a remembered value, which this fill selects again:
    // position 2 stores the second entry's value and ends on position 2. If the query above
    // failed, nothing was stored, and the fill repeats the query and reports the failure.
    FillColorSpaceList();
}

bool CQVXProductCascade::ApplyFavorite(const _tagFavorite& favorite)
{
    if (m_ended)
        return false;
    remembered[BookType] = favorite.BookType;
    remembered[Size] = favorite.PageSize;
    remembered[Page] = favorite.PageNum;
    remembered[Finish] = favorite.Finish;
    keep = 0;
    for (int& flag : chosen)
        flag = 0;
    // Set before the first fills; otherwise the finish fill would find the page unchosen and, with
    // keep at 0, drop the remembered finish.
    if (!HasPageList())
        chosen[Page] = 1;
    const bool found = SelectByText(m_lists[BookType], ResolveDefinitionText(favorite.DispBookType));
    if (found) {
        chosen[BookType] = 1;
        RestartPicture(favorite.BookType, true);
    }
    // First pass, by stored value. The steps after it select by display text and refill the lists
    // below, so the text has the last word on the size, page count and finish.
    FillSizeList();
    FillPageList();
    FillFinishList();
    FillColorSpaceList();
    if (!found) {
        RestartPicture(QStringLiteral("default"), false);
        m_lists[BookType]->setCurrentIndex(0);
        return false;
    }
    // From here on the result is true, as the book type was found: a size, page count or finish
    // that is not offered just ends the walk at that level.
    if (m_ended || !SelectByText(m_lists[Size], ResolveDefinitionText(favorite.DispPageSize)))
        return true;
    chosen[Size] = 1;
    FillPageList();
    FillFinishList();
    FillColorSpaceList();
    if (HasPageList()) {
        if (m_ended || !SelectByText(m_lists[Page], ResolveDefinitionText(favorite.DispPageNum)))
            return true;
        chosen[Page] = 1;
        FillFinishList();
        FillColorSpaceList();
    }
    if (m_ended || !SelectByText(m_lists[Finish], ResolveDefinitionText(favorite.DispFinish)))
        return true;
    chosen[Finish] = 1;
    SelectDefaultColorSpace();
    return true;
}

bool CQVXProductCascade::ApplySelvaroProduct(const TQVXSelvaroProduct& product)
{
    if (m_ended)
        return false;
    remembered[BookType] = product.bookType;
    remembered[Size] = product.size;
    remembered[Page] = product.page;
    remembered[Finish] = product.finish;
    // The first pass runs before the size is confirmed, and without a page list the page flag is
    // still 0 then. The finish fill would forget the product's finish, which is needed again
    // further down.
    keep = 1;
    for (int& flag : chosen)
        flag = 0;
    const auto& bookTypes = m_index.GetBookTypes();
    const int bookType = FindValue(bookTypes, remembered[BookType], false, true);
    if (bookType >= 0) {
        m_lists[BookType]->setCurrentIndex(VisiblePosition(bookTypes, bookType));
        chosen[BookType] = 1;
        RestartPicture(remembered[BookType], true);
    } else {
        m_lists[BookType]->setCurrentIndex(0);
    }
    FillSizeList();
    FillPageList();
    FillFinishList();
    FillColorSpaceList();
    if (bookType < 0) {
        RestartPicture(QStringLiteral("default"), false);
        m_lists[BookType]->setCurrentIndex(0);
        return false;
    }
    // A failed query in the fills above ends the page and empties the lists, so the search must
    // not go on; the result is still true.
    const int size = m_ended ? -1 : FindValue(m_index.GetSizes(), remembered[Size], false, true);
    if (size < 0)
        return true;
    m_lists[Size]->setCurrentIndex(VisiblePosition(m_index.GetSizes(), size));
    chosen[Size] = 1;
    // Raised before the refills, since the finish fill checks it.
    if (!HasPageList())
        chosen[Page] = 1;
    FillPageList();
    FillFinishList();
    FillColorSpaceList();
    if (HasPageList()) {
        // All entries are searched because the page list shows them all; index plus one is the
        // position. The first match is taken here, whereas the fill selects the last.
        const int page = m_ended ? -1 : FindValue(m_index.GetPages(), remembered[Page], false, false);
        if (page < 0)
            return true;
        m_lists[Page]->setCurrentIndex(page + 1);
        chosen[Page] = 1;
        FillFinishList();
        FillColorSpaceList();
    }
    const int finish = m_ended ? -1 : FindValue(m_index.GetFinishes(), remembered[Finish], false, false);
    if (finish < 0)
        return true;
    m_lists[Finish]->setCurrentIndex(finish + 1);
    chosen[Finish] = 1;
    SelectDefaultColorSpace();
    return true;
}

void CQVXProductCascade::Reset()
{
    for (int& flag : chosen)
        flag = 0;
    for (QString& value : remembered)
        value.clear();
    keep = 0;
    // Flags and remembered values are cleared even on an ended page, but its lists stay empty and
    // disabled.
    if (m_ended)
        return;
    m_lists[BookType]->setCurrentIndex(0);
    // With the book type on its prompt, each of these fills disables its list without a query. The
    // picture is not restarted.
    FillSizeList();
    FillPageList();
    FillFinishList();
    FillColorSpaceList();
}

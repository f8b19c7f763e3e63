#pragma once
// The book-type conversion's steps as free functions over the two books, so
// that they run and are tested without a window: the rule list, the page-kind
// counts, the copying of every old page onto the pages of the new book and
// the carrying of one page's content.
//
// A page's kind is the name of its white base. Kinds are compared without
// case for counting and for filling by kind; a rule's source kind must equal
// the old page's kind exactly.

#include "foundation/CQVXConvertRule.h"
#include "platform/WinTypes.h"

#include <QString>

#include <functional>
#include <vector>

class CProject;
class CQVXLayerManager;
class IRestoreProgress;
struct CKD_RectW;

// How many pages of one kind a book has.
struct stPageInfo {
    QString kind;
    int count = 0;
};

// A kind both books have, with different counts.
struct TPageKindChange {
    QString kind;
    int oldCount = 0;
    int newCount = 0;
};

namespace BookConversionSteps {

// The book's rules for the book type (compared exactly), one per source kind
// with all target kinds of its entry; the list is emptied first.
void BuildConvertRules(const CProject& book, const QString& newBookType, std::vector<CQVXConvertRule>& rules);

// The page kinds of the book in order of first appearance, with their counts.
std::vector<stPageInfo> CountPageKinds(const CProject& book);
// Every kind present in both lists whose counts differ, in the old list's order.
std::vector<TPageKindChange> FindPageKindChanges(const std::vector<stPageInfo>& oldKinds,
                                                 const std::vector<stPageInfo>& newKinds);

// The page's history reduced to its current state.
void ReducePageHistory(CProject& book, int page);
// Loads the preset page-data file of the page's white base into the page,
// reduces its history and writes its work copy; false when the kind has no
// preset (or the preset lies outside the definition data).
bool LoadPresetPage(CProject& book, int page, IRestoreProgress* progress);

// Fills the new book from the old one: preset pages first, then each old page
// (not in `pagesToDrop`) onto every free page of its rule's target kinds, or
// without a rule onto the first free page of its own kind; the rest is
// dropped. `afterFallback` (may be empty) hears the old page index after each
// page carried without a rule. False when the new book has no book type to
// build rules for (the rules then stay empty).
bool CopyPagesForConversion(CProject& oldBook, CProject& newBook, std::vector<CQVXConvertRule>& rules,
                            const std::vector<WORD>& pagesToDrop, IRestoreProgress* progress,
                            const std::function<void(int)>& afterFallback);

// Carries one old page state onto the new page: the preset loaded again, the
// objects fitted from the old area into the new page's, the fill colours, the
// background board (prepared once per size), the materials of sloppy borders
// and masks, colours converted to the new book's colour space. The page ends
// with one history state.
void ConvertPageContent(CProject& oldBook, CProject& newBook, int newPage, const CQVXLayerManager& oldState,
                        const CKD_RectW& oldArea, IRestoreProgress* progress);

} // namespace BookConversionSteps

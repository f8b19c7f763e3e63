#pragma once
// The program's answers to the conversion dialogs. The product-choice dialog
// and the page lists of the removal dialogs are not part of the program yet:
// until they are, both answer as their Cancel does, so a conversion ends
// without changing the book.

#include "frame/IFrameConvertDialogs.h"

class CFrameConvertPrompts : public IFrameConvertDialogs {
public:
    bool AskProjectConvert(CProject&, TProjectConvertChoice*) override { return false; }
    bool AskPagesToRemove(CProject&, const QString&, int, bool, std::vector<WORD>*) override { return false; }
};

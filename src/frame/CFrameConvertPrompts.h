#pragma once
// The program's answers to the conversion dialogs. The product-choice dialog
// and the organizer's form of the removal dialog are not part of the program
// yet: until they are, they answer as their Cancel does, so a conversion ends
// without changing the book. The removal dialog over the page list is real.

#include "frame/IFrameConvertDialogs.h"

class CFrameConvertPrompts : public IFrameConvertDialogs {
public:
    bool AskProjectConvert(CProject&, TProjectConvertChoice*) override { return false; }
    bool AskPagesToRemove(CProject& book, const QString& pageKind, int count, bool fromOrganizer,
                          std::vector<WORD>* pages) override;
};

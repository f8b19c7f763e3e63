#pragma once
// The dialogs of the book-type conversion: the product choice and the
// choice of pages to remove when the new product has fewer pages of a kind.
// The program implements them over its dialogs; tests script the answers.
// GUI thread only.

#include "platform/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CProject;

// What the product choice ends with after OK.
struct TProjectConvertChoice {
    // The book made for the chosen product (handed to the caller); null when
    // it could not be made.
    std::unique_ptr<CProject> book;
    // The chosen page value as a number; 0 when it is not a number.
    int pageValue = 0;
    QString bookTypeDisplayName;
};

class IFrameConvertDialogs {
public:
    virtual ~IFrameConvertDialogs() = default;

    // The product choice over the open book, ending with the confirming
    // question; false when the user cancelled.
    virtual bool AskProjectConvert(CProject& book, TProjectConvertChoice* choice) = 0;
    // The user picks `count` pages of the kind to remove (the organizer's
    // form of the dialog when the conversion came from the organizer); false
    // when cancelled, else the chosen page indices.
    virtual bool AskPagesToRemove(CProject& book, const QString& pageKind, int count, bool fromOrganizer,
                                  std::vector<WORD>* pages) = 0;
};

#pragma once
// The dialogs of the frame's open command and of what follows an open: the
// file dialog, the template choice, the image link list and the two
// dialogs of an M-variant book. The program implements them over its own
// dialogs; tests script the answers. GUI thread only.

#include <QString>

#include <vector>

class CProject;

struct TOpenBookNameRequest {
    QString filter;      // "description|pattern|...|"
    QString startFolder;
    int currentStyle = 1; // the entry preselected
    bool organizerRequest = false;
};

struct TOpenBookName {
    QString path;
    QString folder; // the folder the dialog ended in
};

// The template choice's answers beside IDCANCEL.
constexpr int kTemplateChoiceEdit = 100;
constexpr int kTemplateChoiceAutoLayout = 101;
constexpr int kTemplateChoiceOrganizer = 102;

class IFrameOpenDialogs {
public:
    virtual ~IFrameOpenDialogs() = default;

    // The open dialog (caption kMsgFileOpenTitle, an existing file): false when the user
    // cancelled.
    virtual bool AskOpenBookName(const TOpenBookNameRequest& request, TOpenBookName* result) = 0;
    // What to do with a book template: 100, 101, 102 or IDCANCEL.
    virtual int AskTemplateChoice() = 0;
    // The list of the open book's linked pictures, modal.
    virtual void ShowImageLinkList() = 0;
    // After an M-variant book opened: 0 load every page, 1 choose pages,
    // -1 when the dialog did not end with OK.
    virtual int AskMultiGuide() = 0;
    // The pages of the book to load now (`chosen`) and those left for later
    // (`remaining`), ascending.
    virtual void AskMultiPages(const CProject& book, std::vector<int>* chosen, std::vector<int>* remaining) = 0;
};

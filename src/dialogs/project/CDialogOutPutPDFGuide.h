#pragma once
// The first window of the order output: it reminds the user to check the
// layout in the preview and, on its start button, checks the active book
// (unsaved changes, missing pictures, resolution and coverage of the image
// boxes). A book that passes is the user's choice: the order PDF for a book
// type ordered through an order form, else JPEG page images. The guide
// stays on screen under the windows of the output and is ended by whoever
// runs them, with IDOK after a finished output.

#include "platform/WinTypes.h"
#include "ui/CModalChoiceWait.h"
#include "ui/CQVXDialog.h"

#include <optional>
#include <vector>

class CProject;
class IModelSettings;
class IOutputDialogFrame;
class IUiServices;

// What the start button chose: the book that passed the checks and the
// output its book type takes.
struct TOutputChoice {
    CProject* book = nullptr;
    bool jpeg = false;
};

class CDialogOutPutPDFGuide : public CQVXDialog {
public:
    static constexpr int IDD = 421;

    // `messages` answers the questions (null: as Cancel); `settings` gives
    // the caution limits. Neither is owned.
    CDialogOutPutPDFGuide(IOutputDialogFrame* frame, IUiServices* messages, const IModelSettings& settings,
                          QWidget* parent = nullptr);

    // Shows the guide modally on the first call and runs until the start
    // button's checks pass (the choice; the guide stays on screen) or the
    // guide is closed (nothing).
    std::optional<TOutputChoice> WaitForChoice();
    // The start button: the book's checks; the choice when they passed.
    std::optional<TOutputChoice> CheckOutput();
    // The folder of the JPEG output: made when it is new, else confirmed by
    // the user; false when it could not be made or the user said No.
    bool PrepareJpegFolder(const QString& path);
    // The close box ends the guide with IDCANCEL.
    void reject() override { done(2); }

private:
    bool CheckMissingPicture(CProject& book);
    int Ask(int number, UINT type);
    int AskText(const QString& text, UINT type);

    IOutputDialogFrame* m_frame;
    IUiServices* m_messages;
    const IModelSettings& m_settings;
    CModalChoiceWait m_wait;
    std::optional<TOutputChoice> m_choice;
};

// The caution kinds (0 enlarged, 1 reduced, 2 uncovered) of every image box
// of the book that the page template does not fix, in page and object order.
std::vector<int> CollectOutputCautions(CProject& book);

// The folder the JPEG output starts in: the remembered one, else the
// desktop when it exists, else the program folder.
QString OutputStartFolder(const QString& remembered);

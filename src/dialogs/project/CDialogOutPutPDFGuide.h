#pragma once
// The first window of the order output: it reminds the user to check the
// layout in the preview and, on its start button, checks the active book
// (unsaved changes, missing pictures, resolution and coverage of the image
// boxes) before it hands the book to the PDF output dialog (a book type
// ordered through an order form) or writes JPEG page images into a folder
// the user names. It ends with IDOK only after one of those returned IDOK.

#include "ui/CQVXDialog.h"

#include <functional>
#include <vector>

class CProject;
class IOutputDialogFrame;

class CDialogOutPutPDFGuide : public CQVXDialog {
public:
    static constexpr int IDD = 421;

    // The windows the guide opens; the program fills them, tests script
    // them. A step that is not set answers as its Cancel does.
    struct TSteps {
        // The PDF output dialog with the book's option form: IDOK or IDCANCEL.
        std::function<int(CProject&)> runPdfDialog;
        // The folder chooser (mode 8) from the start folder: false when
        // cancelled, else the typed path and the folder shown.
        std::function<bool(const QString& startFolder, QString* path, QString* shownFolder)> chooseFolder;
        // The progress dialog of the JPEG output into the folder: IDOK or IDCANCEL.
        std::function<int(CProject&, const QString& folder)> runJpegOutput;
    };

    explicit CDialogOutPutPDFGuide(IOutputDialogFrame* frame, QWidget* parent = nullptr);

    void SetSteps(TSteps steps) { m_steps = std::move(steps); }
    int DoModal();
    // The start button: the whole check and output sequence; the guide
    // stays open unless the output ended with IDOK.
    void OnOutput();
    // The close box ends the guide with IDCANCEL.
    void reject() override { done(2); }

private:
    bool CheckMissingPicture(CProject& book);
    void OutputJpeg(CProject& book);

    IOutputDialogFrame* m_frame;
    TSteps m_steps;
};

// The caution kinds (0 enlarged, 1 reduced, 2 uncovered) of every image box
// of the book that the page template does not fix, in page and object order.
std::vector<int> CollectOutputCautions(CProject& book);

// The folder the JPEG output starts in: the remembered one, else the
// desktop when it exists, else the program folder.
QString OutputStartFolder(const QString& remembered);

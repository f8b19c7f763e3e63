#pragma once
// The order output as the frame runs it: the guide's choice, then the job
// its windows fill (the order form and the PDF file, or the folder of the
// JPEG pages), then the progress window's outcome. Each window stays on
// screen while the next one runs, and a cancel or a failure goes back to
// the window it came from, as the user left it: a failed or stopped PDF to
// the order form, a cancelled form or a failed JPEG output to the guide.
// GUI thread only.

#include <QString>

class CProject;
class IOutputDialogFrame;
struct TOutputChoice;
struct TPdfOutputJob;

// What the order form ended with.
enum class EOrderFormAnswer {
    Cancelled, // the form was cancelled; it has closed
    NoFile,    // the values were confirmed but no file chosen: the output ends as done
    Job,       // the job of the order PDF is filled
};

// The windows of the order output. The program opens its dialogs; tests
// script them.
class IOrderOutputWindows {
public:
    virtual ~IOrderOutputWindows() = default;

    // The guide's next choice; false once the guide was closed.
    virtual bool WaitForGuideChoice(TOutputChoice* choice) = 0;
    // The order form over the guide (opened on the first call, then waited
    // on again) with the PDF file after it.
    virtual EOrderFormAnswer WaitForOrderJob(CProject& book, TPdfOutputJob* job) = 0;
    // The folder of the JPEG pages, made or confirmed; false when the user
    // cancelled or the folder cannot be used. `shownFolder` is the folder
    // the chooser showed, remembered after a finished output.
    virtual bool AskJpegJob(CProject& book, TPdfOutputJob* job, QString* shownFolder) = 0;
    // The progress window of the job; true when it ended with OK after a
    // finished output.
    virtual bool RunProgress(const TPdfOutputJob& job, bool jpeg) = 0;
    // Opens the written order PDF.
    virtual void OpenPdf(const QString& path) = 0;
    // Ends the order form, then the guide, after a finished output.
    virtual void EndForm() = 0;
    virtual void EndGuide() = 0;
};

// Runs the order output until the user closes the guide or an output has
// finished.
void RunOrderOutput(IOrderOutputWindows& windows, IOutputDialogFrame& frame);

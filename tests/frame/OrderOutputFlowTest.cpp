/*
 * Runs RunOrderOutput against scripted windows instead of real dialogs and compares the steps it
 * takes. The flow asks for a guide choice, then goes either to the order form or to the JPEG
 * folder, and from there to the progress step. Each window takes its answers from the front of its
 * own list and adds a line to one shared log, so the log shows the order across the windows. A
 * fake frame records which folder the flow remembers.
 */
#include "frame/OrderOutputFlow.h"

#include "dialogs/project/CDialogOutPutPDFGuide.h"
#include "project/CProject.h"
#include "project/PdfOutputThread.h"

#include "support/FakeOutputDialogFrame.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The order output's windows as a script: every step is logged, and each
// window answers with the next answer of its own list (Cancel once that is
// empty).
class CScriptedOrderWindows final : public IOrderOutputWindows {
public:
    // The default is a cancelled form, which is also the answer once the list is used up. The path
    // matters for a Job answer alone.
    struct TFormAnswer {
        EOrderFormAnswer answer = EOrderFormAnswer::Cancelled;
        QString path;
    };

    // A closed guide leaves the choice untouched. Answers are taken off the list, so a flow that
    // returns to the guide too often meets an empty list and ends instead of looping.
    bool WaitForGuideChoice(TOutputChoice* choice) override
    {
        log << QStringLiteral("guide");
        if (guide.isEmpty())
            return false;
        *choice = {book, guide.takeFirst()};
        return true;
    }

    EOrderFormAnswer WaitForOrderJob(CProject& chosen, TPdfOutputJob* job) override
    {
        log << QStringLiteral("form");
        const TFormAnswer next = form.isEmpty() ? TFormAnswer{} : form.takeFirst();
        // The job is filled in for a Job answer alone; a cancelled form or a missing file leaves
        // it as the caller made it.
        if (next.answer == EOrderFormAnswer::Job) {
            job->project = &chosen;
            job->outputPath = next.path;
        }
        return next.answer;
    }

    bool AskJpegJob(CProject& chosen, TPdfOutputJob* job, QString* shownFolder) override
    {
        log << QStringLiteral("folder");
        if (jpegFolders.isEmpty())
            return false;
        job->project = &chosen;
        // The job's folder and the shown folder differ on purpose, so that the test can tell which
        // of the two is remembered: "/pages" is written to, "/shown" is kept.
        job->outputPath = jpegFolders.takeFirst();
        *shownFolder = QStringLiteral("/shown");
        return true;
    }

    bool RunProgress(const TPdfOutputJob& job, bool jpeg) override
    {
        log << (jpeg ? QStringLiteral("jpeg progress ") : QStringLiteral("pdf progress ")) + job.outputPath;
        EXPECT_EQ(job.project, book);
        EXPECT_EQ(job.plain, 0);
        // With no answer left the output counts as failed, and takeFirst is not reached on the
        // empty list.
        return !progress.isEmpty() && progress.takeFirst();
    }

    void OpenPdf(const QString& path) override { log << QStringLiteral("open ") + path; }
    void EndForm() override { log << QStringLiteral("end form"); }
    void EndGuide() override { log << QStringLiteral("end guide"); }

    CProject* book = nullptr;
    QList<bool> guide; // the choices: true JPEG, false order PDF
    QList<TFormAnswer> form;
    QStringList jpegFolders; // empty: the folder chooser is cancelled
    QList<bool> progress;
    QStringList log;
};

using EAnswer = EOrderFormAnswer;

// In "written at the second try" the guide's false leads to the form, /a.pdf fails and the form
// comes again, then /b.pdf succeeds, is opened, and the form and the guide are ended in that
// order.
TEST(OrderOutputFlowTest, StepsRunInOrderAndACancelOrFailureGoesBackToTheWindowBelow)
{
    const struct {
        const char* name;
        QList<bool> guide;
        QList<CScriptedOrderWindows::TFormAnswer> form;
        QStringList jpegFolders;
        QList<bool> progress;
        QStringList log;
        QString remembered; // the JPEG folder remembered afterwards
    } cases[] = {
        {"guide closed", {}, {}, {}, {}, {"guide"}, {}},
        {"order PDF written",
         {false},
         {{EAnswer::Job, "/o.pdf"}},
         {},
         {true},
         {"guide", "form", "pdf progress /o.pdf", "open /o.pdf", "end form", "end guide"},
         {}},
        {"failed PDF back to the form, cancelled form back to the guide",
         {false},
         {{EAnswer::Job, "/a.pdf"}, {EAnswer::Cancelled, {}}},
         {},
         {false},
         {"guide", "form", "pdf progress /a.pdf", "form", "guide"},
         {}},
        {"written at the second try",
         {false},
         {{EAnswer::Job, "/a.pdf"}, {EAnswer::Job, "/b.pdf"}},
         {},
         {false, true},
         {"guide", "form", "pdf progress /a.pdf", "form", "pdf progress /b.pdf", "open /b.pdf", "end form",
          "end guide"},
         {}},
        {"no file chosen ends the output", {false}, {{EAnswer::NoFile, {}}}, {}, {}, {"guide", "form", "end form", "end guide"}, {}},
        {"JPEG written", {true}, {}, {"/pages"}, {true}, {"guide", "folder", "jpeg progress /pages", "end guide"}, "/shown"},
        {"JPEG stopped back to the guide",
         {true},
         {},
         {"/pages"},
         {false},
         {"guide", "folder", "jpeg progress /pages", "guide"},
         {}},
        {"folder cancelled, then the order PDF",
         {true, false},
         {{EAnswer::Job, "/o.pdf"}},
         {},
         {true},
         {"guide", "folder", "guide", "form", "pdf progress /o.pdf", "open /o.pdf", "end form", "end guide"},
         {}},
    };
    CProject book;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedOrderWindows windows;
        windows.book = &book;
        windows.guide = c.guide;
        windows.form = c.form;
        windows.jpegFolders = c.jpegFolders;
        windows.progress = c.progress;
        // A new frame for each case, so that its folder and its count of settings start afresh.
        CFakeOutputDialogFrame frame;
        RunOrderOutput(windows, frame);
        // The whole log is compared, so an extra step fails the case as well as a missing or
        // misplaced one.
        EXPECT_EQ(windows.log, c.log);
        EXPECT_EQ(frame.pdfFolder, c.remembered);
        // The folder is set once after written JPEGs. After a PDF, a cancelled chooser or a
        // stopped output it is not set, not even to an empty value.
        EXPECT_EQ(frame.folderSets, c.remembered.isEmpty() ? 0 : 1);
    }
}

} // namespace

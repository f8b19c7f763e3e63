#pragma once
// The output commands' dialogs for tests: every request is recorded and
// answered from the fields the test sets (cancel while no answer is set).
#include "frame/IFrameOutputPrompts.h"
#include "frame/IFrameOutputServices.h"
#include "project/CProject.h"
#include "project/PdfOutputThread.h"

#include <QList>

#include <functional>

class CFakeFrameOutputPrompts : public IFrameOutputPrompts {
public:
    bool AskThumbFile(const TThumbFileRequest& request, TThumbFileChoice* choice) override
    {
        m_thumbRequests.append(request);
        if (m_onDialog)
            m_onDialog();
        if (m_thumbChoices.isEmpty())
            return false;
        *choice = m_thumbChoices.takeFirst();
        return true;
    }
    bool AskPlainFile(const TPlainFileRequest& request, QString* path) override
    {
        m_plainRequests.append(request);
        if (m_onDialog)
            m_onDialog();
        if (m_plainChoices.isEmpty())
            return false;
        *path = m_plainChoices.takeFirst();
        return true;
    }
    bool AskPageTemplateOutput(CQVXLayerManagerList&, CQVXLayerManager&, TPageTemplateOutput* output) override
    {
        ++m_templateDialogs;
        if (m_onDialog)
            m_onDialog();
        if (m_templateOutput.path.isEmpty())
            return false;
        *output = m_templateOutput;
        return true;
    }
    bool RunOutputBox(CQVXLayerManagerList&, CQVXLayerManager&) override { return ++m_boxDialogs, m_boxWritten; }
    bool RunOutputGuideLine(CQVXLayerManagerList&, CQVXLayerManager&, TQVXGuideLineSet&) override
    {
        return ++m_guideDialogs, m_guidesWritten;
    }
    void RunPreview(CProject&, int startPage, const CQVXPreViewOverLap* overlap) override
    {
        m_previewPages.append(startPage);
        m_previewOverlap = overlap;
        if (m_onPreview)
            m_onPreview();
    }
    void RunOrderPdfGuide(CProject&) override
    {
        ++m_orderPdfGuides;
        if (m_onOrderPdf)
            m_onOrderPdf();
    }
    // Runs a given worker to its end as the dialog does, with the book's
    // output flag set (or, with m_cancelOutput, cleared as a Yes to the
    // dialog's cancel question clears it); true as after the OK of a
    // finished output.
    bool RunOutputProgress(CProject& book, const TOutputProgressRun& run) override
    {
        if (!run.worker) {
            m_pdfPaths.append(run.path);
            return m_pdfDone;
        }
        m_jpegFolders.append(run.path);
        book.outputRunning.store(m_cancelOutput ? 0 : 1);
        auto job = std::make_shared<TPdfOutputJob>();
        job->project = &book;
        const int result = run.worker(job);
        book.outputRunning.store(0);
        return result == 0;
    }

    // Runs while a file dialog or the page-template dialog is open.
    std::function<void()> m_onDialog;
    QList<TThumbFileRequest> m_thumbRequests;
    QList<TThumbFileChoice> m_thumbChoices;
    QList<TPlainFileRequest> m_plainRequests;
    QStringList m_plainChoices;
    TPageTemplateOutput m_templateOutput;
    int m_templateDialogs = 0;
    int m_boxDialogs = 0;
    bool m_boxWritten = false;
    int m_guideDialogs = 0;
    bool m_guidesWritten = false;
    QList<int> m_previewPages;
    const CQVXPreViewOverLap* m_previewOverlap = nullptr;
    std::function<void()> m_onPreview;
    int m_orderPdfGuides = 0;
    std::function<void()> m_onOrderPdf;
    QStringList m_pdfPaths;
    bool m_pdfDone = false;
    QStringList m_jpegFolders;
    bool m_cancelOutput = false;
};

class CFakeFrameOutputServices : public IFrameOutputServices {
public:
    bool IsTestMode() const override { return m_testMode; }
    QString GetPreviousPageDataPath() const override { return m_previousPageDataPath; }
    QString GetPdfOutputFolder() const override { return m_pdfFolder; }
    void SetPdfOutputFolder(const QString& folder) override { m_pdfFolder = folder; }
    void OpenWithShell(const QString& path) override { m_opened.append(path); }
    void ShowText(const QString& text) override { m_texts.append(text); }

    bool m_testMode = false;
    QString m_previousPageDataPath;
    QString m_pdfFolder;
    QStringList m_opened;
    QStringList m_texts;
};

#pragma once
// The program's own answers to the output commands' dialogs: the chooser
// with thumbnails (358), the plain file dialogs, the order output guide and
// the PDF progress window, the book preview and the page-template, box and
// guide-line output.
// Modal; GUI thread only.

#include "frame/IFrameOutputPrompts.h"

class IBoxOutputLibrary;
class IDialogFrame;
class IOrderPageService;
class IOutputDialogFrame;
class QWidget;

class CFrameOutputPrompts : public IFrameOutputPrompts {
public:
    // The dialogs' parent and the frame the chooser reads (not owned; either may be null).
    CFrameOutputPrompts(QWidget* parent, IDialogFrame* dialogFrame) : m_parent(parent), m_dialogFrame(dialogFrame) {}

    bool AskThumbFile(const TThumbFileRequest& request, TThumbFileChoice* choice) override;
    bool AskPlainFile(const TPlainFileRequest& request, QString* path) override;
    // The save dialogs start in the folder their pane shows.
    bool AskPageTemplateOutput(CQVXLayerManagerList& history, CQVXLayerManager& state,
                               TPageTemplateOutput* output) override;
    bool RunOutputBox(CQVXLayerManagerList& history, CQVXLayerManager& state) override;
    bool RunOutputGuideLine(CQVXLayerManagerList& history, CQVXLayerManager& state,
                            TQVXGuideLineSet& guides) override;
    void RunPreview(CProject& book, int startPage, const CQVXPreViewOverLap* overlap) override;
    void RunOrderPdfGuide(CProject& book) override;
    bool RunOutputProgress(CProject& book, const TOutputProgressRun& run) override;

    // What the order output reads of the frame and the service (not owned;
    // without a frame the guide answers as its Cancel does).
    void SetOrderOutput(IOutputDialogFrame* frame, IOrderPageService* service)
    {
        m_outputFrame = frame;
        m_orderService = service;
    }
    // The PDF output dialog's height limit (0 or less: none).
    void SetPdfVerticalLimit(int limit) { m_pdfVerticalLimit = limit; }
    // The box library the box output keeps up to date (not owned; may be null).
    void SetBoxOutputLibrary(IBoxOutputLibrary* library) { m_boxLibrary = library; }

private:
    QWidget* m_parent;
    IDialogFrame* m_dialogFrame;
    IOutputDialogFrame* m_outputFrame = nullptr;
    IOrderPageService* m_orderService = nullptr;
    int m_pdfVerticalLimit = 0;
    IBoxOutputLibrary* m_boxLibrary = nullptr;
};

#pragma once
// The program's own answers to the output commands' dialogs: the chooser
// with thumbnails (358), the plain file dialogs, the order output guide and
// the PDF progress window, the book preview and the page-template, box and
// guide-line output.
// Modal; GUI thread only.

#include "frame/IFrameOutputPrompts.h"

class IBoxOutputLibrary;
class IDefinitionServices;
class IDialogFrame;
class IModelSettings;
class IOrderPageService;
class IOutputDialogFrame;
class IUiServices;
class QWidget;

// What the order output's windows read beside the dialogs' parent, none
// owned. Without a frame or settings the order output does not open; without
// messages every question answers as Cancel; without definitions no font
// counts as installed; without the service the order page stays shut.
struct TOrderOutputRoles {
    IOutputDialogFrame* frame = nullptr;
    IOrderPageService* orderService = nullptr;
    IUiServices* messages = nullptr;
    const IModelSettings* settings = nullptr;
    const IDefinitionServices* definitions = nullptr;
};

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

    // What the order output reads; its messages also serve the progress
    // window of the other outputs.
    void SetOrderOutput(const TOrderOutputRoles& roles) { m_order = roles; }
    // The PDF output dialog's height limit (0 or less: none).
    void SetPdfVerticalLimit(int limit) { m_pdfVerticalLimit = limit; }
    // The box library the box output keeps up to date (not owned; may be null).
    void SetBoxOutputLibrary(IBoxOutputLibrary* library) { m_boxLibrary = library; }

private:
    QWidget* m_parent;
    IDialogFrame* m_dialogFrame;
    TOrderOutputRoles m_order;
    int m_pdfVerticalLimit = 0;
    IBoxOutputLibrary* m_boxLibrary = nullptr;
};

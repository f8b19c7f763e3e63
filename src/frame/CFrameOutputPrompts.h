#pragma once
// The program's own answers to the output commands' dialogs: the chooser
// with thumbnails (358) and the plain file dialogs. The output dialogs that
// the program does not have yet (preview, order-PDF guide, page-template,
// box and guide-line output, PDF progress) answer as their Cancel does.
// Modal; GUI thread only.

#include "frame/IFrameOutputPrompts.h"

class IDialogFrame;
class QWidget;

class CFrameOutputPrompts : public IFrameOutputPrompts {
public:
    // The dialogs' parent and the frame the chooser reads (not owned; either may be null).
    CFrameOutputPrompts(QWidget* parent, IDialogFrame* dialogFrame) : m_parent(parent), m_dialogFrame(dialogFrame) {}

    bool AskThumbFile(const TThumbFileRequest& request, TThumbFileChoice* choice) override;
    bool AskPlainFile(const TPlainFileRequest& request, QString* path) override;
    bool AskPageTemplateOutput(CQVXLayerManagerList&, CQVXLayerManager&, TPageTemplateOutput*) override { return false; }
    bool RunOutputBox(CQVXLayerManagerList&, CQVXLayerManager&) override { return false; }
    bool RunOutputGuideLine(CQVXLayerManagerList&, CQVXLayerManager&, TQVXGuideLineSet&) override { return false; }
    void RunPreview(CProject&, int, const CQVXPreViewOverLap*) override {}
    void RunOrderPdfGuide(CProject&) override {}
    bool RunPdfOutput(CProject&, const QString&) override { return false; }

private:
    QWidget* m_parent;
    IDialogFrame* m_dialogFrame;
};

#pragma once
// The main frame as the box and page-template panes see it: the active page
// view's selected free images, the open book and its active page, the office's
// book index, and the frame's template list (every template file of the
// page-template folder, read when the frame creates its panes). A child of
// the frame, which hands it to both panes.
#include "panes/IBoxPaneFrame.h"
#include "panes/IPageTemplatePaneFrame.h"
#include "project/PageTemplateFiles.h"

#include <QObject>

#include <functional>

class CBoxPane;
class CMainFrame;
class CPageTemplatePane;

class CFrameTemplatePanes : public QObject, public IBoxPaneFrame, public IPageTemplatePaneFrame {
public:
    // busy: while the frame fills every page, the template list waits.
    CFrameTemplatePanes(CMainFrame& frame, std::function<bool()> busy);
    ~CFrameTemplatePanes() override;

    static CBoxPane* BoxPaneOf(const CMainFrame& frame);
    // After the save-page-template command (ID_QVX_SAVE_PAGE_TEMPLATE) wrote a template: the
    // listing stops, an older entry of the path goes and the file is read
    // into the list.
    void OnPageTemplateSaved(const QString& path);
    static CPageTemplatePane* PageTemplatePaneOf(const CMainFrame& frame);

    // IBoxPaneFrame
    bool GetSelectedFreeImages(std::vector<const CQVX_LayerObject_Box*>& out) const override;
    bool GetActivePageThumbData(std::vector<TQVXBoxPhoto>& out) const override;
    bool HasActivePage() const override;
    const CPageWhiteBase* GetActiveWhiteBase() const override;
    void RemoveEmptyBoxes() override;

    // IPageTemplatePaneFrame
    const CProject* GetTemplateProject() const override;
    int GetActivePageIndex() const override;
    std::unique_ptr<CQVXXmlBookIndex> LoadBookIndex() const override;
    CPageTemplateList* GetTemplateList() const override;
    void ApplyPageTemplates(int how, const QStringList& paths) override;
    bool IsFrameBusy() const override;

private:
    CMainFrame& m_frame;
    std::function<bool()> m_busy;
    mutable CPageTemplateList m_templates;
};

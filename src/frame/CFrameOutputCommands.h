#pragma once
// The output and page-data commands of the open book: the preview, the order
// PDF, the PDF file, JPEG files of all pages; the active page's page data and
// JPEG out and in, its page template, boxes and guide lines; rasterizing
// texts, replacing every page by a folder's JPEG pictures, and applying a
// page template to the active page. Built from the frame's book and window
// roles; the dialogs and services come later (SetRoles), and until then the
// commands do nothing.

#include "frame/CFrameCommandTable.h"
#include "frame/OutputCommandRules.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CQVXProgressDlg;
class IFrameOutputBook;
class IFrameOutputPrompts;
class IFrameOutputServices;
class IFrameOutputWindow;
class IFrameQuestions;

class CFrameOutputCommands : public IFrameCommandGroup {
public:
    // The roles are not owned and outlive the group.
    CFrameOutputCommands(IFrameOutputBook& book, IFrameOutputWindow& window);

    // The dialogs, services and questions of the commands (not owned; they
    // outlive the group).
    void SetRoles(IFrameOutputPrompts& prompts, IFrameOutputServices& services, IFrameQuestions& questions);
    // Every command runs only with the roles and a book.
    void Register(CFrameCommandTable& table) override;
    // What the commands' update rules read, and the rules applied: each
    // command with whether it is enabled.
    TOutputCommandState GetOutputCommandState() const;
    void UpdateCommands(const std::function<void(int, bool)>& enable) const;

    void OnOutputPageData();
    void ExportActivePageAsJpeg(bool highQuality);
    void OnReplaceByPageData();
    void OnReplaceByJpeg();
    void OnPreview();
    void OnOrderPdf();
    void OnExportPdf();
    void OnExportAllPagesJpeg(bool highQuality);
    void OnSavePageTemplate();
    void OnOutputBox();
    void OnOutputGuideLine();
    void OnRasterizePage();
    void OnRasterizeAllPages();
    void OnReplaceAllPagesJpeg();
    // Applies a page template or page-data file to the active page.
    void ApplyPageTemplateFile(const QString& path);
    // The template panes' and a page view's drop of templates (also
    // WM_QVX_APPLYPAGETEMPLATE and WM_QVX_DROPPAGETEMPLATE); the list lives
    // through the call.
    void OnApplyPageTemplate(WPARAM kind, const QStringList* paths);
    void OnDropPageTemplate(const QStringList* paths);
    QStringList GetPageTemplatePaths() const;

private:
    // The progress run: modeless, range 0 to 1000, shown at 0.
    std::unique_ptr<CQVXProgressDlg> StartProgressRun(int caption);
    // The bar full and shown, then the window closed.
    static void EndProgressRun(std::unique_ptr<CQVXProgressDlg>& progress);
    // Rasterizes one page, through its window when it has one; an
    // EQVXRasterizeResult.
    int RasterizeOnePage(int page);
    // Empties the page but for the objects its page template fixed.
    void EmptyPageKeepingFixed(int page);
    // A page replaced without a window: its unit back, the notice posted,
    // its history reduced to the new state.
    void RefreshReplacedPage(int page, int unit);

    IFrameOutputBook& m_book;
    IFrameOutputWindow& m_window;
    IFrameOutputPrompts* m_prompts = nullptr;   // not owned
    IFrameOutputServices* m_services = nullptr; // not owned
    IFrameQuestions* m_questions = nullptr;     // not owned
    // 1 while the order-PDF guide or the preview is open.
    int m_nOrderPdf = 0;
    int m_nPreview = 0;
};

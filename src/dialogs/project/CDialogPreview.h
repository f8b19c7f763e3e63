#pragma once
// The book preview (dialog 353): the open book full screen as the customer
// will receive it, in four views: 0 the finished image of a page (scaled to
// the screen, cut to its finished size by the trim mask), 1 the page list,
// 2 the page at its actual size on this screen, 3 the overlap view (two
// preview areas that lie on each other in the bound book, the first half
// transparent over the second). Two floating bars appear while the mouse
// moves and hide two seconds after it stops.
//
// PrepareImages copies every page state, picks a thumbnail per page and
// renders the overlap areas into JPEG files of the per-user preview folder;
// the page JPEGs are rendered when a page is first shown and deleted when
// DoModal returns. Without a per-user root nothing is written or deleted and
// the views stay empty.
//
// Ownership: the dialog owns its page states, render copies, thumbnails and
// overlap groups; the project is only read during PrepareImages. Screen
// pixels are Qt's logical pixels, the unit GetScreenPixelsPerInch counts in.
// GUI thread only.

#include "dialogs/project/CDialogPreviewRules.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"
#include "ui/CQVXImageWndPreview.h"

#include <QFont>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class CDialogPreviewPageControl;
class CDialogPreviewTypeControl;
class CKD_ImageWndMsgData;
class CProject;
class CQVXLayerManager;
class CQVXPreViewOverLap;
class CQVXPreViewOverLapPage;
struct CKD_DibBuffer;
struct CPageWhiteBase;

enum EPreviewView : int {
    PREVIEWVIEW_FINISHED = 0,
    PREVIEWVIEW_PAGELIST = 1,
    PREVIEWVIEW_ACTUALSIZE = 2,
    PREVIEWVIEW_OVERLAP = 3,
};

// The preview window's owner message.
constexpr UINT WM_QVX_PREVIEWNOTIFY = 32797;

class CDialogPreview : public CQVXDialog, public CAppMessageHandler, public IPreviewWindowOwner {
public:
    static constexpr int IDD = 353;
    explicit CDialogPreview(QWidget* parent = nullptr);
    ~CDialogPreview() override;

    // Before DoModal: `page` is shown first; `overlap` may be null.
    void PrepareImages(CProject* project, int page, const CQVXPreViewOverLap* overlap);
    // IDOK when closed with the close button; the page JPEGs written are
    // deleted afterwards.
    int DoModal();
    // What DoModal deletes: the finished-image and actual-size JPEGs that exist.
    void DeletePageImages();

    // IPreviewWindowOwner
    int GetPreviewViewMode() const override { return m_nView; }
    void DrawPageList(QPainter& painter) override;
    void DrawOverlapView(QPainter& painter) override;
    void DrawTrimMask(QPainter& painter, POINT pageTopLeft, double zoom) override;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The page commands (1038, 1036, 1051, 1082), views (1089, 1090, 1091,
    // 1364) and close (1083).
    void OnCommand(int id);
    // The bar timer's handler.
    void OnBarTimer();

    // The page-list cell of page index (see GetPreviewPageCellRect).
    RECT GetPageCellRect(int index, bool areaOnly) const;
    // The screen the pages are fitted to; set by PrepareImages from the
    // dialog's screen.
    void SetScreenSize(QSize size) { m_screenSize = size; }

    int GetView() const { return m_nView; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetCurrentGroup() const { return m_nCurrentGroup; }
    int GetOverlapGroupCount() const { return int(m_overlapGroups.size()); }
    const CQVXPreViewOverLapPage* GetOverlapGroup(int index) const;
    const QStringList& GetFinishedPaths() const { return m_finishedPaths; }
    const QStringList& GetActualPaths() const { return m_actualPaths; }
    const QStringList& GetCaptions() const { return m_captions; }
    const CKD_DibBuffer* GetPagePicture(int index) const;
    CQVXImageWndPreview* GetPreviewWindow() const { return m_wndPreview; }
    CDialogPreviewPageControl* GetPageBar() const { return m_pageBar; }
    CDialogPreviewTypeControl* GetTypeBar() const { return m_typeBar; }

    void setVisible(bool visible) override;

protected:
    bool OnInitDialog();
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Losing the focus stops the bar timer: the bars stay as they are.
    void changeEvent(QEvent* event) override;

private:
    void OnPreviewNotify(UINT code, const CKD_ImageWndMsgData* data);
    void ShowPage(int index);
    void UpdateBars();
    void ShowBars();
    void PlaceBars();
    void Navigate(int command);
    // 1 loaded, 0 not, -1 a missing copy: the finished-image copies' flags.
    std::vector<int> LoadedFlags() const;
    const CPageWhiteBase* WhiteBaseOf(int index) const;
    int HitPageCell(POINT point) const;
    void RenderOverlapGroups(CProject& project, const CQVXPreViewOverLap& overlap);

    CQVXImageWndPreview* m_wndPreview = nullptr;
    CDialogPreviewPageControl* m_pageBar = nullptr;
    CDialogPreviewTypeControl* m_typeBar = nullptr;
    std::vector<std::unique_ptr<CQVXLayerManager>> m_pageStates;
    std::vector<std::unique_ptr<CQVXLayerManager>> m_finishedCopies;
    std::vector<std::unique_ptr<CQVXLayerManager>> m_actualCopies;
    QStringList m_finishedPaths;
    QStringList m_actualPaths;
    std::vector<std::unique_ptr<CKD_DibBuffer>> m_pagePictures;
    QStringList m_captions;
    int m_nCurrentPage = -1;
    int m_nCurrentGroup = 0;
    int m_nView = PREVIEWVIEW_FINISHED;
    QFont m_dialogFont;
    QFont m_captionFont;
    QFont m_titleFont;
    QFont m_overlapFont;
    int m_nCaptionHeight = 0;
    bool m_bDragging = false;
    QTimer m_barTimer;
    std::vector<std::unique_ptr<CQVXPreViewOverLapPage>> m_overlapGroups;
    int m_nPageBarTop = 0;
    POINT m_lastMouse{-1, -1};
    QSize m_screenSize;
    QString m_workFolder; // ends with "/"; empty without a per-user root
    bool m_bInitialised = false;
};

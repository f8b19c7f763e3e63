#pragma once
// The dialogs that show the photo pool: the empty-pool prompt, and the list
// view and one-screen view on a common base. A view dialog holds the photos
// that pass the current search, in pool order, and the user's choice among
// them (by position in that list); the used marks show which photos the pages
// hold. The pool view drives them through the calls below.

#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/AutoPoolFolderReader.h"
#include "autolayout/IAutoPoolGridHost.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class CQVXAutoWnd;

class CQVXAutoNoSelectDlg : public QWidget {
public:
    explicit CQVXAutoNoSelectDlg(CQVXAutoWnd* view, QWidget* parent = nullptr);

    // Dropped files and folders as the view dialogs take them; nothing while
    // a Selvaro photo list is in use.
    void OnDropFiles(const QStringList& dropped);
    void SetSubfolderQuestion(CAutoPoolFolderReader::Question question) { m_question = std::move(question); }

    // The rounded label (caps included), centred in the client area.
    QRect GetLabelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Posts the top bar's add-folder command (1083).
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    CQVXAutoWnd* m_view; // not owned
    CAutoPoolFolderReader::Question m_question; // empty: the subfolder dialog
};

class CQVXAutoThumbBaseDlg : public QWidget, public IAutoPoolGridHost {
public:
    using ItemPtr = std::shared_ptr<CQVXAutoThumbnailData>;

    explicit CQVXAutoThumbBaseDlg(CQVXAutoWnd* view, QWidget* parent = nullptr);

    // Rebuilds the shown list from the pool's search-matching photos; chosen
    // photos still shown stay chosen, the marks are cleared.
    virtual void SetPoolItems(const std::vector<ItemPtr>& shown);
    int GetItemCount() const { return int(m_paths.size()); }
    // Position of the first shown photo with this image path, or -1.
    int FindItem(const QString& path) const;

    std::vector<int> GetChosenPositions() const { return m_chosen; }
    QStringList GetChosenPaths() const;
    void ClearSelection() { m_chosen.clear(); }
    // Chooses the first shown photo with this path (nothing when none).
    void ChoosePath(const QString& path);
    void ChoosePositions(const std::vector<int>& positions);

    void ClearMarks() { m_marked.assign(m_paths.size(), false); }
    void MarkPosition(int position);
    bool IsMarked(int position) const;

    void SetShowThumbInfo(bool show) { m_showThumbInfo = show; }
    bool GetShowThumbInfo() const { return m_showThumbInfo; }

    // Thumbnails on one row of the grid (the strip counts its cells across).
    virtual int GetCellsPerRow() const { return 1; }
    // Row of the grid, or first cell of the strip, shown at the top or left.
    virtual void SetScrollPosition(int position) { m_scrollPosition = position; }
    int GetScrollPosition() const { return m_scrollPosition; }

    // The pool's order changed under the grid (WM_QVX_THUMBACTIVATE 5, -1).
    virtual void OnPoolOrderChanged() {}
    // The shown view's choice became empty (WM_QVX_NOSELECTION).
    virtual void OnNoSelection() {}

    // Dropped files and folders: folders are read asking about each
    // subfolder, usable photos are added to the pool.
    void OnDropFiles(const QStringList& dropped);
    // Replaces the subfolder dialog (tests script the answers).
    void SetSubfolderQuestion(CAutoPoolFolderReader::Question question) { m_question = std::move(question); }

    // The thumbnail size of the list view's slider.
    void SetCellSize(int size) { m_cellSize = size; }
    int GetCellSize() const { return m_cellSize; }

    // The settings the grid reads when it is readied; the pool view hands
    // them in (the Selvaro mode is read from the pool view itself).
    void SetGridOptions(const TAutoGridOptions& options) { m_gridOptions = options; }

    // IAutoPoolGridHost
    TAutoGridOptions GetGridOptions() const override;
    std::mutex& GetPoolLock() override;
    const CKD_DibBuffer* GetPoolPicture(int position, const QString& path) const override;
    int GetCurrentView() const override;
    bool IsPoolBusy() const override;
    void GetViewSelection(QStringList& paths, std::vector<int>& positions) const override;
    void RunPoolCommand(UINT command) override;
    std::vector<int> GetShownPoolIndexes() const override;
    void MovePoolItems(int insertAt, const std::vector<int>& poolIndexes) override;

protected:
    CQVXAutoWnd* m_view; // not owned
    QStringList m_paths; // image paths of the shown photos
    std::vector<int> m_chosen;
    std::vector<bool> m_marked;
    bool m_showThumbInfo = true;
    int m_scrollPosition = 0;
    TAutoGridOptions m_gridOptions;
    int m_cellSize = 0;
    CAutoPoolFolderReader::Question m_question; // empty: the subfolder dialog
};

class CQVXAutoThumbListDlg : public CQVXAutoThumbBaseDlg {
public:
    using CQVXAutoThumbBaseDlg::CQVXAutoThumbBaseDlg;
};

class CQVXAutoThumbLargeDlg : public CQVXAutoThumbBaseDlg {
public:
    using CQVXAutoThumbBaseDlg::CQVXAutoThumbBaseDlg;
};

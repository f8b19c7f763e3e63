#pragma once
// The automatic layout's photo pool view: owns the pool and shows it through
// its two bars and three child dialogs (the empty-pool prompt, the list view
// and the one-screen view), keeps the count text and the progress window of
// an addition, and passes the pool's follow-ups to the frame side through
// IAutoPoolOwner; it takes its photos' sources from IAutoPoolSources.

#include "autolayout/IAutoPoolHost.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class CAutoThumbDlgBarBottom;
class CAutoThumbDlgBarTop;
class CQVXAutoNoSelectDlg;
class CQVXAutoPhotoPool;
class CQVXAutoThumbBaseDlg;
class CQVXAutoThumbLargeDlg;
class CQVXAutoThumbListDlg;
class CQVXProgressDlg;
class IAutoPoolFileChooser;
class IAutoPoolOwner;
class IAutoPoolSources;
class IAutoThumbSliderStore;
class IModelColourProfiles;
class IPaneHost;
class IUiServices;
struct TAutoGridOptions;

enum EAutoPoolView {
    AUTOVIEW_NONE = -1, // the empty-pool prompt
    AUTOVIEW_LIST = 0,
    AUTOVIEW_LARGE = 3, // the one-screen view
};

class CQVXAutoWnd : public QWidget, public IAutoPoolHost {
public:
    CQVXAutoWnd(IAutoPoolOwner* owner, IAutoPoolSources* sources, QWidget* parent = nullptr);
    ~CQVXAutoWnd() override;

    CQVXAutoPhotoPool& GetPool() { return *m_pool; }

    void AddImageFiles(const QStringList& paths);
    void AddFolder(const QString& folder, bool withSubfolders);
    void AddImageFilesWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                  const std::vector<unsigned>& angles);
    // Entry j: a path and its position in the shown list.
    void RemoveFromPool(const QStringList& paths, const std::vector<int>& positions);
    // The removal the bars and the frame ask for: pool, views, the frame's
    // follow-up, and the prompt when the pool is empty.
    void OnRemovePoolImages(const QStringList& paths, const std::vector<int>& positions);
    // Turns the chosen photos of the shown view by -90 or 90.
    void RotateSelection(double angle);
    void NotifyFilesChanged(const QStringList& changed, const QStringList& removed);

    void SwitchView(int view);
    // An activated photo goes to the frame side to be loaded.
    void ShowPoolImage(const QString& path);
    // A drop in the list moved photos: no sort order any more, views re-read.
    void ResetSortAfterMove();
    // The search and sort of the top bar: the pool, then both views.
    void ApplySearch(const QString& text);
    void SortPool(int sortChoice, bool ascending);
    // Both view dialogs read the pool's shown photos again.
    void RefreshViews();

    // What the frame side lends the bars and grids: the top bar's chooser,
    // the bottom bar's stored slider (read now, written when the bar goes)
    // and the grids' settings (the grids are made anew with them).
    void SetPoolServices(IAutoPoolFileChooser* chooser, IAutoThumbSliderStore* sliderStore,
                         const TAutoGridOptions& gridOptions);
    int GetCurrentView() const { return m_currentView; }
    int GetPreviousView() const { return m_previousView; }
    void SetShowThumbInfo(bool show);
    // Marks the photos the pages hold in both view dialogs.
    void MarkUsedImages(const QStringList& paths);
    void MarkUsedImagesByIndex(const std::vector<int>& shownPositions);
    bool MovePoolFiles(const QString& targetPath, const QStringList& paths, bool after);
    bool ReorderPoolSources(int start, const QString& firstSource, const QStringList& sources);
    // The shown view's choice changed.
    void OnPoolSelChanged();
    QStringList GetLastSelection() const { return m_lastSelection; }

    // Shell commands on the shown view's chosen photos.
    void OpenSelectionLocation();
    void ChooseOpenWithProgram();
    // What the open-with commands of the view and of its grids use
    // (CQVXAutoThumbnailBase::SetOpenWithRoles); not owned.
    void SetOpenWithRoles(const IUiServices* ui, IPaneHost* host);
    // What the one-screen view shows its photo through
    // (CQVXAutoThumbLargeDlg::SetColourProfiles); not owned.
    void SetColourProfiles(const IModelColourProfiles* profiles);

    // Takes over the project's organizer photo list; at close stores the pool there.
    void InitialUpdate();
    void CloseView();

    int GetPoolCount() const { return m_poolCount; }
    QString GetCountText() const;
    void UpdateCountText(int adding);

    CAutoThumbDlgBarTop* GetTopBar() const { return m_top; }
    CAutoThumbDlgBarBottom* GetBottomBar() const { return m_bottom; }
    CQVXAutoNoSelectDlg* GetNoSelectDlg() const { return m_noSelect; }
    CQVXAutoThumbListDlg* GetListDlg() const { return m_list; }
    CQVXAutoThumbLargeDlg* GetLargeDlg() const { return m_large; }
    // The dialog of the current view; null while the prompt shows.
    CQVXAutoThumbBaseDlg* GetShownDlg() const;

    // IAutoPoolHost
    void ShowAddProgress() override;
    bool IsAddProgressOpen() const override;
    void SetAddProgress(int position) override;
    void PoolItemLoaded(int index, const QString& imagePath) override;
    void PoolFilesChanged(const QStringList& changed, const QStringList& removed) override;
    void RunLayoutStep(int step) override;
    const TQVXSelvaroPhotoList* GetSelvaroList() const override;

    // Closes the progress window (the page strip does when it has rendered).
    void CloseAddProgress();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Shell seams: the file manager on a folder, the program chooser.
    virtual void OpenFolderInShell(const QString& folder);
    virtual QString ChooseProgram();

private:
    void AfterAdding();
    int ChosenCount() const;
    std::array<CQVXAutoThumbBaseDlg*, 2> ViewDialogs() const;

    IAutoPoolOwner* m_owner;     // not owned; may be null
    IAutoPoolSources* m_sources; // not owned; may be null
    IPaneHost* m_paneHost = nullptr; // not owned
    std::unique_ptr<CQVXAutoPhotoPool> m_pool;
    QPointer<CQVXProgressDlg> m_progress;
    CAutoThumbDlgBarTop* m_top;
    CAutoThumbDlgBarBottom* m_bottom;
    CQVXAutoNoSelectDlg* m_noSelect;
    CQVXAutoThumbListDlg* m_list;
    CQVXAutoThumbLargeDlg* m_large;
    int m_currentView = AUTOVIEW_NONE;
    int m_previousView = AUTOVIEW_NONE;
    bool m_showThumbInfo = true;
    int m_poolCount = 0;
    QStringList m_lastSelection;
};

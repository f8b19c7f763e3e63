#pragma once
// The automatic layout's photo pool view: owns the pool and shows its state
// (count text, progress window of an addition), and passes the pool's
// follow-ups to the frame side through IAutoPoolOwner.

#include "autolayout/IAutoPoolHost.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class CQVXAutoPhotoPool;
class CQVXProgressDlg;
class IAutoPoolOwner;

class CQVXAutoWnd : public QWidget, public IAutoPoolHost {
public:
    explicit CQVXAutoWnd(IAutoPoolOwner* owner, QWidget* parent = nullptr);
    ~CQVXAutoWnd() override;

    CQVXAutoPhotoPool& GetPool() { return *m_pool; }

    void AddImageFiles(const QStringList& paths);
    void AddFolder(const QString& folder, bool withSubfolders);
    void AddImageFilesWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                  const std::vector<unsigned>& angles);
    void RemoveFromPool(const QStringList& paths, const std::vector<int>& positions);
    void RotateSelection(const std::vector<int>& shownPositions, double angle);
    void NotifyFilesChanged(const QStringList& changed, const QStringList& removed);

    // Takes over the project's organizer photo list; at close stores the pool there.
    void InitialUpdate();
    void CloseView();

    int GetPoolCount() const { return m_poolCount; }
    QString GetCountText() const { return m_countText; }
    void UpdateCountText(int adding);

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

private:
    void RefreshViews();

    IAutoPoolOwner* m_owner; // not owned; may be null
    std::unique_ptr<CQVXAutoPhotoPool> m_pool;
    QPointer<CQVXProgressDlg> m_progress;
    int m_poolCount = 0;
    QString m_countText;
};

#include "autolayout/CQVXAutoWnd.h"

#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/IAutoPoolOwner.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXProgressDlg.h"

#include <QFileInfo>
#include <QProgressBar>

CQVXAutoWnd::CQVXAutoWnd(IAutoPoolOwner* owner, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_pool(std::make_unique<CQVXAutoPhotoPool>(this))
{
}

CQVXAutoWnd::~CQVXAutoWnd()
{
    m_pool.reset();
    CloseAddProgress();
}

void CQVXAutoWnd::RefreshViews() { m_poolCount = m_pool->GetCount(); }

void CQVXAutoWnd::UpdateCountText(int adding)
{
    const int count = adding == -1 ? m_poolCount : m_poolCount + adding;
    m_countText = QString::number(count);
}

void CQVXAutoWnd::AddImageFiles(const QStringList& paths)
{
    if (m_pool->AddImageFiles(paths)) {
        RefreshViews();
        UpdateCountText(-1);
    }
}

void CQVXAutoWnd::AddFolder(const QString& folder, bool withSubfolders)
{
    m_pool->AddFolder(folder, withSubfolders);
    RefreshViews();
    UpdateCountText(-1);
}

void CQVXAutoWnd::AddImageFilesWithSources(const QStringList& paths, const QStringList& sourcePaths,
                                           const std::vector<unsigned>& angles)
{
    if (m_pool->AddImageFilesWithSources(paths, sourcePaths, angles)) {
        RefreshViews();
        UpdateCountText(-1);
    }
}

void CQVXAutoWnd::RemoveFromPool(const QStringList& paths, const std::vector<int>& positions)
{
    if (paths.isEmpty())
        return;
    m_pool->RemoveFromPool(paths, positions);
    RefreshViews();
    UpdateCountText(-1);
}

void CQVXAutoWnd::RotateSelection(const std::vector<int>& shownPositions, double angle)
{
    m_pool->RotateShownItems(shownPositions, angle);
    RefreshViews();
    if (!m_owner)
        return;
    m_owner->ReloadShownImage();
    m_owner->RunPoolStep(AUTOPOOLSTEP_PLAN);
    m_owner->RunPoolStep(AUTOPOOLSTEP_CELLS);
    m_owner->RunPoolStep(AUTOPOOLSTEP_FILL);
}

void CQVXAutoWnd::NotifyFilesChanged(const QStringList& changed, const QStringList& removed)
{
    if (!m_owner)
        return;
    const QString shown = m_owner->GetInfoPanePath();
    if (shown.isEmpty())
        return;
    if (changed.contains(shown))
        m_owner->ReloadImageIfShown(shown);
    if (removed.contains(shown))
        m_owner->ClearInfoPane();
}

void CQVXAutoWnd::InitialUpdate()
{
    if (m_owner) {
        if (CKD_ThumbnailDataManager* list = m_owner->GetOrganizerPhotoList(false)) {
            std::vector<CQVXAutoPhotoPool::ItemPtr> items;
            for (int i = 0; i < list->GetCount(); ++i) {
                if (const auto* record = dynamic_cast<const CQVXOrgThumbnailData*>(list->GetAt(i)))
                    items.push_back(CQVXAutoPhotoPool::FromOrganizerRecord(*record));
            }
            m_pool->TakeOver(std::move(items));
        }
    }
    RefreshViews();
    UpdateCountText(-1);
}

void CQVXAutoWnd::CloseView()
{
    std::vector<CQVXAutoPhotoPool::ItemPtr> stored = m_pool->PrepareClose();
    if (m_owner && m_owner->GetOpeningMode() == AUTOOPEN_ORGANIZER) {
        if (CKD_ThumbnailDataManager* list = m_owner->GetOrganizerPhotoList(true)) {
            list->RemoveAll();
            for (const auto& item : stored)
                list->Add(std::shared_ptr<CKD_ThumbnailData>(CQVXAutoPhotoPool::ToOrganizerRecord(*item)));
        }
    }
}

void CQVXAutoWnd::ShowAddProgress()
{
    if (m_progress)
        return;
    auto* dialog = new CQVXProgressDlg(this);
    dialog->Create();
    dialog->SetCaptionById(29162);
    dialog->SetTextById(29163);
    dialog->show();
    if (dialog->m_progress) {
        dialog->m_progress->setRange(0, 1000);
        dialog->m_progress->setValue(0);
    }
    m_progress = dialog;
}

bool CQVXAutoWnd::IsAddProgressOpen() const { return !m_progress.isNull(); }

void CQVXAutoWnd::SetAddProgress(int position)
{
    // Only repaints its window: no event pass in the middle of the pool's work.
    if (!m_progress)
        return;
    if (m_progress->m_progress)
        m_progress->m_progress->setValue(position);
    m_progress->Pump();
}

void CQVXAutoWnd::CloseAddProgress()
{
    if (m_progress)
        delete m_progress.data();
}

void CQVXAutoWnd::PoolItemLoaded(int, const QString&) {}

void CQVXAutoWnd::PoolFilesChanged(const QStringList& changed, const QStringList& removed)
{
    RefreshViews();
    NotifyFilesChanged(changed, removed);
}

void CQVXAutoWnd::RunLayoutStep(int step)
{
    if (!m_owner)
        return;
    if (step == AUTOPOOLSTEP_PLAN && m_owner->GetOpeningMode() != AUTOOPEN_SELF)
        return;
    m_owner->RunPoolStep(step);
}

const TQVXSelvaroPhotoList* CQVXAutoWnd::GetSelvaroList() const
{
    return m_owner ? m_owner->GetSelvaroList() : nullptr;
}

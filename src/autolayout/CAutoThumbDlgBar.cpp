#include "autolayout/CAutoThumbDlgBar.h"

#include "autolayout/AutoPoolBarRules.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWnd.h"
#include "autolayout/IAutoPoolFileChooser.h"
#include "autolayout/IAutoThumbSliderStore.h"

#include "foundation/FoundationServices.h"
#include "platform/TextFormat.h"

namespace {
constexpr int kBarHeightTop = 30;
constexpr int kBarHeightBottom = 28;
constexpr int kMessageCounts = 29088;
} // namespace

CAutoThumbDlgBarTop::CAutoThumbDlgBarTop(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setFixedHeight(kBarHeightTop);
}

bool CAutoThumbDlgBarTop::IsCommandEnabled(int id) const
{
    const CQVXAutoThumbBaseDlg* shown = m_view ? m_view->GetShownDlg() : nullptr;
    switch (id) {
    case 1083:
    case 1252: return !(m_view && m_view->GetSelvaroList());
    case 1253:
    case 1254:
    case 1255: return shown && !shown->GetChosenPositions().empty();
    case 1257: return shown && shown->GetItemCount() != 0;
    case 1155:
    case 1037:
    case 1256: return true;
    default: return false;
    }
}

void CAutoThumbDlgBarTop::OnCommand(int id)
{
    if (!m_view || m_view->IsAddProgressOpen() || !IsCommandEnabled(id))
        return;
    switch (id) {
    case 1083: {
        QString folder;
        bool withSubfolders = false;
        if (!m_chooser || !m_chooser->ChooseFolder(m_chooser->GetLastFolder(), folder, withSubfolders)
            || folder.isEmpty())
            return;
        m_view->AddFolder(folder, withSubfolders);
        m_chooser->SetLastFolder(folder);
        return;
    }
    case 1252: {
        QStringList files;
        QString folder;
        if (!m_chooser || !m_chooser->ChooseFiles(m_chooser->GetLastFolder(), files, folder))
            return;
        if (!files.isEmpty())
            m_view->AddImageFiles(files);
        m_chooser->SetLastFolder(folder);
        return;
    }
    case 1253: m_view->RotateSelection(-90); return;
    case 1254: m_view->RotateSelection(90); return;
    default: return;
    }
}

CAutoThumbDlgBarBottom::CAutoThumbDlgBarBottom(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setFixedHeight(kBarHeightBottom);
    m_countsText = FormatText(GetFoundationMessageText(kMessageCounts), {m_poolCount, m_selectedCount});
}

CAutoThumbDlgBarBottom::~CAutoThumbDlgBarBottom()
{
    if (m_sliderStore)
        m_sliderStore->WriteThumbSliderPos(m_sliderPos);
}

void CAutoThumbDlgBarBottom::InitSlider(IAutoThumbSliderStore* store)
{
    m_sliderStore = store;
    int stored = 0;
    const bool hasStored = store && store->ReadThumbSliderPos(stored);
    m_sliderPos = GetStartThumbSliderPos(hasStored, stored);
}

void CAutoThumbDlgBarBottom::OnSliderChanged(int pos)
{
    m_sliderPos = StepThumbSliderPos(pos, 0);
    if (m_view)
        m_view->GetListDlg()->SetCellSize(m_sliderPos);
}

void CAutoThumbDlgBarBottom::OnSmaller() { OnSliderChanged(StepThumbSliderPos(m_sliderPos, -AUTO_THUMB_SLIDER_STEP)); }

void CAutoThumbDlgBarBottom::OnLarger() { OnSliderChanged(StepThumbSliderPos(m_sliderPos, AUTO_THUMB_SLIDER_STEP)); }

void CAutoThumbDlgBarBottom::SetCounts(int poolCount, int selectedCount)
{
    if (poolCount == m_poolCount && selectedCount == m_selectedCount)
        return;
    m_poolCount = poolCount;
    m_selectedCount = selectedCount;
    m_countsText = FormatText(GetFoundationMessageText(kMessageCounts), {poolCount, selectedCount});
    update();
}

void CAutoThumbDlgBarBottom::SetViewButtons(int view, bool on)
{
    switch (view) {
    case 0:
        m_listOn = on;
        if (on)
            m_largeOn = false;
        break;
    case 3:
        m_largeOn = on;
        if (on)
            m_listOn = false;
        break;
    case -1:
        m_listOn = m_largeOn = false;
        break;
    default:
        return;
    }
    update();
}

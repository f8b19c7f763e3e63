#include "autolayout/CQVXAutoThumbBaseDlg.h"

#include <algorithm>

CQVXAutoNoSelectDlg::CQVXAutoNoSelectDlg(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view) {}

CQVXAutoThumbBaseDlg::CQVXAutoThumbBaseDlg(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view) {}

void CQVXAutoThumbBaseDlg::SetPoolItems(const std::vector<ItemPtr>& shown)
{
    const QStringList chosen = GetChosenPaths();
    m_paths.clear();
    for (const ItemPtr& item : shown)
        m_paths << item->m_path;
    m_chosen.clear();
    for (const QString& path : chosen)
        ChoosePath(path);
    ClearMarks();
    update();
}

int CQVXAutoThumbBaseDlg::FindItem(const QString& path) const { return int(m_paths.indexOf(path)); }

QStringList CQVXAutoThumbBaseDlg::GetChosenPaths() const
{
    QStringList paths;
    for (int position : m_chosen)
        paths << m_paths.at(position);
    return paths;
}

void CQVXAutoThumbBaseDlg::ChoosePath(const QString& path) { ChoosePositions({FindItem(path)}); }

void CQVXAutoThumbBaseDlg::ChoosePositions(const std::vector<int>& positions)
{
    for (int position : positions) {
        if (position >= 0 && position < GetItemCount()
            && std::find(m_chosen.begin(), m_chosen.end(), position) == m_chosen.end())
            m_chosen.push_back(position);
    }
}

void CQVXAutoThumbBaseDlg::MarkPosition(int position)
{
    if (position >= 0 && position < int(m_marked.size()))
        m_marked[size_t(position)] = true;
}

bool CQVXAutoThumbBaseDlg::IsMarked(int position) const
{
    return position >= 0 && position < int(m_marked.size()) && m_marked[size_t(position)];
}

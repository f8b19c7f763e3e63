/*
 * Lays colour swatches out in a grid and tracks the selected one. The colours, the column count
 * and the first id must be set before Create, which sizes the bar and has OnCreate place the
 * swatches under consecutive ids. A swatch's command comes in through event and OnAppMessage;
 * OnCommand turns its id back into an index for SelectColor, which changes the selection and
 * notifies the parent.
 */
#include "ui/CQVXColorBar.h"

#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "ui/CStaticEx.h"
#include "ui/ControlIds.h"

#include <algorithm>

TQVXColorBarLayout ComputeColorBarLayout(int count, int columns, int width, int height)
{
    // Guards the divisions below: with both values positive, rows is at least 1.
    if (count <= 0 || columns <= 0)
        return {};
    TQVXColorBarLayout layout;
    // Ten swatches in 4 columns give 10 / 4 + 10 % 4 = 4 rows; a bar of 200 by 100 then has cells
    // of min(50, 25) = 25.
    layout.rows = count / columns + count % columns;
    layout.cell = std::min(width / columns, height / layout.rows);
    return layout;
}

RECT ColorBarCellRect(int index, const TQVXColorBarLayout& layout)
{
    if (layout.rows <= 0)
        return {};
    // With 4 rows and a cell of 25, swatch 6 lies in column 1, row 2, at left 25 and top 50.
    const int left = (index / layout.rows) * layout.cell;
    const int top = (index % layout.rows) * layout.cell;
    return RECT{left, top, left + layout.cell, top + layout.cell};
}

CQVXColorBar::CQVXColorBar(QWidget* parent) : QWidget(parent) {}

// The swatches go before the widget base, which would otherwise delete them as children.
CQVXColorBar::~CQVXColorBar() = default;

void CQVXColorBar::SetSwatchColors(const std::vector<COLORREF>& colors)
{
    // Destroys the old swatches, so pointers got from GetSwatch end here. The new ones have no
    // parent or place until OnCreate runs.
    m_swatches.clear();
    for (COLORREF color : colors) {
        auto swatch = std::make_unique<CStaticEx>();
        swatch->m_crColor = color;
        m_swatches.push_back(std::move(swatch));
    }
}

CStaticEx* CQVXColorBar::GetSwatch(int index) const
{
    if (index < 0 || index >= GetSwatchCount())
        return nullptr;
    return m_swatches[size_t(index)].get();
}

bool CQVXColorBar::Create(QWidget* parent, const RECT& rect, int id)
{
    if (m_swatches.empty())
        return false;
    setParent(parent);
    setGeometry(ToQRect(rect));
    SetDlgCtrlID(this, id);
    // The geometry must be set before this, because the cells are computed from the bar's width
    // and height.
    if (OnCreate() != 0)
        return false;
    show();
    return true;
}

int CQVXColorBar::OnCreate()
{
    if (m_swatches.empty())
        return -1;
    const TQVXColorBarLayout layout = ComputeColorBarLayout(GetSwatchCount(), m_nColumns, width(), height());
    for (int i = 0; i < GetSwatchCount(); ++i) {
        CStaticEx* swatch = m_swatches[size_t(i)].get();
        swatch->setParent(this);
        swatch->setGeometry(ToQRect(ColorBarCellRect(i, layout)));
        SetDlgCtrlID(swatch, m_nFirstId + i);
        swatch->show();
    }
    // Fills in the current colour for the initial selection; the parent is therefore notified
    // while Create is still running. An index out of range changes nothing.
    SelectColor(m_nSelected);
    return 0;
}

void CQVXColorBar::SelectColor(int index)
{
    if (index < 0 || index >= GetSwatchCount())
        return;
    m_nPrevSelected = m_nSelected;
    m_nSelected = index;
    // The old swatch is cleared before the new one is set, because both are the same one on the
    // call from OnCreate and on reselecting; the other order would leave it unselected.
    if (CStaticEx* previous = GetSwatch(m_nPrevSelected)) {
        previous->m_bSelected = false;
        previous->repaint();
    }
    CStaticEx* current = GetSwatch(m_nSelected);
    current->m_bSelected = true;
    current->repaint();
    // Set before the notification, so the parent can read the new colour from the bar while
    // handling it.
    m_crCurrent = current->m_crColor;
    SendNotifyToParent(this, NM_QVX_COLORSELECTED);
}

bool CQVXColorBar::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    // The low word is the control id: with a first id of 10000, id 10003 selects swatch 3.
    const int id = int(wParam & 0xFFFF);
    if (id >= m_nFirstId && id < m_nFirstId + GetSwatchCount()) {
        SelectColor(id - m_nFirstId);
        return true;
    }
    return false;
}

LRESULT CQVXColorBar::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        OnCommand(wParam, lParam);
    return 0;
}

bool CQVXColorBar::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}

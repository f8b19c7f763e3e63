#pragma once
// A bar of colour swatches laid out column by column in square cells; one
// swatch is always selected. Selecting (also the selected one again) makes
// its colour the current colour and sends the parent WM_NOTIFY
// NM_QVX_COLORSELECTED. The bar owns its swatches. Pixels.

#include "platform/AppMessage.h"

#include <QWidget>

#include <memory>
#include <vector>

class CStaticEx;

struct TQVXColorBarLayout {
    int rows = 0; // swatches per column
    int cell = 0; // side of a square cell
};

// Rows per column = count / columns + count mod columns; the cell is the
// smaller of width / columns and height / rows. All zero for no swatches or
// columns.
TQVXColorBarLayout ComputeColorBarLayout(int count, int columns, int width, int height);
// The cell of the swatch: columns fill top to bottom, then left to right.
RECT ColorBarCellRect(int index, const TQVXColorBarLayout& layout);

class CQVXColorBar : public QWidget, public CAppMessageHandler {
public:
    explicit CQVXColorBar(QWidget* parent = nullptr);
    ~CQVXColorBar() override;

    // One swatch per colour, in order; before Create.
    void SetSwatchColors(const std::vector<COLORREF>& colors);
    int GetSwatchCount() const { return int(m_swatches.size()); }
    CStaticEx* GetSwatch(int index) const;

    // Places the bar in the parent and lays out the swatches; false (the bar
    // stays uncreated) without swatches.
    bool Create(QWidget* parent, const RECT& rect, int id);

    virtual void SelectColor(int index);
    // A swatch click; other commands are not the bar's.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    COLORREF m_crCurrent = 0;
    int m_nColumns = 1;
    int m_nFirstId = 10000;
    int m_nSelected = 0;
    int m_nPrevSelected = 0;

protected:
    bool event(QEvent* event) override;

private:
    int OnCreate();

    std::vector<std::unique_ptr<CStaticEx>> m_swatches;
};

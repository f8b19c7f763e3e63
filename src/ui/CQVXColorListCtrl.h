#pragma once
// The saved-colour list of the colour picker: a swatch column, the name and
// the delete mark, rows 40 pixels high, reordered by dragging like the effect
// list. A click on the name of the selected row renames the colour in place;
// a name whose preset file ("<name>.qvxdata" in the colour folder) already
// exists or that is not a valid file name is refused with message 40004.
// An accepted name is sent to the parent as WM_QVX_COLORNAMECHANGED (item,
// zero-ended UTF-16 name valid during the call); the parent renames the file.

#include "ui/CQVXEffectListCtrl.h"

#include <QString>

#include <vector>

class CLVEdit;

class CQVXColorListCtrl : public CQVXEffectListCtrl {
public:
    struct ColorData {
        COLORREF color = 0;
        QString name;
    };

    static constexpr COLORREF SELECTED_FRAME = 0x24A61F;

    explicit CQVXColorListCtrl(QWidget* parent = nullptr);
    ~CQVXColorListCtrl() override;

    // Column 1 takes the client width left by columns 0 and 2.
    void FitNameColumn() override;

    // The begin of a rename at the cursor: true when the name column is
    // edited (the editor is open), false when refused.
    bool OnBeginLabelEdit(int item, POINT cursor);
    // The end of a rename; a null or empty name cancels. Always 0.
    LRESULT OnEndLabelEdit(int item, const QString* newName);

    int EditColumn() const { return m_nEditColumn; }
    CLVEdit* LabelEditor() const { return m_edit; }

    // One per list item, in item order; filled by the owner.
    std::vector<ColorData> m_arrColorData;

protected:
    void DrawItem(QPainter& painter, int item) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CloseEditor();

    CLVEdit* m_edit = nullptr; // child of the viewport while a rename runs
    int m_nEditItem = -1;
    int m_nEditColumn = -1;
    QString m_strOldName;
    bool m_bPressOnSelected = false;
};

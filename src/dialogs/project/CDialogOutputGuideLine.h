#pragma once
// Saves the guide lines of a page as a guide-line set: the user picks a
// category folder under the guide-line folder and a unit, sees the lines
// over a white page of the first box definition's extent, and names the
// file. The file is built whole and written beside the old one, then renamed
// over it.
//
// Neither the page definition, the page nor the guide-line set is owned;
// all outlive the dialog.

#include "dialogs/project/CQVXOutputSaveDialog.h"

class CQVXGuideLinePreviewWnd;
class CQVXLayerManager;
class QComboBox;
class QLabel;
struct CPageWhiteBase;
struct TQVXGuideLineSet;

class CDialogOutputGuideLine : public CQVXOutputSaveDialog {
public:
    static constexpr int IDD = 340;

    // root: the guide-line folder.
    CDialogOutputGuideLine(const CPageWhiteBase* spec, CQVXLayerManager* page, TQVXGuideLineSet* guides,
                           const QString& root, QWidget* parent = nullptr);

    // The unit of the page window (EQVXLengthUnit); its row of the unit list
    // is selected when the dialog opens. Set before it opens.
    void SetPageUnit(int unit) { m_pageUnit = unit; }

    QComboBox* Units() const { return m_units; }
    CQVXGuideLinePreviewWnd* Preview() const { return m_preview; }
    QString SavedPath() const { return m_savedPath; }

protected:
    bool OnInitDialog() override;
    void OnSave() override;

private:
    const CPageWhiteBase* m_spec;     // not owned
    CQVXLayerManager* m_page;   // not owned
    TQVXGuideLineSet* m_guides; // not owned
    int m_pageUnit = -1;
    QLabel* m_label;            // control 1184
    QLabel* m_unitLabel;        // control 1185
    QComboBox* m_units;         // control 1362
    CQVXGuideLinePreviewWnd* m_preview; // control 1363, a child
    QString m_savedPath;
};

#pragma once
// Saves the arrangement of a page's image boxes as a box: the user picks a
// category folder under the box folder and a box kind (one box definition of
// the page's definition), sees the boxes over a white page of the kind's
// extent, and names the file. The box file is built whole and written beside
// the old one, then renamed over it; the box library follows each save and
// each deleted category folder.
//
// Neither the page definition nor the page is owned; both outlive the
// dialog.

#include "dialogs/project/CQVXOutputSaveDialog.h"

#include "platform/WinTypes.h"

#include <vector>

class CQVXBoxPreviewWnd;
class CQVXLayerManager;
class IBoxOutputLibrary;
class QComboBox;
class QLabel;
struct CPageWhiteBase;

class CDialogOutputBox : public CQVXOutputSaveDialog {
public:
    static constexpr int IDD = 476;

    // root: the box folder. The library may be null (nothing follows).
    CDialogOutputBox(const CPageWhiteBase* spec, CQVXLayerManager* page, const QString& root, IBoxOutputLibrary* library,
                     QWidget* parent = nullptr);

    QComboBox* BoxKinds() const { return m_boxKinds; }
    CQVXBoxPreviewWnd* Preview() const { return m_preview; }
    // The path of the box file written by the last save.
    QString SavedPath() const { return m_savedPath; }

    void OnBoxKindChanged();

protected:
    bool OnInitDialog() override;
    void OnSave() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The white page and the crop rectangle of the extent at the index.
    void ShowExtent(int index);

    const CPageWhiteBase* m_spec;     // not owned
    CQVXLayerManager* m_page;   // not owned
    IBoxOutputLibrary* m_library; // not owned
    QLabel* m_label;            // control 1184
    QComboBox* m_boxKinds;      // control 1013
    CQVXBoxPreviewWnd* m_preview; // control 1188, a child
    std::vector<RECT> m_extents;  // internal unit, one per box definition
    QString m_savedPath;
};

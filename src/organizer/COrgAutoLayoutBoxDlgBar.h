#pragma once
// The bar on top of the organizer's layout-box strip: which folder of layout
// boxes the strip shows, how many photo boxes the wanted layouts have, the
// mirror and remove buttons, three switches and a count text. It keeps the
// current folder and the switch states; everything else it reports to the
// strip, its parent, as WM_QVX_BOXBARACTION with the codes below.

#include "autolayout/AutoBoxBarRules.h"
#include "ui/CDialogBarBase.h"

#include <QString>
#include <QStringList>

#include <vector>

class CIconComboBox;
class CQVXCheckButton;
class CQVXIconButton;
class QComboBox;
class QLabel;

// The notice codes (wParam of WM_QVX_BOXBARACTION).
enum EOrgBoxBarCode : int {
    ORGBOXBAR_MIRROR_LEFTRIGHT = 0,
    ORGBOXBAR_MIRROR_UPDOWN = 1,
    ORGBOXBAR_SWITCH_AB = 3,
    ORGBOXBAR_SWITCH_C = 4,
    ORGBOXBAR_FOLDER = 5,
    ORGBOXBAR_REMOVE = 7,
    ORGBOXBAR_COUNT = 8,
};

// The three switches: at most one is on, and C cannot be turned on while A
// or B is on.
struct TOrgBoxSwitches {
    int a = 0;
    int b = 0;
    int c = 0;
    bool cEnabled = true;
    // Flips switch 0 (A), 1 (B) or 2 (C); the code the strip is told.
    int Flip(int which);
};

// The folder entries: the template folder, its favourites, then its other
// sub-folders under their own names (a "Favorite" sub-folder, in any case,
// is the favourites entry). Each entry carries its folder.
std::vector<TBoxCategory> BuildOrgBoxFolders(const QStringList& subfolders, const QString& templateFolder,
                                             const QString& templateText, const QString& favoriteText);

class COrgAutoLayoutBoxDlgBar : public CDialogBarBase {
public:
    static constexpr int kHeight = 30;
    static constexpr int kBarId = 954;
    enum EControl : int {
        IDC_FOLDER = 1370,
        IDC_COUNT = 1371,
        IDC_REMOVE = 1372,
        IDC_MIRROR_LEFTRIGHT = 1373,
        IDC_MIRROR_UPDOWN = 1374,
        IDC_SWITCH_A = 1375,
        IDC_SWITCH_B = 1364,
        IDC_SWITCH_C = 1376,
        IDC_COUNT_TEXT = 1378,
    };

    explicit COrgAutoLayoutBoxDlgBar(QWidget* parent = nullptr);
    ~COrgAutoLayoutBoxDlgBar() override;

    bool OnInitDialogBar() override;
    void OnCommand(int control);
    // The strip's count of layout boxes: message kMsgOrgCountText filled with b, then a.
    void SetCountText(int a, int b);
    // The strip's saved switch states, shown on the buttons.
    void SetSwitchStates(int a, int b, int c);
    const TOrgBoxSwitches& GetSwitches() const { return m_switches; }

    // The folder whose layout boxes the strip shows; empty before the bar is
    // set up (it then becomes the layout-template folder).
    QString currentFolder;
    // The entry OnInitDialogBar selects in the count list.
    int countSelection = 0;
    // Kept here for the strip; the bar does not use it.
    int stripValue = 1;

    CIconComboBox* GetFolderCombo() const { return m_folder; }
    QComboBox* GetCountCombo() const { return m_count; }
    QLabel* GetCountText() const { return m_countText; }
    QWidget* GetControl(int control) const;

    LRESULT OnAppMessage(UINT, WPARAM, LPARAM) override { return 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillFolderCombo();
    void FillCountCombo();
    void OnFolderChosen(int index);
    void ShowSwitches();
    void Notify(int code);

    CIconComboBox* m_folder = nullptr;
    QComboBox* m_count = nullptr;
    CQVXIconButton* m_remove = nullptr;
    CQVXIconButton* m_mirrorLeftRight = nullptr;
    CQVXIconButton* m_mirrorUpDown = nullptr;
    CQVXCheckButton* m_switchA = nullptr;
    CQVXCheckButton* m_switchB = nullptr;
    CQVXCheckButton* m_switchC = nullptr;
    QLabel* m_countText = nullptr;
    QStringList m_subfolders;
    std::vector<TBoxCategory> m_entries;
    TOrgBoxSwitches m_switches;
};

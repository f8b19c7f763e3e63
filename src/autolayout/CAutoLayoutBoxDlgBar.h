#pragma once
// The bar across the top of the layout-box choice: the category of layouts
// (the template folder, its favourites, its subfolders, the automatic
// layout's template folder), the page area, the box count, the mirror and
// delete buttons, the three filter toggles and the close button. It only
// reports: every change is posted to the dialog as WM_QVX_BOXBARACTION with
// an action code (EBoxBarAction), the close button posts WM_CLOSE.
//
// With photo-aware box choice on, the count list is hidden and the toggles
// shown; off, the reverse. The creator sets the folder, the setting, the area
// names and the largest box count before Create.

#include "autolayout/AutoBoxBarRules.h"
#include "ui/CDialogBarBase.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

#include <vector>

class CIconComboBox;
class CQVXCheckButton;
class CQVXComboBox;
class CQVXIconButton;
class QLabel;

enum EBoxBarAction : int {
    BOXBAR_MIRRORLEFTRIGHT = 0,
    BOXBAR_MIRRORTOPBOTTOM = 1,
    BOXBAR_TOGGLEA = 2,
    BOXBAR_TOGGLEB = 3,
    BOXBAR_TOGGLEC = 4,
    BOXBAR_FOLDER = 5,
    BOXBAR_AREA = 6,   // lParam the chosen area
    BOXBAR_DELETE = 7,
    BOXBAR_COUNT = 8,
};

class CAutoLayoutBoxDlgBar : public CDialogBarBase {
public:
    enum {
        IDD = 872,
        IDC_CATEGORY = 1037,
        IDC_AREA = 1013,
        IDC_COUNT = 1358,
        IDC_DELETE = 1344,
        IDC_MIRRORLR = 1038,
        IDC_MIRRORTB = 1036,
        IDC_TOGGLEA = 1051,
        IDC_TOGGLEB = 1039,
        IDC_TOGGLEC = 1083,
        IDC_CLOSE = 1263,
        IDC_COUNTTEXT = 1322,
    };

    // The dialog hears the bar's actions.
    explicit CAutoLayoutBoxDlgBar(QWidget* dialog, QWidget* parent = nullptr);
    ~CAutoLayoutBoxDlgBar() override;

    void SetFolder(const QString& folder) { m_folder = folder; }
    QString GetFolder() const { return m_folder; }
    void SetPhotoAware(bool on) { m_photoAware = on; }
    bool IsPhotoAware() const { return m_photoAware; }
    // The page's area names and the largest entry of the box-count list.
    void SetPageAreas(const QStringList& names) { m_areaNames = names; }
    void SetBoxNumber(int boxNumber) { m_boxNumber = boxNumber; }

    bool OnInitDialogBar() override;

    // Text kMsgAutoLayoutBoxes with b, then a.
    void SetCountText(int a, int b);
    QString GetCountText() const;

    // The toggles A, B, C as the dialog keeps them (0 or 1).
    void SetToggles(int a, int b, int c);
    const TBoxToggles& GetToggles() const { return m_toggles; }
    int GetArea() const;
    // 0 for every count, else the count chosen.
    int GetCountSelection() const;
    const std::vector<TBoxCategory>& GetCategories() const { return m_categories; }

    // The user's actions, as the controls report them.
    void OnCategoryChosen(int index);
    void OnAreaChosen(int index);
    void OnCountChosen(int index);
    void OnButton(int id);

    QWidget* GetControl(int id) const;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Post(int action, int value = 0);
    void BuildCategories();
    void ShowToggles();

    QWidget* m_dialog; // not owned
    CIconComboBox* m_category;
    CQVXComboBox* m_area;
    CQVXComboBox* m_count;
    CQVXIconButton* m_delete;
    CQVXIconButton* m_mirrorLeftRight;
    CQVXIconButton* m_mirrorTopBottom;
    CQVXCheckButton* m_toggleA;
    CQVXCheckButton* m_toggleB;
    CQVXCheckButton* m_toggleC;
    CQVXIconButton* m_close;
    QLabel* m_countText;

    QString m_folder;
    bool m_photoAware = true;
    QStringList m_areaNames;
    int m_boxNumber = 0;
    std::vector<TBoxCategory> m_categories;
    TBoxToggles m_toggles;
    bool m_filling = false;
};

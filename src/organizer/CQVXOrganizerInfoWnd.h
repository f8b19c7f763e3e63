#pragma once
// The organizer's information pane: the focused photo of the photo area on
// three tabs (the image first, then the file information and the keywords),
// switched by three buttons over them. It looks the photo's record up
// through the window base (copies, freed after use), hands the preview, the
// information (file name: the full path) and the keywords to the tabs, and
// after a keyword write has the photo area re-read the photo in place.
//
// The tabs are made in one place (CQVXOrganizerInfoWndTabs.cpp), which also
// holds every call the pane makes on them. A photo the image tab cannot
// show (no record of it, no picture, a failed turn or conversion) leaves
// the pane as it was. Tabs and buttons are Qt children;
// the window base and the photo area are not owned.

#include "organizer/OrganizerWindows.h"

#include <QWidget>

#include <functional>

#include <array>

class CQVXBmpTextBtn;
class CQVXOrgInfoWndTabImage;
class CQVXOrgInfoWndTabInfo;
class CQVXOrgInfoWndTabKeyword;
class CQVXOrgThumbnailData;
class IModelColourProfiles;
class IOrgPhotoViews;
class IUiServices;
struct TQVXOrgPreviewImage;

// To the pane (sent): clear what it shows (both numbers the program uses).
constexpr UINT WM_QVX_ORGCLEARDISPLAY = WM_APP + 0x35;
constexpr UINT WM_QVX_ORGCLEARDISPLAY2 = WM_APP + 0x3A;

class CQVXOrganizerInfoWnd : public QWidget, public IOrgInfoPane, public CAppMessageHandler {
public:
    enum ETab { TAB_IMAGE = 0, TAB_INFO = 1, TAB_KEYWORD = 2 };
    static constexpr int kImageButton = 1364;
    static constexpr int kInfoButton = 1038;
    static constexpr int kKeywordButton = 1036;

    // What the pane last handed to its tabs.
    struct TShown {
        QString fileName;      // the full path; "*****" when cleared
        QStringList keywords;
        bool keywordInput = false; // an existing JPEG or TIFF file
        bool hasImage = false;
    };

    // The window base answers the record look-ups; the photo area re-reads
    // after keyword writes. Neither is owned; both may be null.
    CQVXOrganizerInfoWnd(IOrgWindowBase* windowBase, QWidget* parent = nullptr);
    ~CQVXOrganizerInfoWnd() override;

    void SetPhotoArea(IOrgPhotoViews* area) { m_photoArea = area; }
    // Set before OnInitialUpdate, for the tabs: the message boxes the keyword
    // tab tells its failures with and the profiles the photo is shown and
    // described with. Not owned; null: no boxes, no photo shown.
    void SetUi(IUiServices* ui) { m_ui = ui; }
    void SetColourProfiles(const IModelColourProfiles* profiles) { m_profiles = profiles; }
    // The photo area's re-read of one path (its ReloadFiles); set by the frame.
    std::function<bool(const QStringList& paths)> onReloadFiles;

    // Makes the tabs and shows the image tab.
    void OnInitialUpdate();
    void ShowTab(int tab);
    QWidget* GetTab(int tab) const { return m_tabs[size_t(tab)]; }
    CQVXBmpTextBtn* GetTabButton(int tab) const { return m_buttons[size_t(tab)]; }
    int GetTabWidth() const { return m_tabWidth; }

    void OnShowImageInfo(const TQVXOrgPreviewImage* preview);
    void ClearDisplay();
    const TShown& GetShown() const { return m_shown; }

    // IOrgInfoPane
    QString GetCurrentPath() const override { return m_currentPath; }
    QStringList GetChosenPaths() const override;
    void RefreshAfterKeywordWrite(const QString& path) override;
    QStringList GetOrganizerKeywords() const override;
    int GetChosenTab() const override { return m_chosenTab; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // CQVXOrganizerInfoWndTabs.cpp: everything the pane does to its tabs.
    void CreateTabs();
    void ForwardViewArea(WPARAM wParam, LPARAM lParam);
    // False, the tabs unchanged, when the preview cannot be shown.
    bool ShowOnTabs(const TQVXOrgPreviewImage& preview, const CQVXOrgThumbnailData& item);
    void ClearTabs();
    // The chosen tab's own scroll bar shows, the others' hide.
    void UpdateTabScrollBars();
    // Whether the tab stands beside its own shown scroll bar.
    bool IsTabScrollBarShown(int tab) const;

    void SetTabCaptions();
    void PlaceControls();

    IOrgWindowBase* m_windowBase; // not owned
    IUiServices* m_ui = nullptr; // not owned
    const IModelColourProfiles* m_profiles = nullptr; // not owned
    IOrgPhotoViews* m_photoArea = nullptr; // not owned
    QString m_currentPath;
    std::array<QWidget*, 3> m_tabs{};            // Qt children: image, information, keywords
    CQVXOrgInfoWndTabImage* m_imageTab = nullptr;     // the same children, typed
    CQVXOrgInfoWndTabInfo* m_infoTab = nullptr;
    CQVXOrgInfoWndTabKeyword* m_keywordTab = nullptr;
    std::array<CQVXBmpTextBtn*, 3> m_buttons{};  // Qt children, in the same order
    int m_tabWidth = 84;
    int m_chosenTab = TAB_IMAGE;
    TShown m_shown;
};

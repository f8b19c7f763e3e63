#pragma once
// The two bars of the photo pool view. The top bar (adding, turning,
// removing, search, sort, thumbnail information) acts on the view through its
// operations; the bottom bar switches between the list and the one-screen
// view, shows the counts and carries the thumbnail-size controls. Each makes
// its controls in OnInitDialogBar (run by Create); the commands also work
// before that, on the bar's own state.

#include "ui/ProgramCommands.h"
#include "ui/CDialogBarBase.h"

#include <QMenu>
#include <QPointer>
#include <QString>

class CQVXAutoWnd;
class CQVXCheckButton;
class CQVXEditWithButton;
class CQVXIconButton;
class CTrackBarBase;
class IAutoPoolFileChooser;
class IAutoThumbSliderStore;
class QComboBox;
class QLabel;

class CAutoThumbDlgBarTop : public CDialogBarBase {
public:
    explicit CAutoThumbDlgBarTop(CQVXAutoWnd* view, QWidget* parent = nullptr);

    bool OnInitDialogBar() override;

    // Adding (1083 folder, 1252 files) is off in Selvaro mode; turning and
    // removing (1253-1255) need a choice in the shown view; the information
    // switch (1257) needs a shown photo; search, search target and sort
    // order (1155, 1037, 1256) are always on.
    bool IsCommandEnabled(int id) const;
    // Sets the buttons' enabled states from IsCommandEnabled.
    void UpdateCommandStates();

    // Without a chooser adding is cancelled at once.
    void SetFileChooser(IAutoPoolFileChooser* chooser) { m_chooser = chooser; }
    // The bar's commands (1083, 1252-1257, 1037, the search targets); each
    // but the search target refused while the pool view's addition is under
    // way, the two switches then springing back.
    void OnCommand(int id);
    // The search text changed (1155).
    void OnSearchChanged(const QString& text);
    // The search edit's button: the search-target menu, the current target checked.
    QMenu* ShowSearchTargetMenu();

    // The sort combo's entry: 0 none, 1 name, 2 size, 3 shot date, 4 keywords.
    void SetSortChoice(int choice);
    int GetSortChoice() const { return m_sortChoice; }
    bool IsAscendingOn() const { return m_ascending; }
    void SetAscendingOn(bool on);
    bool IsInfoOn() const { return m_info; }
    void SetInfoOn(bool on);

    QWidget* GetControl(int id) const;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    CQVXAutoWnd* m_view; // not owned
    IAutoPoolFileChooser* m_chooser = nullptr; // not owned
    int m_sortChoice = 0;
    bool m_ascending = true;
    bool m_info = true;
    QString m_searchText;
    CQVXEditWithButton* m_search = nullptr;
    QComboBox* m_sort = nullptr;
    CQVXCheckButton* m_direction = nullptr;
    CQVXCheckButton* m_infoButton = nullptr;
    QPointer<QMenu> m_searchMenu;
};

class CAutoThumbDlgBarBottom : public CDialogBarBase {
public:
    explicit CAutoThumbDlgBarBottom(CQVXAutoWnd* view, QWidget* parent = nullptr);
    // Writes the slider's position to the store.
    ~CAutoThumbDlgBarBottom() override;

    bool OnInitDialogBar() override;

    // Sets the slider from the store (the stored position or the default);
    // the store, when given, is written when the bar goes.
    void InitSlider(IAutoThumbSliderStore* store);
    int GetSliderPos() const { return m_sliderPos; }
    // The slider moved to pos (the list view's thumbnails follow).
    void OnSliderChanged(int pos);
    // The smaller (-10) and larger (+10) buttons.
    void OnSmaller();
    void OnLarger();
    // 1320 the list view, 1321 the one-screen view, 1083 smaller, 1263 larger.
    void OnCommand(int id);
    // Smaller and larger need a photo in the shown view.
    void UpdateCommandStates();

    // Rewrites the counts text unless both numbers are the ones shown.
    void SetCounts(int poolCount, int selectedCount);
    QString GetCountsText() const { return m_countsText; }
    // View 0 sets the list button (and, when on, clears the one-screen
    // button), view 3 the reverse, -1 clears both; other views change nothing.
    void SetViewButtons(int view, bool on);
    bool IsListButtonOn() const { return m_listOn; }
    bool IsLargeButtonOn() const { return m_largeOn; }
    // The smaller/larger buttons and the size slider.
    void ShowZoomControls(bool show);
    bool AreZoomControlsShown() const { return m_zoomShown; }

    QWidget* GetControl(int id) const;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    CQVXAutoWnd* m_view; // not owned
    int m_poolCount = 0;
    int m_selectedCount = 0;
    QString m_countsText;
    bool m_listOn = false;
    bool m_largeOn = false;
    bool m_zoomShown = false;
    int m_sliderPos = 0;
    IAutoThumbSliderStore* m_sliderStore = nullptr; // not owned
    CQVXCheckButton* m_listButton = nullptr;
    CQVXCheckButton* m_largeButton = nullptr;
    QLabel* m_counts = nullptr;
    CQVXIconButton* m_smaller = nullptr;
    CQVXIconButton* m_larger = nullptr;
    CTrackBarBase* m_slider = nullptr;
};

#pragma once
// The two bars of the photo pool view. The top bar (adding, turning,
// removing, search, sort, thumbnail information) acts on the view through its
// operations; the bottom bar switches between the list and the one-screen
// view, shows the counts and carries the thumbnail-size controls.

#include <QString>
#include <QWidget>

class CQVXAutoWnd;
class IAutoPoolFileChooser;
class IAutoThumbSliderStore;

class CAutoThumbDlgBarTop : public QWidget {
public:
    explicit CAutoThumbDlgBarTop(CQVXAutoWnd* view, QWidget* parent = nullptr);

    // Adding (1083 folder, 1252 files) is off in Selvaro mode; turning and
    // removing (1253-1255) need a choice in the shown view; the information
    // switch (1257) needs a shown photo; search, search target and sort
    // order (1155, 1037, 1256) are always on.
    bool IsCommandEnabled(int id) const;

    // Without a chooser adding is cancelled at once.
    void SetFileChooser(IAutoPoolFileChooser* chooser) { m_chooser = chooser; }
    // Adding (1083, 1252) and turning (1253, 1254); each refused while the
    // pool view's addition is under way.
    void OnCommand(int id);

    // The sort combo's entry: 0 none, 1 name, 2 size, 3 shot date, 4 keywords.
    void SetSortChoice(int choice) { m_sortChoice = choice; }
    int GetSortChoice() const { return m_sortChoice; }

protected:
    CQVXAutoWnd* m_view; // not owned
    IAutoPoolFileChooser* m_chooser = nullptr; // not owned
    int m_sortChoice = 0;
};

class CAutoThumbDlgBarBottom : public QWidget {
public:
    explicit CAutoThumbDlgBarBottom(CQVXAutoWnd* view, QWidget* parent = nullptr);
    // Writes the slider's position to the store.
    ~CAutoThumbDlgBarBottom() override;

    // Sets the slider from the store (the stored position or the default);
    // the store, when given, is written when the bar goes.
    void InitSlider(IAutoThumbSliderStore* store);
    int GetSliderPos() const { return m_sliderPos; }
    // The slider moved to pos (the list view's thumbnails follow).
    void OnSliderChanged(int pos);
    // The smaller (-10) and larger (+10) buttons.
    void OnSmaller();
    void OnLarger();

    // Rewrites the counts text unless both numbers are the ones shown.
    void SetCounts(int poolCount, int selectedCount);
    QString GetCountsText() const { return m_countsText; }
    // View 0 sets the list button (and, when on, clears the one-screen
    // button), view 3 the reverse, -1 clears both; other views change nothing.
    void SetViewButtons(int view, bool on);
    bool IsListButtonOn() const { return m_listOn; }
    bool IsLargeButtonOn() const { return m_largeOn; }
    // The smaller/larger buttons and the size slider.
    void ShowZoomControls(bool show) { m_zoomShown = show; }
    bool AreZoomControlsShown() const { return m_zoomShown; }

protected:
    CQVXAutoWnd* m_view; // not owned
    int m_poolCount = 0;
    int m_selectedCount = 0;
    QString m_countsText;
    bool m_listOn = false;
    bool m_largeOn = false;
    bool m_zoomShown = false;
    int m_sliderPos = 0;
    IAutoThumbSliderStore* m_sliderStore = nullptr; // not owned
};

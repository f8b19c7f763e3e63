#pragma once
// The bar below the photo area's views: the four view buttons, the count of
// photos and the thumbnail-size slider with its smaller and larger buttons.
// The slider's position is kept as the organizer's Thumb_Slider_Pos when
// the bar goes, in the services it was given (not owned; null keeps none).

#include "ui/CDialogBarBase.h"

class CQVXCheckButton;
class CQVXIconButton;
class CQVXSeparator;
class CTrackBarBase;
class IOrgServices;
class QLabel;
class QTimer;

class COrgThumbDlgBarBottom : public CDialogBarBase {
public:
    enum EControl {
        IDC_VIEW_LIST = 1038,
        IDC_VIEW_KEYWORD = 1036,
        IDC_VIEW_FOLDER = 1051,
        IDC_VIEW_LARGE = 1039,
        IDC_COUNT = 1265,
        IDC_SMALLER = 1083,
        IDC_SLIDER = 1264,
        IDC_LARGER = 1263,
    };

    explicit COrgThumbDlgBarBottom(IOrgServices* services, QWidget* parent = nullptr);
    ~COrgThumbDlgBarBottom() override;

    bool OnInitDialogBar() override;
    // view 0-3 checks (or clears) that view's button, clearing the others
    // when checked; -1 clears all four.
    void SetViewButtons(int view, bool checked);
    void SetCountText(int total, int selected);
    void OnCommand(int id);
    void UpdateCommandStates();

    CQVXCheckButton* GetViewButton(int view) const;
    CTrackBarBase* GetSlider() const { return m_slider; }
    QLabel* GetCountLabel() const { return m_count; }
    QWidget* GetControl(int id) const;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void StepSize(int step);

    CQVXCheckButton* m_views[4] = {};
    CQVXSeparator* m_separator = nullptr;
    QLabel* m_count = nullptr;
    CQVXIconButton* m_smaller = nullptr;
    CTrackBarBase* m_slider = nullptr;
    CQVXIconButton* m_larger = nullptr;
    QTimer* m_stateTimer = nullptr;
    IOrgServices* m_services; // not owned; may be null
    int m_total = 0;
    int m_selected = 0;
};

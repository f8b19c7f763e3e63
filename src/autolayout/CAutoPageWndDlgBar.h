#pragma once
// The bar along the bottom of the automatic layout's window: the book being
// laid out, the layout set in use, and the buttons that end or steer the run
// (OK hands the result over, Cancel, options, choose a set, save the set).

#include "ui/CDialogBarBase.h"

#include <QPixmap>
#include <QString>

class CQVXAutoFrame;
class CQVXIconButton;
class QPushButton;

#include <utility>

class CAutoPageWndDlgBar : public CDialogBarBase {
public:
    static constexpr int kHeight = 40;
    static constexpr int kBarId = 854;
    enum EControl : int {
        IDC_OK = 1036,
        IDC_CANCEL = 1051,
        IDC_OPTIONS = 1039,
        IDC_CHOOSESET = 1083,
        IDC_SAVESET = 1263,
    };

    CAutoPageWndDlgBar(CQVXAutoFrame* frame, QWidget* parent = nullptr);

    // Runs the command of the control (ignored while the pool's progress
    // window is open or without a frame).
    void OnCommand(int control);
    // The tooltip text of the control; empty for all but the three buttons.
    static QString TooltipText(int control);
    // The book description's panel, left and right edge, in a bar this
    // wide: centred, three tenths of the width, but never under the layout
    // set's panel and buttons (when shown) or the Cancel button.
    static std::pair<int, int> DescriptionSpan(int width, bool withSetPanel);

    QString okCaption;
    QString cancelCaption;
    QString bookDescription;
    QString layoutSetName;

    QPushButton* GetOKButton() const { return m_ok; }
    QPushButton* GetCancelButton() const { return m_cancel; }
    CQVXIconButton* GetButton(int control) const;

    bool OnInitDialogBar() override;
    LRESULT OnAppMessage(UINT, WPARAM, LPARAM) override { return 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnOK();
    void DrawPanel(class QPainter& painter, int left, int right, const QString& text);

    CQVXAutoFrame* m_frame; // not owned
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CQVXIconButton* m_options;
    CQVXIconButton* m_chooseSet;
    CQVXIconButton* m_saveSet;
    QPixmap m_capLeft;
    QPixmap m_middle;
    QPixmap m_capRight;
};

#pragma once
// The bar along the bottom of the organizer window: Next writes the
// organizer's pages into the book and closes it, Close closes it without
// that, and in automatic-layout mode the options, the switch of the
// automatic-layout row and the book conversion. A title field in the middle
// shows the frame's text. The bar keeps no organizer state: it acts on its
// frame (IOrgPageBarHost), the frame's window base and the main frame.

#include "ui/CDialogBarBase.h"

#include <QPixmap>
#include <QString>

class CQVXIconButton;
class IOrgPageBarHost;
class IOrgPageBarRequests;
class IUiServices;
class QCheckBox;
class QPushButton;

class COrgPageWndDlgBar : public CDialogBarBase {
public:
    static constexpr int kHeight = 40;
    static constexpr int kBarId = 527;
    enum EControl : int {
        IDC_NEXT = 1036,
        IDC_CLOSE = 1364,
        IDC_CONVERT = 1038,
        IDC_OPTIONS = 1039,
        IDC_AUTOSWITCH = 1367,
    };

    // Without a host or its requests the commands do nothing.
    // The message boxes through ui (null: every question answers as cancelled).
    COrgPageWndDlgBar(IOrgPageBarHost* host, IOrgPageBarRequests* requests, IUiServices* ui,
                      QWidget* parent = nullptr);
    ~COrgPageWndDlgBar() override;

    // Set by the frame before Create.
    QString nextCaption;
    QString closeCaption;
    QString titleText;
    QString switchCaption;

    bool OnInitDialogBar() override;
    void OnCommand(int control);
    // The tooltip of the control; only the conversion button has one.
    static QString TooltipText(int control);

    QWidget* GetControl(int control) const;
    // The title field: centred on the bar a quarter of its width wide, kept
    // clear of the switch on the left and of Close on the right.
    QRect GetTitleRect() const;
    QCheckBox* GetAutoSwitch() const { return m_switch; }

    LRESULT OnAppMessage(UINT, WPARAM, LPARAM) override { return 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnNext();
    void OnClose();
    void OnConvert();
    void OnAutoSwitch();
    // Whether every photo of the organizer's pages is there; shows 26117
    // naming the missing one when not.
    bool CheckPhotos();

    IOrgPageBarHost* m_host;         // not owned
    IOrgPageBarRequests* m_requests; // not owned
    IUiServices* m_ui;               // not owned
    CQVXIconButton* m_options;
    QCheckBox* m_switch;
    QPushButton* m_close;
    QPushButton* m_next;
    CQVXIconButton* m_convert;
    QPixmap m_titleLeft;
    QPixmap m_titleMiddle;
    QPixmap m_titleRight;
};

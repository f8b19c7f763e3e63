#pragma once
// The popup in which the user types the text of a text object. It lies over
// the text on the screen without caption, writes in the object's font at the
// view's zoom, grows and shrinks with the text keeping its alignment, and
// stays inside the view. A thin frame marks where the typing goes: on a
// display that composes windows the rest is see-through, so only the
// characters show over the page; elsewhere the popup is opaque in its key
// colour and keeps to the size of the text, so that it hides no more of the
// page than it must.
//
// The caller (the page view) sets the members below and runs DoModal; after
// IDOK it takes m_strText (lines end in CR LF), after IDCANCEL it keeps the
// object. Ctrl+Enter and keypad Enter end with OK, Enter starts a new line,
// Escape cancels; losing activation, or a click outside the popup, commits a
// pending input-method composition and ends with OK.
//
// Geometry is in screen pixels; see EditTextGeometry.h for the rules.

#include "dialogs/CQVXEditText.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <QFont>

class QPushButton;

class CDialogEditText : public CQVXDialog, public CAppMessageHandler {
public:
    static constexpr int IDD = 485;

    explicit CDialogEditText(QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void setVisible(bool visible) override;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Ends with the edit's text.
    virtual void OnOK();
    virtual void OnCancel();
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

    // Whether the display shows see-through windows; without it the popup is
    // opaque in its key colour, which keeps the text readable.
    static bool IsCompositingDisplay();

    // A working copy of the edited object, used to measure the text.
    CQVX_LayerObject_Text m_textObj;
    QFont m_font;
    // The text area on the screen.
    RECT m_rcText{};
    double m_dZoom = 1.0;
    // The page view the popup lies over; null means the parent. Not owned.
    QWidget* m_pView = nullptr;
    // The key colour: white, or black behind white text.
    COLORREF m_crKey = 0xFFFFFF;
    CQVXEditText* m_edit = nullptr;     // control 1155, a child
    QPushButton* m_btnOk = nullptr;     // control 1, hidden
    QPushButton* m_btnCancel = nullptr; // control 2, hidden
    QString m_strText;

protected:
    virtual bool OnInitDialog();
    // The text changed: the window follows it.
    void OnEditChange();
    // The popup lost the user's attention: commits pending input, then OK.
    void OnDeactivate();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The view's client rectangle on the screen, whole and less its rulers.
    void GetViewRects(RECT* client, RECT* area) const;
    void MoveWithinView(const RECT& window);

    bool m_bInitialised = false;
    bool m_bEnding = false;
    bool m_bSeeThrough = false;
};

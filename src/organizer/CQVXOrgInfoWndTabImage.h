#pragma once
// The image tab of the organizer's information pane: the current photo
// whole, turned and in display colours, in a preview that marks in red the
// part the enlarged view shows while the user holds the photo there. The
// pane creates it, hands it each loaded photo and passes the enlarged view's
// viewport on to it (WM_QVX_ORGPREVIEWVIEWPORT). It never scrolls.

#include "platform/AppMessage.h"

#include <QFont>
#include <QWidget>

class CQVXOrgPreviewWnd;
class IModelColourProfiles;
class IOrgInfoPane;
struct TQVXOrgPreviewImage;

class CQVXOrgInfoWndTabImage : public QWidget, public CAppMessageHandler {
public:
    // pane: the information pane that drives the tab (not owned; may be null);
    // the photo is converted for the display with the profiles (not owned;
    // without them no photo is shown).
    CQVXOrgInfoWndTabImage(QWidget* parent, IOrgInfoPane* pane, const IModelColourProfiles* profiles);
    ~CQVXOrgInfoWndTabImage() override;

    // The loaded photo, turned by its rotation and converted for the
    // display; false (the preview unchanged) for a null record, no picture
    // or a failed turn or conversion.
    bool ShowPreview(const TQVXOrgPreviewImage* preview);
    // An empty preview without a mark.
    void ClearPreview();
    // Not owned; never null.
    CQVXOrgPreviewWnd* GetPreviewWnd() const { return m_preview; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    IOrgInfoPane* m_pane;          // not owned
    const IModelColourProfiles* m_profiles; // not owned; may be null
    CQVXOrgPreviewWnd* m_preview;  // a Qt child
    QFont m_font;
};

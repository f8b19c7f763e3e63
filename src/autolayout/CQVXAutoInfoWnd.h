#pragma once
// The automatic layout's information pane at the upper left of the window
// base: a colour-managed preview of the pool's focused photo and, below it,
// two tabs, its file information and its keywords. The window base loads the
// photo and hands it over (ShowImageInfo); the pane finds the pool's record
// of it through its host, turns the photo, fits a copy to the preview and
// converts that copy from the photo's profile to the display's. Each shown
// photo replaces the last; any failure while showing leaves the pane as it
// was. Pixels, client coordinates.

#include "autolayout/IInfoTabHost.h"
#include "platform/AppMessage.h"

#include <QString>
#include <QWidget>

struct SAutoLoadedImage;
class CQVXAutoInfoWndTabInfo;
class IModelColourProfiles;
class IUiServices;
class CQVXAutoInfoWndTabKeyword;
class CQVXAutoPreviewWnd;
class CQVXBmpTextBtn;
class IAutoInfoPaneHost;

// To the pane; sent. wParam a const SAutoLoadedImage*, valid during the call.
constexpr UINT WM_QVX_SHOWIMAGEINFO = WM_APP + 0x4A;

class CQVXAutoInfoWnd : public QWidget, public CAppMessageHandler, public IInfoTabHost {
public:
    // The host is not owned; without one no photo is shown. The preview is
    // converted for the display with the profiles (not owned); the keyword
    // tab tells its failures through the message boxes (not owned; may be null).
    CQVXAutoInfoWnd(QWidget* parent, IAutoInfoPaneHost* host, const IModelColourProfiles& profiles, IUiServices* ui);
    ~CQVXAutoInfoWnd() override;

    void SetHost(IAutoInfoPaneHost* host) { m_host = host; }

    // The photo loaded for the pane; null does nothing.
    void ShowImageInfo(const SAutoLoadedImage* loaded);
    QString GetShownPath() const { return m_path; }
    // No photo: "*****" in every fact, no keywords, keyword input off.
    void ClearDisplay();
    void Clear() { ClearDisplay(); }
    void OnNoSelection() { ClearDisplay(); }
    void OnPoolImagesRemoved() { ClearDisplay(); }
    // The part the single-image view shows (see CQVXAutoPreviewWnd::DrawViewArea).
    void OnViewAreaChanged(const double* area, const double* image);

    void OnInfoTab();
    void OnKeywordTab();
    void SetTabCaptions();
    int GetTabWidth() const { return m_tabWidth; }
    // Lays the children out for the client size.
    void OnSize();

    CQVXAutoPreviewWnd* GetPreview() const { return m_preview; }
    CQVXAutoInfoWndTabInfo* GetInfoTab() const { return m_infoTab; }
    CQVXAutoInfoWndTabKeyword* GetKeywordTab() const { return m_keywordTab; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // IInfoTabHost
    QString GetCurrentPath() const override { return m_path; }
    bool IsTabChosen(const QWidget* tab) const override;
    // The pane writes keywords into the photo it shows, and into no other.
    QStringList GetChosenPaths() const override { return m_path.isEmpty() ? QStringList() : QStringList{m_path}; }
    QStringList GetKnownKeywords() const override;
    // The pool's folder watch reads the written photo again; nothing to do here.
    void OnKeywordsWritten(const QString&, bool) override {}

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ChooseTab(bool keywords);

    IAutoInfoPaneHost* m_host;
    const IModelColourProfiles& m_profiles;
    CQVXAutoPreviewWnd* m_preview; // children
    QString m_path;
    CQVXAutoInfoWndTabInfo* m_infoTab;
    CQVXAutoInfoWndTabKeyword* m_keywordTab;
    CQVXBmpTextBtn* m_infoButton;
    CQVXBmpTextBtn* m_keywordButton;
    int m_tabWidth = 84;
    bool m_keywordChosen = false;
};

#pragma once
// The list part of the linked-image dialog: three column headers over the
// rows of the book's linked pictures. A double click on a missing file hands
// its name, page and box to the dialog, adds the names of all missing files
// to the dialog's list (each once) and confirms the dialog; a double click
// on a present file does nothing.
#include "platform/AppMessage.h"

#include <QWidget>

class CQVXLinkImageListThumbnailWnd;
class ILinkImageListHost;
class QLabel;

class CQVXLinkImageListThumb : public QWidget, public CAppMessageHandler {
public:
    static constexpr int kListId = 316;

    // host is not owned and outlives the view; may be null.
    explicit CQVXLinkImageListThumb(ILinkImageListHost* host, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void ReloadFromProject();
    // Not owned; the dialog's list of missing names, or null.
    void SetMissingNames(QStringList* names) { m_missingNames = names; }
    void OnThumbActivate(int kind, int index);
    CQVXLinkImageListThumbnailWnd* GetList() const { return m_list; }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The rows span the list's visible width, which is known only once the
    // list has laid itself out (after it is shown, and as its scroll bar
    // comes and goes): they follow each resize of the list's viewport.
    void LayoutRows();

    CQVXLinkImageListThumbnailWnd* m_list; // a child
    QLabel* m_headers[3];                  // children
    ILinkImageListHost* m_host;
    QStringList* m_missingNames = nullptr;
};

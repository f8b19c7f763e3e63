#pragma once
// The thumbnail column of the file-selection window: the files of the chosen
// folder, as a grid or, for most dialog kinds, as rows of picture, name and
// date under two column headers. A click puts the file's name into the
// dialog's name field (not in the folder choice, kinds 3 and 8), a double
// click also confirms the dialog.
#include "platform/AppMessage.h"

#include <QWidget>

class CQVXThumbnailWnd;
class IFileSelectHost;
class QLabel;

class CQVXFileSelectThumb : public QWidget, public CAppMessageHandler {
public:
    static constexpr int kListId = 312;

    // host is not owned and outlives the view.
    CQVXFileSelectThumb(IFileSelectHost* host, int mode, QWidget* parent = nullptr);

    void OnInitialUpdate();
    void ShowFolder(const QString& folder);
    // kind 0 click or 1 double click on the item.
    void OnThumbActivate(int kind, int index);
    // Row layout of the dialog kind: 0, 1, 3, 4, 5, 7, 8 and 9.
    static bool UsesDetailsLayout(int dialogKind);

    CQVXThumbnailWnd* GetList() const { return m_list; }
    QString GetCurrentName() const { return m_currentName; }
    bool IsDetailsLayout() const { return m_detailsLayout != 0; }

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

    CQVXThumbnailWnd* m_list; // a child
    QLabel* m_nameHeader;     // a child
    QLabel* m_dateHeader;     // a child
    IFileSelectHost* m_host;
    QString m_currentName;
    int m_detailsLayout = 0;
    int m_windowMode;
    int m_mode = -1;
    int m_dialogKind = -1;
};

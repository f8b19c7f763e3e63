#pragma once
// What a page window asks of the frame: its activation and closing notices
// (sent to the frame window), the frame's active page view, whether the page
// windows are tabs, the display a window hands its view and the book being
// edited. Built and owned by the frame.

#include "editor/IQVXDocumentFrame.h"

#include <functional>

class IQVXPageViewSettings;
class QMdiArea;
class QObject;

class CFramePageWindowServices : public IQVXDocumentFrame {
public:
    // area: the frame's MDI area, null before it is made; book: the book
    // being edited, null without one.
    CFramePageWindowServices(QObject& frame, const IQVXPageViewSettings& display, std::function<QMdiArea*()> area,
                             std::function<IQVXDocumentBook*()> book);

    void SendPageActivated(WPARAM kind, int pageIndex) override;
    CQVXImageWnd* GetActivePageView() const override { return m_activeView; }
    void SetActivePageView(CQVXImageWnd* view) override { m_activeView = view; }
    bool IsTabView() const override;
    TQVXDocumentDisplay GetDisplaySettings() const override;
    IQVXDocumentBook* GetCurrentBook() const override { return m_book(); }
    void OnWorkCopySaveFailed(int) override {}

private:
    QObject& m_frame;
    const IQVXPageViewSettings& m_display;
    std::function<QMdiArea*()> m_area;
    std::function<IQVXDocumentBook*()> m_book;
    CQVXImageWnd* m_activeView = nullptr; // not owned
};

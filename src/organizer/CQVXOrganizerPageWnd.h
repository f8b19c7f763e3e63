#pragma once
// The pane that holds the organizer's page strip between a previous and a
// next button. Besides hosting the strip it writes the organizer's pages back
// into the book (WM_QVX_ORGAPPLYPAGES) and, when the organizer hands its
// pages to the automatic layout, gives the book every cell's photo list
// (WM_QVX_ORGAUTOLAYOUTPAGES). What it needs of the organizer frame goes
// through IOrgPageWindowHost, found up its parent chain.

#include "platform/AppMessage.h"

#include <QWidget>

class CProject;
class CQVXOrgPageScrollWnd;
class CQVXOrgPositionButton;
class IModelWorkFiles;
struct TQVXBookSpecData;

class IOrgPageWindowHost {
public:
    virtual ~IOrgPageWindowHost() = default;
    // The book the organizer was opened for (not owned); null when none.
    virtual CProject* GetCreationProject() const = 0;
    // The organizer may edit the book's pages.
    virtual bool IsStarted() const = 0;
    // The page bar's check box: the pages keep their objects when handed over.
    virtual bool IsPageBarChecked() const = 0;
    // WM_QVX_REFRESHPAGETHUMBS to the main frame.
    virtual void RefreshMainPageThumbs() = 0;
    // WM_CLOSE posted to the organizer frame.
    virtual void PostClose() = 0;
    // WM_QVX_AUTOLAYOUTFROMORGANIZER to the main frame.
    virtual void StartAutoLayoutFromOrganizer() = 0;
};

// What a hand-over carries in lParam: the save's hand-over stores the photos
// only.
constexpr LPARAM kOrgApplyForSave = 1;

// Every shown cell's photos (deselected) go to the page's organizer list of
// the book, for pages below the count that the book keeps a list for. With
// work files to copy into (null: none), photos without a copy in the work
// folder get one.
void StoreOrgCellImages(CQVXOrgPageScrollWnd& strip, CProject& project, int pageCount, IModelWorkFiles* copies);

class CQVXOrganizerPageWnd : public QWidget, public CAppMessageHandler {
public:
    static constexpr int kPreviousButtonId = 1359;
    static constexpr int kNextButtonId = 1360;

    explicit CQVXOrganizerPageWnd(QWidget* parent = nullptr);

    // Builds the strip's cells for the book's page definitions (not owned).
    void InitialUpdate(const TQVXBookSpecData* spec);
    void RecalcLayout();
    CQVXOrgPageScrollWnd* GetStrip() const { return m_strip; }
    CQVXOrgPositionButton* GetPreviousButton() const { return m_previous; }
    CQVXOrgPositionButton* GetNextButton() const { return m_next; }

    // WM_QVX_ORGAPPLYPAGES: a nonzero close closes the organizer afterwards.
    LRESULT OnApplyPages(WPARAM close, LPARAM kind);
    void StoreCellImages();
    // Where a book that keeps its photos gets their copies (not owned; null:
    // no copies are made).
    void SetWorkFiles(IModelWorkFiles* workFiles) { m_workFiles = workFiles; }
    // WM_QVX_ORGAUTOLAYOUTPAGES: the cells' lists to the book, then the
    // automatic layout.
    LRESULT OnOrganizerInit();

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    IOrgPageWindowHost* Host() const;
    int PageCount() const;

    const TQVXBookSpecData* m_spec = nullptr; // not owned
    CQVXOrgPageScrollWnd* m_strip;            // Qt child
    IModelWorkFiles* m_workFiles = nullptr;   // not owned
    CQVXOrgPositionButton* m_previous;
    CQVXOrgPositionButton* m_next;
};

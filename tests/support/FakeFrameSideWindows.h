/*
 * Stands in for the two side windows and the factory that creates them. The factory returns the
 * pointers the test placed in it and counts each request, while the windows keep the last opening
 * they were given and count or store the later calls. Opening and closing change no open state, so
 * a test judges the order of events from the counters and stored values. The automatic-layout
 * window also owns a book, which can be taken out of it once.
 */
#pragma once
// The organizer and automatic-layout windows for tests, with the factory that
// hands them to the frame. The windows record what the frame asks of them;
// the test owns them (the frame never deletes one).
#include "frame/IFrameSideWindows.h"

#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include <QList>
#include <QRect>

class CFakeOrganizerWindow : public IOrganizerWindow, public IOrganizerPages {
public:
    // Always succeeds. A second call replaces the stored opening and rectangle, so only the count
    // shows that there were two.
    bool Open(const TOrganizerOpening& opening, const QRect& rect) override
    {
        ++m_opened;
        m_opening = opening;
        m_rect = rect;
        return true;
    }
    bool Close() override
    {
        ++m_closed;
        return true;
    }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    void Activate() override { ++m_activated; }
    int GetStartFlag() const override { return m_opening.startFlag; }
    // Overwrites the book inside the stored opening, so after this call m_opening no longer shows
    // the book the window was opened with.
    void SetBook(CProject* book) override { m_opening.book = book; }
    int GetFlag(int which) const override { return which == kOrganizerFlagConverting ? m_converting : m_modified; }
    // The conditional picks the field itself, not a copy, so the assignment lands in it. Every
    // flag number other than kOrganizerFlagConverting shares m_modified, as in GetFlag.
    void SetFlag(int which, int value) override { (which == kOrganizerFlagConverting ? m_converting : m_modified) = value; }
    TQVXCaptionOption GetCaptionOption() const override { return m_caption; }
    void PostSelvaroMatch() override { ++m_selvaroMatches; }
    // The window is its own page interface, so page calls are recorded in this same object.
    IOrganizerPages& Pages() override { return *this; }

    // Keeps one entry per call: applying with 0 and then with 1 leaves the list 0, 1.
    void ApplyPages(WPARAM closeAfter) override { m_applied.append(int(closeAfter)); }
    void StoreCellImages() override { ++m_cellsStored; }
    bool HasPageStrip() const override { return m_pageStrip; }
    void AddImageFiles(const QStringList& paths) override { m_added += paths; }
    void SwitchView(int view) override { m_view = view; }
    bool CopyPhotoList(CKD_ThumbnailDataManager&) const override { return false; }
    void StoreForSave() override { ++m_storedForSave; }

    TOrganizerOpening m_opening;
    int m_opened = 0;
    QRect m_rect; // the rectangle Open was given
    int m_closed = 0;
    bool m_enabled = true;
    int m_activated = 0;
    int m_converting = 0;
    int m_modified = 0;
    TQVXCaptionOption m_caption;
    int m_selvaroMatches = 0;
    QList<int> m_applied;
    int m_cellsStored = 0;
    int m_storedForSave = 0;
    bool m_pageStrip = true;
    QStringList m_added;
    int m_view = -1;
};

class CFakeAutoLayoutWindow : public IAutoLayoutWindow {
public:
    bool Open(const TAutoLayoutOpening& opening, const QRect& rect) override
    {
        ++m_opened;
        m_opening = opening;
        m_rect = rect;
        return true;
    }
    void StartLayout() override { ++m_started; }
    bool Close() override
    {
        ++m_closed;
        // The attempt is counted even when m_stays makes it fail, so m_closed counts requests, not
        // windows that closed.
        return !m_stays;
    }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    void Activate() override { ++m_activated; }
    CProject* GetBook() const override { return m_book.get(); }
    // Ownership moves to the caller; from then on GetBook answers null until the test sets a new
    // book.
    std::unique_ptr<CProject> TakeBook() override { return std::move(m_book); }
    QStringList GetPageCountChoices(int* chosen) const override
    {
        *chosen = m_chosen;
        return m_choices;
    }

    // Its user keeps it open (a question answered No).
    bool m_stays = false;
    TAutoLayoutOpening m_opening;
    int m_opened = 0;
    QRect m_rect; // the rectangle Open was given
    int m_started = 0;
    int m_closed = 0;
    bool m_enabled = true;
    int m_activated = 0;
    std::unique_ptr<CProject> m_book;
    QStringList m_choices;
    int m_chosen = 0;
};

class CFakeFrameSideWindows : public IFrameSideWindows {
public:
    IOrganizerWindow* CreateOrganizerWindow() override
    {
        // Counted before the pointer is returned, so a request answered with null counts too.
        // Repeated requests get the same window, with its earlier records still in it.
        ++m_organizersMade;
        return m_organizer;
    }
    IAutoLayoutWindow* CreateAutoLayoutWindow() override
    {
        ++m_autoLayoutsMade;
        return m_autoLayout;
    }
    QStringList GetSelvaroImagePaths() const override { return m_selvaro; }
    bool IsSelvaroOffice() const override { return m_selvaroOffice; }
    QString GetLastOrgAutoFolder() const override { return m_lastFolder; }

    // The windows handed out (not owned); null makes none.
    CFakeOrganizerWindow* m_organizer = nullptr;
    CFakeAutoLayoutWindow* m_autoLayout = nullptr;
    int m_organizersMade = 0;
    int m_autoLayoutsMade = 0;
    QStringList m_selvaro;
    bool m_selvaroOffice = false;
    QString m_lastFolder;
};

#pragma once
// CPagePictureMaker: makes the pictures the page panes show of a book's pages
// on worker threads, so the window thread never draws a page for them. A
// request hands in a render copy of the page (made on the window thread,
// where nothing pushes meanwhile); a worker draws it, keeps the picture as the
// JPEG a save writes (a small part of the decoded picture) and puts it in
// place of the page's entry, then the notice tells the window thread which
// page has its new picture, one page at a time as they are made.
//
// Ownership: the book owns the maker; the maker owns the copies it was handed
// and its threads. The book's page pictures are written under the book's
// page-picture mutex, always taken after the maker's own.
//
// Threads: Request, Reorder, SetNotice and Stop on the window thread;
// WaitUntilMade on any thread but a worker's. A page requested again before
// its picture was made gets only the later picture; a page moved by Reorder
// gets its pictures at its new place. Stop (and the destructor) drops what
// was not begun and waits for the pictures being drawn, never for the window
// thread; nothing is stored or noticed after it, and a later Request starts
// anew. The maker goes on the window thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CQVXLayerManager;
struct CQVXThumbPictInfo;

class CPagePictureMaker {
public:
    // Draws the picture of a copy (on a worker); null when it could not.
    using Draw = std::function<std::unique_ptr<CQVXThumbPictInfo>(CQVXLayerManager& copy)>;
    // Puts the picture in place of the page's entry (on a worker, under the
    // maker's lock).
    using Store = std::function<void(int page, std::unique_ptr<CQVXThumbPictInfo> picture)>;

    // At most `workers` pictures are drawn at once (at least one).
    CPagePictureMaker(Draw draw, Store store, int workers);
    ~CPagePictureMaker();
    CPagePictureMaker(const CPagePictureMaker&) = delete;
    CPagePictureMaker& operator=(const CPagePictureMaker&) = delete;

    // What runs on the window thread once a page's picture is in place.
    void SetNotice(std::function<void(int page)> made);
    // The page's picture is made anew from `copy` (taken over); a null copy
    // only drops what was asked for the page before.
    void Request(int page, std::unique_ptr<CQVXLayerManager> copy);
    // The book's pages took the order new[i] = old[order[i]]: requests
    // follow their pages. `reorderPictures` reorders the book's entries
    // meanwhile, so that no picture is stored in between.
    void Reorder(const std::vector<int>& order, const std::function<void()>& reorderPictures);
    // Blocks until every picture asked for (the page's alone when one is
    // named) is in place, or dropped by Stop.
    void WaitUntilMade(int page = -1);
    // True while a picture asked for is not in place yet.
    bool IsMaking() const;
    void Stop();

private:
    struct SJob {
        std::uint64_t ticket = 0;
        std::unique_ptr<CQVXLayerManager> copy;
    };
    void Work();
    // The page whose latest request is `ticket`; -1 when none is.
    int PageOf(std::uint64_t ticket) const;

    // What the posted notices reach: the notice of the run they were made in.
    struct SNotice {
        std::function<void(int)> made;
        std::atomic<int> run{0};
    };

    Draw m_draw;
    Store m_store;
    int m_workers = 1;
    std::shared_ptr<SNotice> m_notice;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SJob> m_jobs;
    // The latest request of each page (0: none pending).
    std::vector<std::uint64_t> m_latest;
    std::uint64_t m_nextTicket = 1;
    int m_drawing = 0;
    int m_running = 0;
    bool m_stopped = false;
    std::vector<std::thread> m_threads;
};

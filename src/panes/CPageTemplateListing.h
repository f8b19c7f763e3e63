#pragma once
// The worker that chooses, from the template list, the templates of one
// folder that fit the page of the active page window. It follows the thread
// protocol of the thumbnail loader: it never waits for the GUI thread, posts
// each kept template (a copy of its datum, owned by the message) and then an
// end message to its target, tagged with a generation the target checks;
// Stop sets the stop state and joins without pumping messages.
//
// The job holds values, not windows: copies of the entries, the page index,
// the book index (owned) and the book (not owned: the frame stops the
// listing before the book is closed, converted or replaced).
#include "project/IPageTemplateListing.h"
#include "project/PageTemplateFiles.h"

#include "platform/WinTypes.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class CKD_ThumbnailData;
class CProject;
class CQVXXmlBookIndex;
class QObject;

// The message of the listing: wParam the generation; lParam the kept datum
// (a std::shared_ptr<CKD_ThumbnailData> owned by the message), 0 at the end.
constexpr UINT WM_QVX_TEMPLATELISTED = 0x5F4;

struct TPageTemplateListingJob {
    CPageTemplateList entries;
    QString folder;
    QString templateFolder; // the whole page-template folder ("all")
    QString favoriteFolder;
    int pageIndex = -1;
    std::unique_ptr<CQVXXmlBookIndex> bookIndex;
    const CProject* project = nullptr; // not owned
};

class CPageTemplateListing : public IPageTemplateListing {
public:
    enum EState { STATE_RUN = 0, STATE_STOP = 1, STATE_PAUSE = 3 };

    CPageTemplateListing();
    ~CPageTemplateListing() override;

    // False when a listing runs.
    bool Start(std::unique_ptr<TPageTemplateListingJob> job, QObject* target);
    void Stop();
    void Pause();
    void Resume();
    bool IsRunning() const;
    std::uint32_t GetGeneration() const { return m_generation; }

    bool CanContinueListing() override;
    int GetShownPageIndex() const override { return m_pageIndex; }

    // The kept entries of a job (the fit check passed), in order, with the
    // Favorite copies that "all" hides left out. For the thread and tests.
    static std::vector<std::shared_ptr<CKD_ThumbnailData>> ChooseEntries(
        const TPageTemplateListingJob& job, const std::function<bool(const tagSAVEPAGETEMPLATEDATA&)>& fits,
        const std::function<bool()>& canContinue);

private:
    void Run(std::unique_ptr<TPageTemplateListingJob> job, QObject* target, std::uint32_t generation);

    std::thread m_thread;
    std::mutex m_stateLock;
    std::condition_variable m_stateChanged;
    int m_state = STATE_STOP;
    int m_pageIndex = -1;
    std::uint32_t m_generation = 0;
};

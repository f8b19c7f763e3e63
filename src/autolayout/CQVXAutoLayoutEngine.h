#pragma once
// CQVXAutoLayoutEngine: the arranging side of one run of the automatic
// layout, without windows. It owns the working book whose pages are laid out
// and filled, the standard and user layout sets, the set in use, the
// product's page-count options and the chosen one, the opening mode with the
// organizer's hand-over, the caption and key-line options and the flag that
// the arrangement differs from the set in use. What it needs of its window
// goes through IAutoLayoutHost; message boxes through the UI services.
//
// Planning (CQVXAutoLayoutEngine.cpp): layouts onto pages, page marks and
// the page count. Organizer hand-over (CQVXAutoLayoutEngine_Organizer.cpp):
// layouts and free boxes for the photos a page was given. Layout-set files
// (CQVXAutoLayoutEngine_LayoutSets.cpp): loading, saving and renaming sets.
// Filling (_Fill.cpp): the pool's photos into the pages' boxes; scheduling
// (_Schedule.cpp): the fill workers and the window messages; captions and key
// lines (_Captions.cpp).
//
// Pages are indices into the working book's page list. Everything runs on
// the GUI thread; only the fill workers run beside it, each filling the
// current states of its own pages, while the GUI thread waits for them.

#include "autolayout/CAutoFillWorkers.h"
#include "autolayout/CQVXLayoutset.h"
#include "autolayout/TQVXCaptionOption.h"
#include "definitions/TQVXXMLValue.h"
#include "model/EffectPresetRecords.h"

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CKD_LayerManager;
class CProject;
class CQVXLayerManager;
class CQVXLayoutBox;
class CQVXLayoutFileItem;
class CQVXXmlBookIndex;
class CQVXXmlBookSpec;
class IAutoLayoutHost;
class IProjectSettings;
class IUiServices;
class QWidget;
struct CKD_RectW;
struct CPageWhiteBase;
struct POINT;
struct SAutoPoolPhoto;

// The marks CountImageBoxes can leave out.
enum EBoxExclusion : int {
    BOXEXCLUDE_ILLUSTRATION = 1,
    BOXEXCLUDE_TEMPLATEFIXED = 2,
    BOXEXCLUDE_LOCKED = 4,
};

// How the automatic layout was opened.
enum EAutoLayoutMode : int {
    AUTOLAYOUTMODE_NORMAL = 0,
    // From the organizer: the pages and their photo counts are given.
    AUTOLAYOUTMODE_ORGANIZER = 1,
    // For given files: the book's pages are taken as they are.
    AUTOLAYOUTMODE_FILES = 2,
};

class CQVXAutoLayoutEngine {
public:
    // `ui` shows the engine's messages and questions (null when there is
    // none); `settings` name the office's book index. Neither is owned.
    CQVXAutoLayoutEngine(IAutoLayoutHost& host, IUiServices* ui, const IProjectSettings& settings);
    // The message boxes it was given; null when there are none.
    IUiServices* Ui() const { return m_ui; }
    ~CQVXAutoLayoutEngine();
    CQVXAutoLayoutEngine(const CQVXAutoLayoutEngine&) = delete;
    CQVXAutoLayoutEngine& operator=(const CQVXAutoLayoutEngine&) = delete;

    // ----- State -----------------------------------------------------------

    // The window the engine's messages stand in front of (not owned; null:
    // the main window).
    void SetAskingWindow(QWidget* window) { m_asker = window; }
    void SetProject(std::unique_ptr<CProject> project);
    // The working book, also after it was handed over (until ForgetProject).
    CProject* GetProject() const { return m_project; }
    // The working book while the engine still owns it.
    CProject* GetOwnedProject() const { return m_ownedProject.get(); }
    // Hands the working book over; the engine keeps a pointer without
    // ownership for the close steps that run while the new owner waits.
    std::unique_ptr<CProject> TakeProject();
    // The engine lets go of its pointer; an owned book is closed and deleted.
    void ForgetProject();

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    // The organizer's hand-over: the planned photo count of each page in
    // page order and the photo paths in page order.
    void SetOrganizerHandOver(const std::vector<int>& plannedCounts, const QStringList& photos);

    std::vector<CQVXLayoutset>& GetStandardSets() { return m_standardSets; }
    std::vector<CQVXLayoutset>& GetUserSets() { return m_userSets; }
    // The set in use is a copy; null clears it.
    void SetCurrentLayoutSet(const CQVXLayoutset* set);
    const CQVXLayoutset* GetCurrentLayoutSet() const { return m_hasLayoutSet ? &m_currentSet : nullptr; }

    // The page counts the book index offers for the working book's type and
    // size, in list order. False, with the list empty, when the index cannot
    // be read or lists none.
    bool LoadPageCountOptions();
    const std::vector<TQVXXMLValue>& GetPageCountOptions() const { return m_pageCountOptions; }
    void SetChosenPageCount(int option) { m_chosenPageCount = option; }
    int GetChosenPageCount() const { return m_chosenPageCount; }
    // The chosen option's page count ("24"); empty without options.
    QString GetChosenPageCountValue() const
    {
        const int chosen = m_chosenPageCount;
        return chosen >= 0 && chosen < int(m_pageCountOptions.size()) ? m_pageCountOptions[size_t(chosen)].value
                                                                       : QString();
    }

    bool IsLayoutSetModified() const { return m_layoutSetModified != 0; }
    void SetLayoutSetModified(bool modified) { m_layoutSetModified = modified ? 1 : 0; }

    TQVXCaptionOption captionOption;
    KeyLineData keyLine;

    // ----- Planning (CQVXAutoLayoutEngine.cpp) ------------------------------

    // Gives every page the layout of the first rule of the set that matches
    // its name; rules that match rotate, and a no-repeat rule serves one
    // spread. Existing boxes stay.
    void AssignLayoutSet(const CQVXLayoutset& set);
    // Adds one empty photo box per location of the layout (area number 0).
    // False when the layout fits none of the page's box-area sets, or when
    // the page refused a box (the boxes added before it stay).
    bool ApplyLayoutToPage(int page, const CQVXLayoutBox* layout);
    // Replaces the boxes centred in box-area set `areaGroup` by the layout's
    // boxes (area number `areaGroup`), then arranges the book again.
    bool ApplyLayoutToArea(int page, const CQVXLayoutBox* layout, int areaGroup);
    // Removes every image box whose centre lies in the rectangle (page unit,
    // edges included); with refresh the book is arranged again.
    void RemoveBoxesInRect(int page, const CKD_RectW& rect, bool refresh);
    // Reads the book spec of the page-count option; nothing for an option
    // outside the list.
    void LoadBookSpecForPageCount(int option);
    // Chooses the smallest page-count option whose pages hold the pool's
    // photos and marks the pages that take part.
    void PlanBook();
    // The page's automatic-layout mark and template reference; the previous
    // mark, or the negated inUse for a page that does not exist.
    int SetPageTemplate(int page, bool inUse, const QString& reference);
    // Every page takes part with its template reference, when the book has
    // as many pages as the chosen option's spec.
    void ApplyBookPageTemplates();
    // Only the template references by position (after a page move).
    void RefreshPageTemplateRefs();
    // Image boxes of the page that are not illustrations.
    int CountPhotoBoxes(int page) const;

    // ----- Organizer hand-over (CQVXAutoLayoutEngine_Organizer.cpp) --------

    // Gives each page a layout, and free boxes for the rest, so that it holds
    // as many fillable boxes as photos were planned for it.
    void AddLayoutsForMissingBoxes();
    // Looks in the folder (an APPFOLDER_ number) and its subfolders for a
    // layout of the page's box-area sets with as many boxes as the page
    // lacks, else the largest with fewer (the incoming path and count are a
    // candidate). False when the page lacks nothing or nothing was found;
    // path and count then stay.
    bool FindLayoutForBoxCount(int folderId, int page, QString& path, int& count);
    // One free box per photo, the first at the position, each later one
    // 20000 units further right and down; the page must take them all.
    void AddBoxesForPhotos(int page, POINT& position, const QStringList& photos);

    // ----- Layout-set files (CQVXAutoLayoutEngine_LayoutSets.cpp) ----------

    // Appends the sets of the user or standard folder meant for the working
    // book to that list.
    void LoadLayoutSets(bool user);
    // Saves the marked pages' layouts as a user set under a name the user
    // gives.
    bool SaveLayoutSet();
    // The name without an ".xml" extension; false when cancelled or refused.
    bool AskLayoutSetName(QString& name);
    // Renames the user set at the index (standard sets counted first): 1 when
    // renamed or when its file is gone, 0 when refused.
    int RenameUserLayoutSet(int index, const QString& newName);
    // The layout of the page as it is saved into a set; false when its page
    // spec has no box-area set (the item then has no boxes).
    bool BuildLayoutFileItem(int page, CQVXLayoutFileItem& item) const;
    // The whole set file for the marked pages.
    QString BuildLayoutSetText(const QString& name, const QString& bookType, const QString& size) const;

    // ----- Photo filling (CQVXAutoLayoutEngine_Fill.cpp) ---------------------

    // The pool's photos over the pages that take part (automatic-layout mark
    // 1, at least one fillable box): each such page takes the consecutive
    // photos from a running start, in box order; later boxes are emptied when
    // the pool runs out. With the pool empty every fillable box is emptied.
    // Pages are filled in their current states on worker threads (see
    // SetFillThreading); the pass returns when all are done. Always true.
    bool FillAllPages();
    // Fills the page from the pool photos start ... start + count - 1, then
    // lays the captions out again when captions are on.
    bool RefillPage(int page, int start, int count);
    // Rearranges the page's photos into arrangement k (1 ... M of
    // ArrangementCount): 1 when the page has no fillable box or k is outside,
    // 0 after a rearrangement.
    LRESULT OnShufflePage(WPARAM page, LPARAM arrangement);
    // The page moves to the position with its photos in the pool; a move the
    // book refuses changes neither the pool nor the pages.
    void MovePageWithPhotos(int from, int to);
    // Image boxes of the page without those whose mark the mask selects
    // (EBoxExclusion); 0 for a bad page.
    int CountImageBoxes(int page, int exclusionMask) const;
    // Fillable boxes of the pages taking part; with photoOnly only those
    // holding a photo.
    int CountPlacedPhotos(bool photoOnly) const;
    void MarkUnplacedPhotos(int placedCount);

    // Arrangements of n fillable boxes: min(n!, 1000).
    static int ArrangementCount(int n);
    // The arrangement of 1 ... n at the lexicographic rank (0 is 1, 2, ...,
    // n); empty when the rank is not below ArrangementCount(n).
    static std::vector<int> GetArrangement(int n, int rank);
    // The paths laid out by arrangement `from` moved to where arrangement
    // `to` puts the same numbers; both arrangements of paths.size().
    static QStringList RearrangePaths(const QStringList& paths, const std::vector<int>& from,
                                      const std::vector<int>& to);

    // ----- Scheduling and messages (CQVXAutoLayoutEngine_Schedule.cpp) -----

    // Starts a worker thread running the body; false when it cannot start.
    using FillThreadStarter = std::function<bool(std::function<void()> body, std::thread& thread)>;
    // The processor count decides the workers (1; 2 for two to four; 4 for
    // five or more), the calling thread among them; the starter makes the
    // others' threads once, which all later passes share. Set by the
    // constructor from the machine.
    // A pass wakes the others once it has run for `helpAfter` (a short
    // pass stays on the calling thread).
    void SetFillThreading(int processorCount, FillThreadStarter starter,
                          std::chrono::microseconds helpAfter = CAutoFillWorkers::kHelpAfter);
    int GetFillWorkerCount() const { return m_fillWorkers; }
    static int FillWorkerCountFor(int processorCount);

    // The handlers of WM_QVX_AUTOLAYOUTREFILL, WM_QVX_AUTOLAYOUTREFRESH and
    // WM_QVX_AUTOLAYOUTREPLAN; each returns 0.
    LRESULT OnRefill();
    LRESULT OnRefresh();
    LRESULT OnReplan();
    // On close after the result was taken over from the organizer: each
    // page's photos become that page's organizer list.
    void CollectPagePhotosForOrganizer();

    // ----- Captions and key lines (CQVXAutoLayoutEngine_Captions.cpp) ------

    // The caption pass with the engine's caption options.
    bool PlaceCaptions();
    // The largest point size (6 ... 400) at which the text in the face stays
    // within the height; 4 when 6 points exceed it, 5 without a page.
    int CalcAutoCaptionSize(const QString& fontFace, const QString& sampleText, int heightMillimetres);
    // The key line on (from keyLine) or off on every image box; locked and
    // template-fixed boxes keep theirs. False for a null page.
    bool ApplyKeyLineToPage(CQVXLayerManager* page) const;
    // On the current state of every page, up to the first without history.
    void ApplyKeyLineToAllPages();

    bool keyLineOn = false;

private:
    struct SFillJob;
    // Fills the job's page state from the photos (one worker's work).
    // Each photo goes to one box only, so the box takes its preview over.
    static void FillPageFromPhotos(SFillJob& job, std::vector<SAutoPoolPhoto>& photos);
    // Fills the page jobs on the workers and returns when all are done.
    void RunFillJobs(std::vector<SFillJob>& jobs, std::vector<SAutoPoolPhoto>& photos);
    // The processor time the jobs are expected to take on one thread.
    static std::chrono::nanoseconds ExpectedFillTime(const std::vector<SFillJob>& jobs,
                                                     const std::vector<SAutoPoolPhoto>& photos);
    // Every fillable box of every page loses its photo.
    void EmptyFillableBoxes();
    // The start index the fill pass gives the page.
    int PageStartIndex(int page) const;
    void PlaceCaptionsWhenOn();
    // The history keeps no pictures: after a new state was pushed, the
    // previews move over from the state that was current, box by box.
    void CarryPreviews(int page, const CKD_LayerManager* previous);
    const CKD_LayerManager* CurrentStateObject(int page) const;

    int m_fillWorkers = 1;
    FillThreadStarter m_startFillThread;
    // The helpers of every pass, beside the calling thread (made at the
    // first pass that wants them).
    std::unique_ptr<CAutoFillWorkers> m_fillHelpers;
    std::chrono::microseconds m_fillHelpAfter = CAutoFillWorkers::kHelpAfter;

    // A copy of the page's current state to change and push; null without one.
    std::unique_ptr<CQVXLayerManager> CopyCurrentState(int page) const;
    void PushState(int page, const CQVXLayerManager& state);
    // The stored current state itself, for its marks.
    CQVXLayerManager* CurrentStateForMarks(int page) const;
    const CQVXLayerManager* CurrentState(int page) const;
    const CPageWhiteBase* PageSpec(int page) const;
    int CountFillableBoxes(int page) const;
    // After a layout was dropped or boxes removed: plan (when the pages are
    // not given), the strip, the book description, the modified flag.
    void RearrangeAfterPageChange();
    CQVXXmlBookIndex* BookIndex();
    // The template reference of spec record i, resolved.
    QString SpecTemplateReference(int record) const;
    int SpecPageCount() const;
    bool ApplyLayoutFile(int page, const QString& path);

    IAutoLayoutHost& m_host;
    IUiServices* m_ui;
    QWidget* m_asker = nullptr; // not owned
    const IProjectSettings& m_settings;
    std::unique_ptr<CProject> m_ownedProject;
    CProject* m_project = nullptr; // the owned book, or the one handed over
    std::vector<CQVXLayoutset> m_standardSets;
    std::vector<CQVXLayoutset> m_userSets;
    CQVXLayoutset m_currentSet;
    bool m_hasLayoutSet = false;
    std::vector<TQVXXMLValue> m_pageCountOptions;
    int m_chosenPageCount = 0;
    int m_mode = AUTOLAYOUTMODE_NORMAL;
    std::vector<int> m_plannedCounts;
    QStringList m_handedPhotos;
    int m_layoutSetModified = 0;
    std::unique_ptr<CQVXXmlBookIndex> m_bookIndex;
    // The book spec of the last option read.
    std::unique_ptr<CQVXXmlBookSpec> m_pageCountSpec;
};

#pragma once
// CProject: the one open book. On top of the product's definitions
// (CProjectTemplate) it holds the pages with their undo histories, the page
// pictures, the frame materials, the page backgrounds (mounts), the guide-line
// set of every page, the object clipboard, the organizer and proof data per
// page, and the flags the workers and commands share.
//
// The operations are split by theme: creating and emptying the book
// (CProject.cpp), page pictures and renders (CProject_PageRenders.cpp), the
// rebuilding of a page around an image (CProject_ReplacePage.cpp), mounts
// (CProject_Mounts.cpp), material pruning and page queries
// (CProject_PageQueries.cpp), frame materials (CProject_Materials.cpp) and
// image links and folder watchers (CProject_ImageLinks.cpp), the page XML
// writers (CProject_PageXml*.cpp, CProject_PictureStorage.cpp,
// CProject_MaterialSets.cpp), page objects from page-data records
// (CProject_PageObjects.cpp), the working copy (CProject_WorkCopy.cpp), the
// page order (CProject_PageOrder.cpp) and the object clipboard with page copy
// and paste (CProject_Clipboard.cpp).
//
// Ownership: the project owns every page history, page picture, material,
// mount, guide-line set, clipboard object, watcher and organizer list. White
// bases belong to the book definition; pages and pictures point to them.
//
// Threads: the GUI thread and, one at a time, the workers of the modal
// progress dialogs use the project. The page-picture mutex is held by the
// page-picture renders, which the automatic layout and the organizer call from
// their own threads; the material mutex guards the mounts and the frame
// materials, which drawings reach from any thread (a render holding the
// page-picture mutex takes it, never the other way round).
//
// An index outside a list never throws: it gives null, 0 or an empty text.

#include "foundation/SaveStyle.h"
#include "project/COutputPause.h"
#include "project/CProjectTemplate.h"
#include "project/CQVMount.h"
#include "project/CQVXDecoration.h"
#include "project/TQVXBookRoles.h"
#include "project/TQVXKeptPage.h"

#include "foundation/CQVXConvertRule.h"
#include "model/TQVXGuideLineSet.h"
#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"
#include "shared/CKD_RectW.h"

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CKD_DirectoryWatcher;
class CPagePictureMaker;
class CKD_LayerObjBase;
class CKD_ThumbnailDataManager;
class CQVXLayerManager;
class CQVXLayerManagerList;
class QIODevice;
class Sha256Context;
struct CKD_DibBuffer;
struct CQVXThumbPictInfo;
struct TQVXObjectData;
struct TQVXTextMaskSet;
struct TQVXBookSpecKey;
class CQVXXmlSlopyBorderData;
class CQVXXmlStencilData;
class IRestoreProgress;
class IPageTemplateListing;
class CQVXXmlBookIndex;
struct TQVXBookSpecData;
struct TQVXPageDataGroups;
struct CPageWhiteBase;

// One page's image of an output drawn in parts on several threads
// (CProject::BeginPageImageForOutput, CProject::BeginPageJpegExport): the
// photos its drawing loads, each on any thread, then the page drawn with
// them and written.
class COutputPageImage {
public:
    // What the image is: the page without its texts in a work file of the
    // run (the PDF output), or the whole page in a file of the user's,
    // written safely (the JPEG export).
    enum EKind { kPdfPageImage, kExportedPage };

    COutputPageImage(std::unique_ptr<CQVXLayerManager> copy, const QString& imagePath, EKind kind);
    ~COutputPageImage();
    COutputPageImage(const COutputPageImage&) = delete;
    COutputPageImage& operator=(const COutputPageImage&) = delete;

    int PictureCount() const { return m_pictures; }
    // What drawing the page holds at most, its block and pictures, in bytes;
    // what it holds once drawn, its block alone.
    long long DrawingBytes() const { return m_drawingBytes; }
    long long BlockBytes() const { return m_blockBytes; }
    // Each index once, before Write; different indexes side by side.
    void LoadPicture(int index);
    // Answers as CProject::RenderPageImageForOutput; `drawn` is called once
    // the page is drawn and its pictures freed, before its encode, when
    // only its block is held.
    int Write(QString* outPath, int* outWidth, int* outHeight, bool* hasTexts, const std::function<void()>& drawn);

private:
    std::unique_ptr<CQVXLayerManager> m_copy;
    QString m_imagePath;
    EKind m_kind;
    bool m_prepared = false; // drawn in whole pixels with its photos loaded ahead
    int m_pictures = 0;
    long long m_drawingBytes = 0;
    long long m_blockBytes = 0;
};

class CProject : public CProjectTemplate {
public:
    // The book on the roles its maker hands in.
    explicit CProject(const TQVXBookRoles& roles);
    // The book on the services the application installed, for makers that are
    // not handed the roles yet.
    CProject();
    ~CProject() override;

    // ----- The book (CProject.cpp) -----------------------------------------

    // Empties the book, loads the product's definition files and makes one
    // empty page per page of the spec. False when the files fail (the last
    // error text says why) or the image cache folder cannot be made.
    bool CreateProject(const QString& folder, const QString& specFile, const QString& orderFormFile,
                       const QString& optionFormFile, const QString& streamFormatFile,
                       const TQVXXMLValue& chosenBookType, const TQVXXMLValue& chosenSize,
                       const TQVXXMLValue& chosenPageCount, const TQVXXMLValue& chosenFinish,
                       const TQVXColorSpace& chosenColorSpace);
    // Frees the pages, pictures, materials, clipboard, organizer lists and
    // mounts. The definition, values, paths, flags, layout paths, proof
    // lists and reference folders stay: a project object serves one book.
    void Close();

    int GetPageCount() const { return int(pages.size()); }
    // The id of the book's queue on the proof service; empty when not linked.
    QString GetBookQueueId() const { return bookQueueId; }
    // Null outside the page list.
    CQVXLayerManagerList* GetPageHistory(int page) const;
    // The stored state at the history's current index (the last one when the
    // index is outside the history); null for a page without states. Not a
    // copy: read it only while nothing pushes.
    const CQVXLayerManager* GetCurrentState(int page) const;
    // The same state taken for changing in place (as GetStateForChange).
    CQVXLayerManager* GetCurrentStateForChange(int page) const;
    // Shows message kMsgFontReplaced once the page building replaced a font.
    void ShowFontReplacedMessage();

    // ----- Page pictures and renders (CProject_PageRenders.cpp) ------------

    // A new picture of the page's current state replaces the page's entry;
    // the history's picture cache is released unless a page window shows the
    // page. The new entry (owned by the project); null outside the list.
    // The entry keeps the picture as its JPEG; a picture still being made
    // for the page by PagePictures is dropped.
    CQVXThumbPictInfo* RefreshPageThumbnail(int page);
    // The same made on a worker (window thread): the page's entry is
    // replaced once the picture is made, and the maker's notice says so;
    // the window thread draws nothing.
    void RequestPageThumbnail(int page);
    // The maker of the pages' pictures (made on the first call); its notice
    // tells the window thread that a page's new picture is in place.
    CPagePictureMaker& PagePictures();
    // Blocks until every page picture asked of PagePictures (the page's
    // alone when one is named) is in place, as a save or an export writes
    // them; not on the maker's workers.
    void WaitForPagePictures(int page = -1);
    // The same from a render copy (any thread), or an empty entry when asked.
    CQVXThumbPictInfo* RenderPageThumbnail(int page, bool emptyEntryOnly);
    // The page's picture drawn and put in place as RenderPageThumbnail does,
    // its pixels copied for the caller before the list's lock goes: the
    // entry the list holds may be replaced (and freed) by a worker's picture
    // at any moment after. Null without a picture.
    std::unique_ptr<CKD_DibBuffer> RenderPageThumbnailPixels(int page);
    // The three steps of RenderPageThumbnail apart, for a window that draws
    // on its own workers: the render copy of the page's current state (null
    // without one; where nothing pushes meanwhile), the page picture drawn
    // from such a copy (any thread, the book untouched), and that picture put
    // in place of the page's entry (null outside the list).
    std::unique_ptr<CQVXLayerManager> CreatePageThumbnailCopy(int page);
    static std::unique_ptr<CQVXThumbPictInfo> DrawPageThumbnail(CQVXLayerManager& copy);
    CQVXThumbPictInfo* PutPageThumbnail(int page, std::unique_ptr<CQVXThumbPictInfo> picture);
    // The page as a JPEG (or PNG by extension) at the export size. False
    // outside the list or when nothing was written.
    bool ExportPageAsJpeg(int page, const QString& path, bool highQuality);
    // The page render of the PDF output: 0 failed, 1 the image holds the
    // whole page, 17 (16 + 1) the image holds no texts and `texts` one mask
    // file per text, rendered by the text-render service. The list is empty
    // unless bit 16 is set.
    int RenderPageForOutput(int page, const QString& imagePath, QString* outPath, TQVXTextMaskSet* texts,
                            int* outWidth, int* outHeight, bool useOutputRenderSize);
    // RenderPageForOutput in its two steps. The first draws the page without
    // its texts (0 failed, 1 written) and tells whether the page has texts;
    // it may run on several threads at once for different pages. The second
    // has the page's texts rendered by the service, on one thread, and takes
    // the first step's result; it answers as RenderPageForOutput does.
    int RenderPageImageForOutput(int page, const QString& imagePath, QString* outPath, int* outWidth, int* outHeight,
                                 bool useOutputRenderSize, bool* hasTexts);
    int RenderPageTextsForOutput(int page, const QString& imagePath, QString* outPath, TQVXTextMaskSet* texts,
                                 int imageResult);
    // The second step in its two cases, so that the texts may be rendered
    // before the page is drawn: WritePageTextsForOutput renders the texts of
    // a page that has any (true when they were written, the list then holds
    // them); DrawPageTextsIntoImage writes, for a page whose texts were not,
    // the page with its texts drawn over the first step's image (1 written,
    // else the first step's result).
    bool WritePageTextsForOutput(int page, const QString& imagePath, TQVXTextMaskSet* texts);
    int DrawPageTextsIntoImage(int page, const QString& imagePath, QString* outPath, TQVXTextMaskSet* texts,
                               int imageResult);
    // The pixel size of the page's image as BeginPageImageForOutput's record
    // writes it; empty for a page without states.
    QSize PageImageSizeForOutput(int page, bool useOutputRenderSize);
    // RenderPageImageForOutput in parts: the page's render copy, whose photos
    // are then loaded and the image written through the record. Null for a
    // page without states (RenderPageImageForOutput then answers 0).
    std::unique_ptr<COutputPageImage> BeginPageImageForOutput(int page, const QString& imagePath,
                                                              bool useOutputRenderSize);
    // ExportPageAsJpeg in parts, as BeginPageImageForOutput; its Write answers
    // 1 when the file was written.
    std::unique_ptr<COutputPageImage> BeginPageJpegExport(int page, const QString& path, bool highQuality);

    // The page becomes the image over the whole page with the template-fixed
    // boxes and texts and every shape, line and group of kept members.
    void ReplacePageWithImage(int page, const QString& imagePath); // CProject_ReplacePage.cpp

    // ----- Mounts (CProject_Mounts.cpp) ------------------------------------

    // Appends the record (taken) unless a mount of the same path, width and
    // height exists (the record then stays with the caller). True when taken.
    bool AddMount(std::unique_ptr<CQVMount>& mount);
    // Updates the mount of the record's identity, else AddMount.
    bool SetMount(std::unique_ptr<CQVMount>& mount);
    // The board of a page of that size (pixels, rounded): the cached display
    // picture, or with fullSize a new full-size picture for the caller. Null
    // for an unknown mount or a missing file.
    std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString& path, double width, double height,
                                                   bool fullSize);
    // A page background: the mount {original path, page size in pixels,
    // picture file} is added; when it is new, the shown file is tiled to the
    // page, written as a JPEG of its own in the board cache and the mount
    // takes that file and its quarter-size display picture. The file the page
    // shows (the picture file, else the original path); empty when the mount
    // existed already.
    QString PrepareBoardMount(const QString& originalPath, const QString& pictureFile,
                              const CPageWhiteBase& whiteBase);
    // The shown file tiled to a page of the white base, written as a JPEG of
    // its own in the board cache, set as the mount of that size with its
    // quarter-size display picture; nothing when the file does not load.
    void SetTiledBoardMount(const QString& originalPath, const QString& pictureFile, const CPageWhiteBase& whiteBase);
    // Frees the cached pictures of mounts no page shows; the records stay.
    void ReleaseUnusedMounts();

    // ----- Pruning, page queries, Selvaro data (CProject_PageQueries.cpp) --

    // Keep only the materials some page uses, in the order of first use.
    void PruneUnusedMasks();
    void PruneUnusedSloppyBorders();
    // Whether the page holds a text raised to the minimum font size.
    bool PageHasEnlargedText(int page) const;
    QString GetPageLayoutPath(int page) const;
    // Copies `length` bytes of the open container into the cache folder's
    // "SelvaroData.slx" and loads them as the application's Selvaro data.
    bool ReadSelvaroSection(QIODevice& container, quint64 length);

    // ----- Frame materials (CProject_Materials.cpp) ------------------------

    // Keeps a picture the caller made (taken in every case; freed when the
    // list already holds that material).
    void AddDecorationPicture(const QString& name, const QString& filePath, int kind, COLORREF colour,
                              std::unique_ptr<CKD_DibBuffer> picture, int templateFlag);
    // The material's picture, made on first use; a border read from a file
    // in previousColour is re-tinted in place. Null when it cannot be made.
    std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString& filePath, int kind, COLORREF colour,
                                                        COLORREF previousColour);
    // The material of a page template (template flag 1), without duplicate check.
    void AddDecoration(const QString& filePath, int kind, COLORREF colour);

    // ----- Image links and folder watchers (CProject_ImageLinks.cpp) -------

    int CountImageUses(const QString& path) const;
    // The names of the pages that use the image (once, or once per box), and
    // the using boxes' rectangles when asked.
    void GetPageNamesUsingImage(const QString& path, QStringList& names, bool oncePerUse,
                                std::vector<CKD_RectW>* rects) const;
    void GetLinkedImagePaths(QStringList& paths) const;
    int CountLinkedImages() const;
    int CountMissingLinkedImages() const;
    // The first missing picture of the book (its picture path, else its
    // original path); empty when none.
    QString FindMissingImage() const;
    QString FindMissingImageOnPage(int page) const;
    void CollectImageFolders(QStringList& folders) const;
    // One watcher per folder not watched yet; changes reach the frame's folder
    // message target as WM_QVX_FOLDERCHANGED, posted with a copy of the folder.
    void WatchFolders(const QStringList& folders);

    // ----- Page XML (CProject_PageXml*.cpp, CProject_MaterialSets.cpp) -----
    // Modes and option bits: project/PageXmlFormat.h. Pictures are stored by
    // the project's save style (embedded, copied into the staging folder or
    // referenced); the picture folder is the text written into references.
    // The writers that take a page state may change it while they write
    // (callers pass a copy).

    // The book element's start line (no indent).
    QString FormatBookElement() const;
    // Indent, the background element, the fill-area lines. Empty when the
    // background could not be stored.
    QString FormatWhiteBaseContent(CQVXLayerManager& page, int mode, int pageIndex, const QString& pictureFolder,
                                   const QString& stagingFolder);
    // Writes the object elements line by line into the body and the checksum.
    // False when a write or storing a picture fails; the body is then closed.
    bool WriteObjectElements(Sha256Context& context, QIODevice& body, CQVXLayerManager& page, int mode,
                             const QString& pictureFolder, const QString& stagingFolder, const QString& pageLabel,
                             int pageIndex, int optionBits);
    // The guide-line lines of the page (in mode 2 with the origin line).
    QString FormatGuideLines(int pageIndex, int mode) const;
    // The proof line; creates the proof option counters (one per page kind)
    // when the project has none.
    QString FormatProof(int pageIndex);
    // The page's id in the program folder's "<name>.idset"; empty when none.
    QString ReadIdSetPageId(const QString& name, int pageIndex) const;
    // The page's organizer elements (container only; none for a page
    // template). False when a write, a copy or an encoding fails.
    bool WriteOrganizerEntries(Sha256Context& context, QIODevice& body, const QString& pictureFolder,
                               const QString& stagingFolder, const QString& pageLabel, int pageIndex);
    // 1-based position of the path in the page's organizer list; -1 for none.
    int FindOrganizerEntry(const QString& path, int pageIndex) const;
    // Whole checksummed documents; empty when storing a material failed.
    QString BuildSloppyBorderSetXml(int mode, const QString& stagingFolder, const QString& pictureFolder);
    QString BuildMaskSetXml(int mode, const QString& stagingFolder, const QString& pictureFolder);
    QString BuildOrganizerThumbnailSetXml(int style) const;
    // Appends the entries of the materials the page shows, for a page-data
    // file; false when storing one failed.
    bool FormatPageSloppyBorders(const QString& cacheFolder, const QString& folderText, const CQVXLayerManager& page,
                                 const QString& title, QString& out);
    bool FormatPageMasks(const QString& cacheFolder, const QString& folderText, const CQVXLayerManager& page,
                         const QString& title, QString& out);

    // ----- Page objects from page data (CProject_PageObjects.cpp) ---------

    // The layer object of a page-data record (taken) on the page: values
    // converted, frame material resolved, font found or replaced. Mode 0
    // opening a book (the save style follows the pictures), 1 a page-data
    // import, 2 the working-copy restore, 3 a page paste (frames from the
    // book's materials by index). The object added, null when the record's
    // type makes none or the page refused it.
    CKD_LayerObjBase* AddObjectFromPageData(CQVXLayerManager* page, const CPageWhiteBase* whiteBase,
                                            TQVXObjectData record, int mode);

    // ----- Working copy (CProject_WorkCopy.cpp) ----------------------------
    // Files in the page-data folder, each built whole and handed to the
    // working copy's writer (CWorkCopyWriter.h), which renames it over the
    // old one on its own thread; a file whose bytes are not built, or a
    // write handed over earlier that failed, returns 0, and a failed write
    // leaves the old file as it was. WorkCopyWriter().Finish() waits for them.

    // All of the below; 0 when one of the files failed.
    BOOL SaveWorkCopy();
    // "Project.tmp": the book's identity.
    BOOL SaveBookDataWorkCopy();
    // "%03d.tmp" of the page's current state; the page history's pictures
    // are let go.
    BOOL SavePageWorkCopy(int page);
    // That for every page, and the material sets, their flushes gathered.
    BOOL SavePagesWorkCopy();
    // The same for a page whose window still shows it, after each change of
    // its current state: the history keeps its pictures, and the material
    // sets (which the change may have added to) are replaced with the page.
    BOOL StorePageWorkCopy(int page);
    // "Slopy.tmp", then "Mask.tmp", in list order; a file that already holds
    // the set's bytes is left as it is.
    BOOL SaveMaterialsWorkCopy();
    // The whole checksummed page document of mode 2 or 3 (mode 3 leaves out
    // what the page template fixes and lists the groups). False when the
    // page has no state or a write failed.
    bool BuildPageDocument(int page, int mode, QByteArray& out);

    // ----- Page order (CProject_PageOrder.cpp) -----------------------------

    // Whether the order is a permutation of the pages that moves every page
    // onto a page of the same white base.
    bool IsPageOrderAllowed(const std::vector<int>& order) const;
    // The page at position i becomes the one at order[i], with its picture,
    // guide lines, organizer list, layout path and proof data; its state is
    // marked modified and the working copy rewritten. 0 (nothing changed)
    // when the order is not allowed; with checkOnly nothing moves.
    BOOL ReorderPages(const std::vector<int>& order, bool checkOnly);
    // The same check, then only the page histories move.
    BOOL ReorderPageList(const std::vector<int>& order);
    // Deletes the undo states before the current one.
    void TrimPageUndoHistory(int page);

    // ----- Clipboard and page copy (CProject_Clipboard.cpp) ----------------

    // Appends a copy of the object in pixels at the resolution (the first
    // page's unit is the object's unit). Nothing for other object kinds.
    void AddClipboardObject(const CKD_LayerObjBase* object, int resolution);
    // Widens the copy bounds (pixels) by the rectangle in the first page's unit.
    void ExtendClipboardBounds(const CKD_RectW& rect, int resolution);
    // Empties the copy list (groups with their members) and zeroes the bounds.
    void ClearClipboard();
    // Removes the entries at the indices (sorted, duplicates and indices
    // outside the list dropped), from the back.
    void DeleteClipboardObjects(const std::vector<DWORD>& indices);
    // Writes the page to the page copy file; false (and no copy file) on failure.
    bool CopyPage(int page);
    // The copied page replaces the page's content. FALSE when the copy file
    // is missing or damaged (a damaged file is deleted).
    BOOL PastePage(int page);
    BOOL IsSpreadPage(int page) const;
    BOOL CanPastePage(int page) const;

    // ----- Book lookup and material sets (CProject_BookLookup.cpp) --------

    // Looks the key's five values up in the office's book index and creates
    // the book from the product's definition files. False when the index
    // does not load or a level finds nothing for the values chosen before.
    bool CreateFromBookSpecKey(const TQVXBookSpecKey& key);
    // Read a mask-set or sloppy-border-set file and add each entry with a
    // picture as a frame material. False when the file is refused or does
    // not read, and for borders when the sloppy-border base picture is
    // missing; materials added before stay.
    bool LoadStencilSet(const QString& path);
    bool LoadSlopyBorderSet(const QString& path);

    // ----- Sections of an opened container (CProject_OpenSections.cpp) ----

    // Copy `length` bytes from the container's position into the cache
    // folder and load them as the mask set or the sloppy-border set (whose
    // materials are then marked not current). True at once for length 0.
    bool ReadStencilSection(QIODevice& container, quint64 length);
    bool ReadSlopyBorderSection(QIODevice& container, quint64 length);

    // ----- Rebuilding a page from the working copy (CProject_WorkCopyRestore.cpp)

    // The page's only history entry becomes the page file's page: fill
    // colours, background, objects (frames by position from the set files
    // just loaded), guide lines. False, the page unchanged, when the page
    // has no history, the file is refused or is another white base's.
    bool RebuildPageFromWorkCopy(const QString& path, int page, int mode);
    // Sets the book up again from the working copy after a crash: its
    // identity, masks, sloppy borders, then every page (a page that fails
    // stays empty). 1 when the book was set up; 0, the project empty, when
    // "Project.tmp", its product or a set file fails. The working-copy files
    // are only read.
    BOOL RestoreWorkCopy(IRestoreProgress* progress);

    // ----- Project folder materials (CProject_FolderMaterials.cpp) --------

    // The organizer-thumbnail-set section of the open container (at its
    // position) becomes the organizer thumbnail list; length 0 reads nothing.
    // FALSE when it cannot be copied out to the cache folder or is refused.
    BOOL ReadOrganizerDataSection(QIODevice& container, quint64 length);
    // Appends the pictures of the organizer-data file to the organizer
    // thumbnail list; FALSE when the file is refused or does not read.
    BOOL LoadOrganizerDataFile(const QString& path);
    // Writes every page's thumbnail file (JPEG, at most 640 x 640 pixels).
    void SavePageThumbnails();
    // After a linked save (style 3): pictures, masks and sloppy borders point
    // at the files the save stored in the project folder (storedObjectFiles);
    // every page keeps one history state; open page windows reload.
    void RebindPicturesToProjectFolder();
    // After a linked book was saved in another style: pictures and frames get
    // stable copies in the work folder; the materials of page templates stay,
    // the others are made again from the boxes.
    void RebindPicturesToWorkFolder();
    // The page pictures of a page template (fitted into 960 x 960 within the
    // book's largest page) and the template images of the image boxes. FALSE
    // when a template image cannot be written.
    BOOL MakeTemplatePagePictures();
    // What the page writers stored for an object during a linked save.
    void RecordStoredFile(int page, int object, const QString* picture, const QString* frame);

    // The files of the project folder a linked save stored, per page and object.
    struct TQVXStoredObjectFile {
        int page = -1;
        int object = -1;
        QString picture;
        QString frame;
    };

    // ----- Page-data files (CProject_PageData*.cpp) ------------------------

    // Writes the page as a page-data file (layout: pagedata/PageDataHeader.h)
    // in the save style `style` (1 embedded, 2 copied beside it, 3 linked, 4
    // the M-format save's own, 5 a page template). 1 on success; 0 when a
    // picture of the page is missing (styles other than 3; `errorCode`
    // untouched), when the page has no state, or when a write failed
    // (`errorCode` 13 for a full disk, else another non-zero code). The target
    // is replaced whole, so a failure leaves the old file; the save style and
    // the materials' template marks are as before in every case.
    int SavePageDataFile(const QString& path, int page, int style, int* errorCode);

    // Puts the page of the page-data file into each target page, converted
    // from the file's book (asTemplate: the file is a page template). The
    // progress moves from `progressStart` through five stages of a fifth of
    // `progressSpan`. Empty on full success, else the message text: kMsgPageDataUnusable the
    // file is damaged, 23001 with the names of the pages that did not take
    // the page, 23002 the book cannot be converted, 23003 the page's white
    // base is unknown, 23004 a target list that is empty or too long, 23005
    // a file that carries pictures into a linked book (unless asTemplate or
    // releaseStyleCheck), 40010 a file of a newer program. Refusals change no
    // page. Messages kMsgFontReplaced and kMsgDefinitionEnlargedText are shown through the project prompts.
    QString LoadPageDataFile(const QString& path, const std::vector<int>& targets, IRestoreProgress* progress,
                             int progressStart, int progressSpan, bool asTemplate, bool releaseStyleCheck);
    // The same for one page, without the list and style checks; its undo
    // states before the new one are dropped. TRUE when the page was replaced.
    BOOL LoadPageDataFileToPage(int page, const QString& path);
    // Message kMsgDefinitionEnlargedText once after a replaced page holds an enlarged text.
    void ShowEnlargedTextMessage();
    // The book type's open message with its text references resolved, when
    // not empty; the pending flag is cleared in any case.
    void ShowBookOpenMessage();

    // Whether the source book's conversion rules allow the project's book:
    // the first rule for the project's book type (without case) decides.
    // `listing` (may be null) is asked before each rule.
    BOOL CanConvertFrom(const TQVXBookSpecData& source, IPageTemplateListing* listing) const;
    // The white-base rules of the source's conversions to the book type (exact).
    void BuildConvertRules(const QString& bookTypeValue, const TQVXBookSpecData& source);
    // The page's content replaced by the source's objects fitted from the
    // source's finish area to the page's, keeping the page's template-fixed
    // pictures and texts and its shapes; colours converted from the source
    // colour space; groups bound by written index. FALSE (nothing changed)
    // when the page's white base is not named so, or there is no source.
    BOOL RebuildPageOnWhiteBase(const CQVXLayerManager* source, const QString& whiteBaseName, int page,
                                const TQVXPageDataGroups& groups);
    // The same for a spread page, without the name test.
    BOOL RebuildSpreadPage(const CQVXLayerManager* source, int page, const TQVXPageDataGroups& groups);
    // Whether the template (its book and its page's white base) can be
    // applied to the page the listing's page window shows. Runs on the
    // listing thread: it uses its own rule table and colour-space file.
    BOOL CheckPageTemplateFits(const TQVXBookSpecKey& templateBook, const QString& templateWhiteBase,
                               CQVXXmlBookIndex& index, IPageTemplateListing* listing) const;

    // ----- Members --------------------------------------------------------

    std::vector<std::unique_ptr<CQVXLayerManagerList>> pages;
    // Guarded by the page-picture mutex.
    std::vector<std::unique_ptr<CQVXThumbPictInfo>> pagePictures;
    QString projectFilePath;
    // Guarded by the material mutex.
    std::vector<std::unique_ptr<CQVXDecoration>> sloppyBorders;
    std::vector<std::unique_ptr<CQVXDecoration>> masks;
    std::vector<std::unique_ptr<TQVXGuideLineSet>> guideLineSets;
    // Guarded by the material mutex.
    std::vector<std::unique_ptr<CQVMount>> mounts;
    std::vector<std::unique_ptr<CKD_LayerObjBase>> clipboardObjects;
    CKD_RectW clipboardBounds; // pixels at the page resolution
    // Where the last page-view context menu opened (client pixels of that view).
    POINT pastePoint{0, 0};
    bool hasPastePoint = false;
    QString sourceColorSpaceFile;
    int saveStyle = QVXSAVESTYLE_INSIDE;
    int savedFromOrganizer = 0;
    int fontsReplaced = 0;
    int bookOpenMessagePending = 0;
    int conversionAllowed = 0;
    QString bookOpenMessage;
    std::vector<CQVXConvertRule> conversionRules;
    // The cancel channels of the workers: the dialog clears, the worker polls.
    std::atomic<int> outputRunning{0};
    // The output workers' pause channel, looked at before each read of outputRunning.
    COutputPause outputPause;
    std::atomic<int> projectWorkerRunning{0};
    std::atomic<int> proofRunning{0};
    // Set when a proof synchronisation has finished.
    int proofDone = 0;
    int saveQuestionOff = 0;
    int restoredWithChanges = 0;
    // The entries the last set loads read, by position (the pictures passed
    // on to the materials).
    std::unique_ptr<CQVXXmlSlopyBorderData> slopyBorderReader;
    std::unique_ptr<CQVXXmlStencilData> stencilReader;
    std::vector<std::unique_ptr<CKD_DirectoryWatcher>> folderWatchers;
    std::unique_ptr<CKD_ThumbnailDataManager> organizerThumbnails;
    std::vector<std::unique_ptr<CKD_ThumbnailDataManager>> pageOrganizerLists;
    QStringList pageLayoutPaths;
    QString bookQueueId;
    std::vector<int> proofUpdateFlags;
    std::vector<int> proofNumbers;
    std::vector<int> proofOptions;
    int inBookQueue = 0;
    std::vector<QDateTime> proofTimes;
    QStringList referenceFolders;
    int containerFlag = 0;
    int flaggedTextCount = 0;
    // The files of the last page import that could not be read (for an open:
    // the book's pages), in order; their pages kept what they held before.
    std::vector<int> unreadPages;
    // By page position, the stored bytes of the pages the open could not
    // read (none for a page that was read; empty when every page was). They
    // move with their pages, and go once a save wrote the page's own content.
    std::vector<TQVXKeptPage> keptPages;
    bool HoldsKeptPages() const;
    // The page is still as an unread page opens: no objects, no board.
    bool IsPageEmpty(int page) const;
    int allPagesLoaded = 0;
    std::vector<std::unique_ptr<CQVXThumbPictInfo>> templatePagePictures;
    std::atomic<int> textPageCount{0};
    QString temporaryOutputFile;
    // 1 lets image boxes with lock value 1 receive template images.
    int templateLock = 0;
    // The caption template images carry.
    QString captionText;
    // 1 while the book was rebuilt from the work folder after an unclean
    // end and has not been saved since.
    int restoredFromWorkFolder = 0;
    // The organizer-open flag of the file the book was read from (0 for a
    // book made here): the next save writes it back.
    int organizerOpenFlag = 0;
    // 1 once the progress window saw a book opened or its pages loaded; a
    // save of the book clears it.
    int openFinished = 0;
    // Set once the working copy was written from the book just read (an
    // open begun before its window does so): attaching the book then finds
    // its working copy written and clears the flag.
    bool workCopyWritten = false;
    // What a book template is saved with: its title and its check value.
    QString templateTitle;
    int templateCheck = 0;
    // Filled by the page writers during a linked save; emptied when one starts.
    std::vector<TQVXStoredObjectFile> storedObjectFiles;

    std::mutex& PagePictureMutex() { return m_pagePictureMutex; }
    std::mutex& MaterialMutex() { return m_materialMutex; }

    // The roles the book was made with; its pages, readers and workers reach
    // the layers above through these and nothing else.
    IProjectServices& ProjectRoles() const { return m_roles.project; }
    IModelServices& ModelRoles() const { return m_roles.model; }

private:
    TQVXBookRoles m_roles;

    // The index GetCurrentState reads; -1 for a page without states.
    int GetCurrentStateIndex(int page) const;
    // The rebuild shared by the white-base and spread forms, fitting at `fitDpi`.
    bool RebuildPageFromSource(const CQVXLayerManager& source, int page, int fitDpi,
                               const TQVXPageDataGroups& groups);
    // Replaces the page's picture entry; the caller holds the page-picture mutex.
    CQVXThumbPictInfo* StorePagePicture(int page, std::unique_ptr<CQVXThumbPictInfo> picture);
    // RenderPageThumbnail's work, the page picture list's lock held.
    CQVXThumbPictInfo* RenderPageThumbnailLocked(int page, bool emptyEntryOnly);
    // Keeps the materials of the frame kind that the pages' image boxes use,
    // in the order of first use.
    void PruneUnusedMaterials(std::vector<std::unique_ptr<CQVXDecoration>>& list, int frameKind);
    QString BuildMaterialSetXml(int kind, int mode, const QString& stagingFolder, const QString& pictureFolder);
    bool FormatPageMaterials(int kind, const QString& cacheFolder, const QString& folderText,
                             const CQVXLayerManager& page, const QString& title, QString& out);

    std::mutex m_pagePictureMutex;
    std::mutex m_materialMutex;
    // Gone before the pictures and the mutexes it writes.
    std::unique_ptr<CPagePictureMaker> m_pictureMaker;
};

// False when one of the first `count` guide lines lies at the point: a
// vertical line where the point is (its position, 0), a horizontal one where
// it is (0, its position), to 5 decimal places. Callers pass (x, 0) for a
// vertical and (0, y) for a horizontal candidate.
bool IsGuideLineAbsent(const std::vector<TQVXGuideLine>& lines, int count, CKD_PointW point);

// Looks for the picture among the files of a project's picture folder: the
// first file (in listing order) whose name begins with the picture's name
// decides. A link file "<name>.<organizer name>.link" gives TRUE with the
// organizer file's name in `found` (the picture lives in the "Organizer"
// sub-folder); any other file gives FALSE with its own name. FALSE, `found`
// unchanged, when nothing matches or the folder cannot be listed.
BOOL FindProjectPictureFile(const QString& folder, const QString& name, QString& found);

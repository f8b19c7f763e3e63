#pragma once
// The parallel page import of an opened book: one page XML file per page (in
// page order) becomes a new state of that page's history. A pipeline of up to
// eight reader threads (which load the files side by side and choose their
// files' names in page order), one page-building thread (pages in page order)
// and one to four Base64 decoders (each page's pictures from its kept tree,
// then any text files),
// driven by ImportPageDataFiles on the caller's thread (the open worker). The
// scheduler wakes when a thread hands a result over, and at least every
// 200 ms to look at the pause and run flags. When every file is through it
// points the pictures and organizer photos at the decoded files, refits the
// texts whose font was replaced and prepares every page's background.
//
// Threads: every thread the import starts has ended when it returns. The
// page builder is the only thread that touches the project while the
// pipeline runs; the post-processing runs on the caller's thread.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CProject;
class CQVXXmlThreadWnd;
class IProjectSettings;
struct CQVXXmlThreadData;
struct TQVXProjectThreadParam;

// Import results.
inline constexpr int kPageImportDone = 0;
inline constexpr int kPageImportCancelled = 2;
inline constexpr int kPageImportFailed = 3;

// Readers that load files side by side: one a processor, at most eight.
int PageImportReaderCount(int processorCount);

// 1 decoder for one processor, 2 for two to four, 4 for more.
int PageImportDecoderCount(int processorCount);

// 0 every page imported, 2 cancelled (project's run flag cleared), 3 bad
// arguments, a missing file or a file that failed. Without `progress`
// nothing is posted and nothing pauses; with it the position is posted as
// WM_QVX_PROJECTPROGRESS wParam 0, from progressStart up to 1000.
// `progressEnd` is taken for the call's symmetry: the scale always ends at
// 1000.
int ImportPageDataFiles(CQVXXmlThreadWnd* window, CProject* project, const QStringList* paths,
                        TQVXProjectThreadParam* progress, int progressStart, int progressEnd,
                        const QString& baseFolder, int processorCount);

// Where one page's XML lies in a book file.
struct TQVXPageSection {
    qint64 offset = 0;
    qint64 length = 0;
};

// The same import of page XML read from the book file's sections, each
// checked and parsed in memory: no file is made for it.
int ImportPageDataSections(CQVXXmlThreadWnd* window, CProject* project, const QString& bookPath,
                           const std::vector<TQVXPageSection>& sections, TQVXProjectThreadParam* progress,
                           int progressStart, const QString& baseFolder, int processorCount);

// The thread procedures; each hands its result over and returns 0.
int ReadPageDataThreadProc(CQVXXmlThreadData* data);
int BuildPageThreadProc(CQVXXmlThreadData* data);
// The decoder reads the picture split setting from the book's settings.
int DecodeBase64ThreadProc(CQVXXmlThreadWnd* window, int file, const IProjectSettings& settings);

// The white-base name a page-data file of an older "bdp" book stands for
// (one step of the cover renaming); other names come back unchanged.
QString MapLegacyCoverName(const QString& name, const QString& bookType, const QString& size, int formatVersion);

// The post-processing of one file: the pictures of every history state and
// the organizer photos that name one of the decoded files, the texts whose
// font was replaced.
void FinishImportedPage(CProject& project, int page, const QStringList& decodedFiles);

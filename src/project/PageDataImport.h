#pragma once
// The parallel page import of an opened book: one page XML file per page (in
// page order) becomes a new state of that page's history. Up to eight page
// threads side by side each take one file through: read it, build its page
// and decode its pictures (from the kept tree, then any text files). The
// reads choose their files' names and the builds run in page order, in
// turns, one after the other, so that no thread waits for another to be
// started for the next step; a thread that waits for its turn leaves its
// place to the read of a later page. Driven by ImportPageDataFiles on the caller's
// thread (the open worker). The scheduler wakes when a thread hands a result
// over, and at least every 200 ms to look at the pause and run flags. When
// every file is through it points the pictures and organizer photos at the
// decoded files, refits the texts whose font was replaced and prepares every
// page's background.
//
// Threads: every thread the import starts has ended when it returns. The
// page thread in its build turn is the only thread that touches the project
// while the pipeline runs; the post-processing runs on the caller's thread.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CProject;
class CQVXXmlThreadWnd;
struct CQVXXmlThreadData;
struct TQVXProjectThreadParam;

// Import results.
inline constexpr int kPageImportDone = 0;
inline constexpr int kPageImportCancelled = 2;
inline constexpr int kPageImportFailed = 3;

// Pages read side by side (threads waiting for their turn not counted): one
// a processor, at most eight.
int PageImportReaderCount(int processorCount);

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

// A page thread: the file read, its page built, its pictures decoded; hands
// its result over and returns 0. The decoding reads the picture split
// setting from the book's settings.
int ImportPageThreadProc(CQVXXmlThreadData* data);
// The steps. The read ends its read turn, and its build turn too when it
// fails (a file that was not read is not built); 0 or the reader result
// code. The build ends the build turn; 0 or the page-builder result code,
// `toDecode` the ".base64" files the page's records name.
int ReadImportedPage(CQVXXmlThreadData* data);
int BuildImportedPage(CQVXXmlThreadData* data, QStringList* toDecode);

// The white-base name a page-data file of an older "bdp" book stands for
// (one step of the cover renaming); other names come back unchanged.
QString MapLegacyCoverName(const QString& name, const QString& bookType, const QString& size, int formatVersion);

// The post-processing of one file: the pictures of every history state and
// the organizer photos that name one of the decoded files, the texts whose
// font was replaced.
void FinishImportedPage(CProject& project, int page, const QStringList& decodedFiles);

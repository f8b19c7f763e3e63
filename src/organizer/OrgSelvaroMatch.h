#pragma once
// The Selvaro page match: the office's page-match file says which folder of
// the Selvaro photo list goes on which page of which book type; the match
// prepares every photo of the page's folders as an organizer record with its
// picture and hands them, page by page, to the organizer's window base. It
// runs on the progress window's worker over copies of what it reads, so the
// book and the list may change meanwhile; it reaches the window base only by
// posted messages, in order, and never waits for the GUI thread.

#include "platform/AppMessage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CKD_DibBuffer;
class CProject;
class CQVXOrgThumbnailData;
class TQVXSelvaroPhotoList;
struct TQVXSelvaroMatchJob;

// To the window base: lParam a std::unique_ptr<CQVXOrgThumbnailData> that
// the message owns; the record joins the collected photos.
constexpr UINT WM_QVX_ORGADDMATCHPHOTO = WM_APP + 0x89;

struct TOrgSelvaroPhoto {
    QString path;
    double angle = 0.0;
};

struct TOrgSelvaroFolder {
    QString name;
    std::vector<TOrgSelvaroPhoto> photos;
};

// What the match reads, copied on the GUI thread before it starts.
struct TOrgSelvaroMatchInput {
    QString definitionFolder;
    QString matchFile; // relative to the definition folder
    QString bookType;
    QStringList pageNames;
    std::vector<TOrgSelvaroFolder> folders;
};

TOrgSelvaroMatchInput MakeOrgSelvaroMatchInput(const CProject& project, const TQVXSelvaroPhotoList& list,
                                               const QString& definitionFolder, const QString& matchFile);

// Where the match's results go; the worker's calls come in order.
class IOrgSelvaroMatchSink {
public:
    virtual ~IOrgSelvaroMatchSink() = default;
    virtual void AddPhoto(std::unique_ptr<CQVXOrgThumbnailData> record) = 0;
    virtual void PlacePhotos(int page) = 0;
    // 0 ... 900 over the pages.
    virtual void Progress(int position) = 0;
};

// The record of a usable photo; null skips it.
using TOrgMatchRecordMaker = std::function<std::unique_ptr<CQVXOrgThumbnailData>(QString& path)>;
using TOrgMatchPictureLoad = std::function<std::unique_ptr<CKD_DibBuffer>(const QString& path)>;

// The match itself; false when the page-match file cannot be read (nothing
// was handed over).
bool MatchSelvaroPages(const TOrgSelvaroMatchInput& input, IOrgSelvaroMatchSink& sink,
                       const TOrgMatchRecordMaker& makeRecord, const TOrgMatchPictureLoad& load);

// The sink of the organizer: posts to the window base (WM_QVX_ORGADDMATCHPHOTO,
// then WM_QVX_ORGPLACECOLLECTED) and the progress to the dialog.
class COrgSelvaroMatchPoster : public IOrgSelvaroMatchSink {
public:
    COrgSelvaroMatchPoster(QObject* windowBase, std::shared_ptr<TQVXSelvaroMatchJob> job);
    void AddPhoto(std::unique_ptr<CQVXOrgThumbnailData> record) override;
    void PlacePhotos(int page) override;
    void Progress(int position) override;

private:
    // Not owned; the frame waits for the worker's end before it can go.
    QObject* m_windowBase;
    std::shared_ptr<TQVXSelvaroMatchJob> m_job;
};

// The worker of the progress window: the match over the input, then the end
// reported to the dialog.
void RunSelvaroPageMatch(const TOrgSelvaroMatchInput& input, QObject* windowBase,
                         std::shared_ptr<TQVXSelvaroMatchJob> job);

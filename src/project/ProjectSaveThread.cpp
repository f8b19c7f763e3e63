// The save workers: the container's sections, then its front, then the
// project folder, then the rename over the target. See ProjectSaveThread.h.

#include "project/ProjectSaveThread.h"

#include "foundation/ProgramMessages.h"
#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"
#include "project/FileReplacementBody.h"
#include "project/IProjectFrame.h"
#include "project/IProjectPrompts.h"
#include "project/IProjectSaveFrame.h"
#include "project/PageXmlFormat.h"
#include "project/ProjectContainer.h"
#include "project/ProjectFolderReplacing.h"
#include "project/TQVXProjectThreadParam.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "foundation/ExifSaving.h"
#include "foundation/FolderOperations.h"
#include "foundation/SaveStyle.h"
#include "foundation/XmlText.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVXThumbPictInfo.h"
#include "platform/FileReplacing.h"
#include "platform/Numbers.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "shared/FileTree.h"
#include "shared/PathUtilities.h"
#include "shared/Sha256Context.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

constexpr int kCopyBlock = 65535;
// Message-box flags and answer: Yes/No buttons with the question icon.
constexpr UINT kYesNoQuestion = 0x0004 | 0x0020;
constexpr int kAnswerYes = 6;
constexpr int kErrorWrite = FILEERROR_GENERIC;
constexpr int kErrorOwn = -1;
// Option bit of the object writer for containers: description boxes stay out.
constexpr int kContainerObjectOptions = PAGEXML_SKIP_DESCRIPTIONS;

QString FileTitle(const QString& path)
{
    const QString file = ExtractFileName(path);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}

// The first line of the handed-over Selvaro file without its line end and
// without a byte-order mark.
QString FirstLine(QFile& file)
{
    QByteArray line = file.readLine();
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

class CProjectSave {
public:
    CProjectSave(std::shared_ptr<TQVXProjectThreadParam> param, bool pageSet)
        : m_param(std::move(param)), m_project(m_param ? m_param->project : nullptr), m_pageSet(pageSet)
    {
    }

    int Run();

private:
    enum class EOutcome { Go, Failed, Cancelled };

    bool Prepare();
    bool WriteMaterialSets();
    bool WriteSelvaroData(bool* stop);
    bool WriteThumbnails();
    bool WritePages();
    bool WritePage(int page);
    bool WriteFront();
    bool PlaceProjectFolderAndRename();
    bool Finish();

    // Each returns false so that callers can `return Fail(...)`.
    bool Fail(int code);
    bool Cancel();
    bool WriteFailed();
    // Ends the save without a result: drops the half-written file and the
    // staging folder. False when the save had already ended.
    bool Abandon();
    // True (and the save ended as cancelled) when the run flag was cleared.
    bool CancelCheck();
    void Post(int position);
    bool Write(const QByteArray& bytes, std::uint64_t* length);

    std::shared_ptr<TQVXProjectThreadParam> m_param;
    CProject* m_project;
    bool m_pageSet;
    int m_style = QVXSAVESTYLE_INSIDE;    // of this save
    int m_previous = QVXSAVESTYLE_INSIDE; // before it
    QString m_target;
    QString m_targetFolder;
    QString m_name;     // the target's file name up to its last dot
    QString m_pictureFolder;
    QString m_stagingRoot;
    QString m_stagingFolder;
    QString m_cacheProjectFolder;
    QString m_destinationProjectFolder;
    QStringList m_folders;
    TQVXContainerHeader m_header;
    std::vector<TQVXContainerPageRecord> m_pages;
    // The pages written back as the file they were read from stored them.
    std::vector<bool> m_keptPages;
    qint64 m_frontSize = 0;
    std::unique_ptr<CPipelinedFileReplacement> m_file;
    int m_progress = 0;
    bool m_ended = false;
};

int CProjectSave::Run()
{
    if (!m_project) {
        m_param->errorCode = kErrorOwn;
        m_param->Post(kProjectProgressFailed, 0);
        return kErrorOwn;
    }
    if (!Prepare() || !WriteMaterialSets())
        return kErrorOwn;
    m_project->ProjectRoles().GetSaveFrame().StoreOrganizerPages();
    // A book without organizer thumbnails has no such section (the writer
    // gives an empty set all the same).
    const bool hasOrganizerThumbnails = m_style != QVXSAVESTYLE_PAGE_TEMPLATE && m_project->organizerThumbnails
                                        && m_project->organizerThumbnails->GetCount() > 0;
    const QString organizerSet =
        hasOrganizerThumbnails ? m_project->BuildOrganizerThumbnailSetXml(m_style) : QString();
    if (!organizerSet.isEmpty()) {
        if (!Write(organizerSet.toUtf8(), &m_header.organizerThumbSetLength) || CancelCheck())
            return kErrorOwn;
        Post(m_pageSet ? 100 : 300);
    }
    bool stop = false;
    if (!WriteSelvaroData(&stop) || stop)
        return kErrorOwn;
    if (!WriteThumbnails() || CancelCheck())
        return kErrorOwn;
    Post(300);
    if (!WritePages() || CancelCheck())
        return kErrorOwn;
    Post(600);
    if (!WriteFront() || !PlaceProjectFolderAndRename() || !Finish())
        return kErrorOwn;
    return 0;
}

bool CProjectSave::Prepare()
{
    m_style = m_project->saveStyle;
    m_previous = m_param->previousStyle;
    m_target = m_param->filePath;
    m_project->storedObjectFiles.clear();
    m_targetFolder = GetFolderFromPath(m_target);
    m_name = FileTitle(m_target);
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE);
    m_stagingRoot = cache + QStringLiteral("/SaveProject");
    m_cacheProjectFolder = m_stagingRoot + QLatin1Char('/') + m_name;
    m_destinationProjectFolder = m_targetFolder + QLatin1Char('/') + m_name;
    if (m_style == QVXSAVESTYLE_LINKED) {
        m_pictureFolder = m_destinationProjectFolder;
        m_stagingFolder = m_cacheProjectFolder;
    } else {
        m_pictureFolder = m_name;
        m_stagingFolder = m_stagingRoot;
    }

    // The fields known before anything is written decide whether the format
    // can hold the book at all.
    const bool asTemplate = m_style == QVXSAVESTYLE_PAGE_TEMPLATE;
    m_header.formatVersion = kContainerCurrentVersion;
    const QString idSet = ReadIdSetFileId(m_name);
    m_header.ids[0] = idSet.isEmpty() ? m_project->GetFileId() : idSet;
    m_header.ids[1] = m_project->bookType.value;
    m_header.ids[2] = m_project->size.value;
    m_header.ids[3] = m_project->pageCount.value;
    m_header.ids[4] = m_project->finish.value;
    m_header.ids[5] = m_project->colorSpace.value;
    // The name also names the project folder beside the file.
    const bool plainName = !m_name.isEmpty() && m_name != QLatin1String(".") && m_name != QLatin1String("..");
    if (m_target.isEmpty() || !plainName || !CanStoreContainerBook(m_header, m_project->GetPageCount()))
        return Fail(kErrorOwn);

    if (m_style != QVXSAVESTYLE_LINKED && !m_project->FindMissingImage().isEmpty())
        return Fail(kErrorOwn);
    if (asTemplate && !m_project->MakeTemplatePagePictures())
        return Fail(kErrorOwn);
    if (!CreateFolderTree(m_targetFolder))
        return Fail(kErrorOwn);
    if (GetEntryType(m_stagingRoot) != EEntryType::Missing && !DeleteTree(m_stagingRoot))
        return Fail(kErrorOwn);

    if (!asTemplate) {
        // A folder path the format cannot hold is left out; the folders are
        // only the tabs to reopen.
        for (const QString& folder : m_project->ProjectRoles().GetSaveFrame().GetFolderTabPaths()) {
            if (m_folders.size() < kContainerMaxCount && !folder.isEmpty()
                && folder.size() <= kContainerMaxFolderLength)
                m_folders << folder;
        }
    }
    m_pages.resize(std::size_t(m_project->GetPageCount()));
    m_keptPages.assign(m_pages.size(), false);
    for (std::size_t i = 0; i < m_pages.size() && i < m_project->keptPages.size() && !asTemplate; ++i)
        m_keptPages[i] = m_project->keptPages[i].FitsSave(m_style, m_target) && m_project->IsPageEmpty(int(i));
    m_frontSize = ContainerHeaderSize(kContainerCurrentVersion)
                  + qint64(m_folders.size()) * kContainerReferenceFolderSize
                  + qint64(m_pages.size()) * kContainerPageRecordSize;

    // What a save killed midway left beside the book goes now.
    RemoveStaleReplacements(m_target, GetProcessStartTime());
    m_file = std::make_unique<CPipelinedFileReplacement>(m_target);
    if (!m_file->IsOpen())
        return WriteFailed();
    // The front is filled in once the sections' lengths are known.
    return Write(QByteArray(int(m_frontSize), '\0'), nullptr);
}

bool CProjectSave::WriteMaterialSets()
{
    if (m_pageSet)
        return true;
    const QString masks = m_project->BuildMaskSetXml(PAGEXML_CONTAINER, m_stagingFolder, m_pictureFolder);
    if (masks.isEmpty())
        return Fail(kErrorOwn);
    if (!Write(masks.toUtf8(), &m_header.maskSetLength) || CancelCheck())
        return false;
    Post(100);
    const QString borders = m_project->BuildSloppyBorderSetXml(PAGEXML_CONTAINER, m_stagingFolder, m_pictureFolder);
    if (borders.isEmpty())
        return Fail(kErrorOwn);
    if (!Write(borders.toUtf8(), &m_header.sloppyBorderSetLength) || CancelCheck())
        return false;
    Post(200);
    return true;
}

bool CProjectSave::WriteSelvaroData(bool* stop)
{
    const QString path = m_project->ProjectRoles().GetSaveFrame().GetSelvaroHandOverPath();
    if (path.isEmpty())
        return true;
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    // The book-file save asks only when the file is gone; the page-set save
    // whenever it cannot be read.
    if (!opened && (m_pageSet || !QFileInfo::exists(path))) {
        if (m_project->ProjectRoles().GetPrompts().ShowMessage(kMsgSelvaroMissing, kYesNoQuestion) != kAnswerYes) {
            *stop = true;
            return Cancel();
        }
        return true;
    }
    if (!opened)
        return true;
    const QString line = FirstLine(file);
    return line.isEmpty() || Write(line.toUtf8(), &m_header.selvaroDataLength);
}

bool CProjectSave::WriteThumbnails()
{
    const bool asTemplate = m_style == QVXSAVESTYLE_PAGE_TEMPLATE;
    const int count = int(m_pages.size());
    // The pictures still being made of pages are written as they are made.
    if (!asTemplate)
        m_project->WaitForPagePictures();
    for (int i = 0; i < count; ++i) {
        if (m_keptPages[std::size_t(i)]) {
            const TQVXKeptPage& kept = m_project->keptPages[std::size_t(i)];
            if (!Write(kept.thumbnail, &m_pages[std::size_t(i)].thumbnailLength))
                return false;
            m_pages[std::size_t(i)].thumbnailDigest = kept.thumbnailDigest;
            continue;
        }
        // A picture kept as its JPEG (read from the book, or made and kept
        // so) is copied as it is, as is a picture not rendered since it was
        // loaded from its file; any other is encoded afresh straight into the
        // book.
        QString source;
        QString cacheFile;
        QByteArray encoded;
        {
            std::unique_lock lock(m_project->PagePictureMutex(), std::defer_lock);
            if (!asTemplate)
                lock.lock();
            auto& pictures = asTemplate ? m_project->templatePagePictures : m_project->pagePictures;
            CQVXThumbPictInfo* info = i < int(pictures.size()) ? pictures[std::size_t(i)].get() : nullptr;
            if (info && !info->compressed.isEmpty()) {
                // Implicitly shared: the bytes are not copied.
                encoded = info->compressed;
                if (info->rendered == 0 && !info->path.isEmpty() && IsInCacheFolder(info->path))
                    cacheFile = info->path;
            } else if (info && info->rendered == 0 && !info->path.isEmpty() && QFileInfo(info->path).isFile()) {
                source = info->path;
            } else if (info && info->picture && info->picture->header) {
                if (info->encodedFrom == info->picture.get() && !info->encoded.isEmpty()) {
                    encoded = info->encoded;
                } else if (EncodeImageWithExif(&info->picture->header->bmi, info->picture->bits.get(), 0, QString(),
                                               &encoded)) {
                    info->encoded = encoded;
                    info->encodedFrom = info->picture.get();
                } else {
                    encoded.clear();
                }
            }
        }

        Sha256Context digest;
        std::uint64_t length = 0;
        if (!encoded.isEmpty()) {
            digest.Update(encoded.constData(), int(encoded.size()));
            if (!Write(encoded, &length))
                return false;
        }
        QFile file(source);
        if (!source.isEmpty() && file.open(QIODevice::ReadOnly)) {
            for (;;) {
                const QByteArray block = file.read(kCopyBlock);
                if (block.isEmpty())
                    break;
                digest.Update(block.constData(), int(block.size()));
                if (!Write(block, &length))
                    return false;
            }
            file.close();
        }
        // The picture's file goes when it lies in the cache, where the book
        // put it (a file elsewhere is the user's).
        if (!source.isEmpty() && IsInCacheFolder(source))
            QFile::remove(source);
        if (!cacheFile.isEmpty())
            QFile::remove(cacheFile);
        m_pages[std::size_t(i)].thumbnailLength = length;
        m_pages[std::size_t(i)].thumbnailDigest = Sha256FinalHex(digest).toLatin1();

        m_progress += 100 / std::max(count, 1);
        if (CancelCheck())
            return false;
        Post(m_progress);
    }
    return true;
}

bool CProjectSave::WritePages()
{
    m_progress = 300;
    const int count = int(m_pages.size());
    for (int k = 0; k < count; ++k) {
        if (!WritePage(k))
            return false;
        m_progress += 300 / std::max(count, 1);
        if (CancelCheck())
            return false;
        Post(m_progress);
        if (CQVXLayerManagerList* history = m_project->GetPageHistory(k))
            history->RemoveAllPictures();
    }
    return true;
}

bool CProjectSave::WritePage(int page)
{
    // A page that could not be read goes back as its file stored it, and
    // the page-set book's page-data file beside it stays.
    if (m_keptPages[std::size_t(page)])
        return Write(m_project->keptPages[std::size_t(page)].xml, &m_pages[std::size_t(page)].xmlLength);
    CQVXLayerManagerList* history = m_project->GetPageHistory(page);
    std::unique_ptr<CKD_LayerManager> copy = history ? history->GetCurrent(false) : nullptr;
    auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
    if (!state)
        return Fail(kErrorOwn);
    const bool asTemplate = m_style == QVXSAVESTYLE_PAGE_TEMPLATE;
    const QString label = m_project->bookSpec.GetPageLabel(page);

    // The body is hashed as it is written; the head carries the digest.
    Sha256Context context;
    BeginPageXmlChecksum(context);
    const qint64 headOffset = m_file->Size();
    const QByteArray placeholder =
        (PageXmlDeclarationLine() + PageXmlRootLine(QString::fromLatin1(kChecksumMarker))).toUtf8();
    if (!Write(placeholder, nullptr))
        return false;
    CFileReplacementBody body(*m_file);
    bool ok = true;
    const auto text = [&](const QString& piece) {
        ok = ok && WritePageXmlText(body, context, piece);
    };
    text(QStringLiteral("  ") + FormatPageElement(*m_project, history, page, PAGEXML_CONTAINER, m_name));
    if (!m_pageSet) {
        const QString whiteBase =
            m_project->FormatWhiteBaseContent(*state, PAGEXML_CONTAINER, page, m_pictureFolder, m_stagingFolder);
        if (whiteBase.isEmpty())
            return Fail(kErrorOwn);
        text(QStringLiteral("    <whitebase>\n") + whiteBase + QStringLiteral("    </whitebase>\n"));
        text(QStringLiteral("    <object-set>\n"));
        const int options = asTemplate ? 0 : kContainerObjectOptions;
        if (ok
            && !m_project->WriteObjectElements(context, body, *state, PAGEXML_CONTAINER, m_pictureFolder,
                                               m_stagingFolder, label, page, options))
            return m_file->Failed() ? WriteFailed() : Fail(kErrorOwn);
        text(QStringLiteral("    </object-set>\n"));
    }
    text(QStringLiteral("    <organizer-set>\n"));
    text(QStringLiteral("        <layout layout-path=\"%1\"/>\n").arg(EscapeXmlText(m_project->GetPageLayoutPath(page))));
    if (ok && !asTemplate
        && !m_project->WriteOrganizerEntries(context, body, m_pictureFolder, m_stagingFolder, label, page))
        return m_file->Failed() ? WriteFailed() : Fail(kErrorOwn);
    text(QStringLiteral("    </organizer-set>\n"));
    if (!m_pageSet)
        text(QStringLiteral("    <guideline-set>\n") + m_project->FormatGuideLines(page, PAGEXML_CONTAINER)
             + QStringLiteral("    </guideline-set>\n"));
    text(QStringLiteral("    <proof-set>\n") + m_project->FormatProof(page) + QStringLiteral("    </proof-set>\n"));
    if (!m_pageSet) {
        const int options = asTemplate ? 0 : kContainerObjectOptions;
        text(QStringLiteral("    <group-set>\n") + FormatGroupElements(*state, PAGEXML_CONTAINER, options)
             + QStringLiteral("    </group-set>\n"));
    }
    text(QStringLiteral("  </page>\n"));
    text(QStringLiteral("</QuentarisZuzav>\n"));
    // The object writer closes the body when it fails.
    ok = ok && body.isOpen();
    if (!body.Flush() || m_file->Failed())
        return WriteFailed();
    if (!ok)
        return Fail(kErrorOwn);

    const QByteArray head = (PageXmlDeclarationLine() + PageXmlRootLine(Sha256FinalHex(context))).toUtf8();
    if (head.size() != placeholder.size() || !m_file->WriteAt(headOffset, head))
        return WriteFailed();
    m_pages[std::size_t(page)].xmlLength = std::uint64_t(m_file->Size() - headOffset);

    // The page-set book keeps its objects in one page-data file per page:
    // rewritten when saved under a new name, when the book becomes a
    // page-set book now, or when the page changed.
    if (m_pageSet
        && (m_param->mode == kProjectModeSaveAs || m_previous != QVXSAVESTYLE_PAGE_SET || state->status.modified)) {
        const QString path = m_targetFolder + QLatin1Char('/') + label + QStringLiteral(".qvpage");
        int error = 0;
        copy.reset();
        if (!m_project->SavePageDataFile(path, page, 1, &error))
            return Fail(error != 0 ? error : kErrorOwn);
    }
    return true;
}

bool CProjectSave::WriteFront()
{
    const bool asTemplate = m_style == QVXSAVESTYLE_PAGE_TEMPLATE;
    for (int i = 0; i < 4; ++i)
        m_header.programVersion[i] = m_project->ProjectRoles().GetSaveFrame().GetProgramVersionPart(i);
    m_header.containerFlag = 1;
    m_header.saveStyle = asTemplate ? QVXSAVESTYLE_INSIDE : m_style;
    m_header.savedFromOrganizer = m_project->ProjectRoles().GetSaveFrame().GetSavedFromOrganizerFlag();
    m_header.templateMark = asTemplate && !m_pageSet ? m_previous : 0;
    if (m_header.templateMark != 0) {
        m_header.templateCheck = m_project->templateCheck != 0 ? 1 : 0;
        m_header.templateTitle = m_project->templateTitle;
    }
    const QString queueId = m_project->GetBookQueueId().trimmed();
    m_header.bookQueueId = queueId.isEmpty() ? -1 : Wtoi(queueId);
    m_header.organizerOpen = m_pageSet ? 0 : m_project->ProjectRoles().GetFrame().GetOrganizerOpenFlag();

    if (CancelCheck())
        return false;
    Post(700);
    // The page table's steps; the bytes are one write below.
    m_progress = 700;
    const int count = int(m_pages.size());
    for (int i = 0; i < count; ++i) {
        m_progress += 100 / std::max(count, 1);
        if (CancelCheck())
            return false;
        Post(m_progress);
    }
    Post(800);
    QByteArray front;
    if (!BuildContainerFront(m_header, m_folders, m_pages, &front) || front.size() != m_frontSize)
        return Fail(kErrorOwn);
    if (!m_file->WriteAt(0, front))
        return WriteFailed();
    if (CancelCheck())
        return false;
    Post(900);
    return true;
}

bool CProjectSave::PlaceProjectFolderAndRename()
{
    // The project folder is complete before the new file takes the target's
    // place. Only a container that had a project folder of its own has its
    // picture folders replaced; files of another kind of folder of that name
    // stay.
    const bool projectFolder = m_style == QVXSAVESTYLE_COPIED || m_style == QVXSAVESTYLE_LINKED;
    const bool staged = projectFolder && GetEntryType(m_cacheProjectFolder) == EEntryType::Folder;
    const bool replaceOld = projectFolder && m_previous != QVXSAVESTYLE_LINKED && m_previous != QVXSAVESTYLE_PAGE_SET
                            && IsContainerWithProjectFolder(m_target);
    if (staged) {
        if (!CreateFolderTree(m_destinationProjectFolder) || !CopyTree(m_cacheProjectFolder, m_destinationProjectFolder))
            return Fail(kErrorOwn);
    }
    if (!m_file->Commit()) {
        DeleteTree(m_stagingRoot);
        return Fail(m_file->FailedForSpace() ? FILEERROR_DISK_FULL : kErrorOwn);
    }
    // A page written back as it was names pictures of the folder as it is.
    const bool keptPageNamesFolder = std::find(m_keptPages.begin(), m_keptPages.end(), true) != m_keptPages.end();
    if (replaceOld && !keptPageNamesFolder)
        RemoveEntriesNotStaged(m_destinationProjectFolder, staged ? m_cacheProjectFolder : QString());
    return true;
}

bool CProjectSave::Finish()
{
    // A cancel noticed now keeps the new file but changes nothing else.
    if (CancelCheck())
        return false;
    Post(1000);
    if (m_style != QVXSAVESTYLE_PAGE_TEMPLATE) {
        m_project->projectFilePath = m_target;
        m_project->SetFileId(m_header.ids[0]);
        if (m_style == QVXSAVESTYLE_LINKED
            && (m_previous == QVXSAVESTYLE_INSIDE || m_previous == QVXSAVESTYLE_COPIED
                || m_previous == QVXSAVESTYLE_PAGE_SET))
            m_project->RebindPicturesToProjectFolder();
        else if (m_style != QVXSAVESTYLE_LINKED && m_previous == QVXSAVESTYLE_LINKED)
            m_project->RebindPicturesToWorkFolder();
    }
    // A page the user filled was written as it is now: what it held before
    // is gone from the file.
    for (std::size_t i = 0; i < m_project->keptPages.size() && m_style != QVXSAVESTYLE_PAGE_TEMPLATE; ++i) {
        TQVXKeptPage& kept = m_project->keptPages[i];
        if (i < m_keptPages.size() && m_keptPages[i])
            kept.file = m_target;
        else if (kept.IsKept() && !m_project->IsPageEmpty(int(i)))
            kept = TQVXKeptPage();
    }
    m_project->SaveWorkCopy();
    // The working copy matches the saved book once the save is done.
    WorkCopyWriter().Finish();
    DeleteTree(m_stagingRoot);
    m_ended = true;
    m_param->errorCode = 0;
    m_param->Post(kProjectProgressDone, 0);
    return true;
}

bool CProjectSave::Abandon()
{
    if (m_ended)
        return false;
    m_ended = true;
    if (m_file)
        m_file->Abandon();
    if (GetEntryType(m_stagingRoot) == EEntryType::Folder)
        DeleteTree(m_stagingRoot);
    return true;
}

bool CProjectSave::Fail(int code)
{
    if (!Abandon())
        return false;
    m_param->errorCode = code;
    m_param->Post(kProjectProgressFailed, 0);
    return false;
}

bool CProjectSave::Cancel()
{
    if (Abandon())
        m_param->Post(kProjectProgressCancelled, 0);
    return false;
}

bool CProjectSave::WriteFailed()
{
    return Fail(m_file && m_file->FailedForSpace() ? FILEERROR_DISK_FULL : kErrorWrite);
}

bool CProjectSave::CancelCheck()
{
    m_param->WaitWhilePaused();
    if (m_param->onCancelCheck)
        m_param->onCancelCheck();
    if (m_project->projectWorkerRunning.load() != 0)
        return false;
    Cancel();
    return true;
}

void CProjectSave::Post(int position)
{
    m_progress = position;
    m_param->Post(kProjectProgressPosition, position);
}

bool CProjectSave::Write(const QByteArray& bytes, std::uint64_t* length)
{
    if (!m_file->Write(bytes.constData(), bytes.size()))
        return WriteFailed();
    if (length)
        *length += std::uint64_t(bytes.size());
    return true;
}

} // namespace

int SaveProjectThreadProc(std::shared_ptr<TQVXProjectThreadParam> param)
{
    if (!param)
        return -1;
    return CProjectSave(std::move(param), false).Run() == 0 ? 0 : -1;
}

int SaveMultiProjectThreadProc(std::shared_ptr<TQVXProjectThreadParam> param)
{
    if (!param)
        return -1;
    return CProjectSave(std::move(param), true).Run() == 0 ? 0 : -1;
}

// The import's scheduler and the page threads it starts: each reads its
// page, builds it in its turn and decodes its pictures.

#include "project/PageDataImport.h"

#include "project/CProject.h"
#include "project/CQVXXmlThreadWnd.h"
#include "project/IProjectSettings.h"
#include "project/TQVXProjectThreadParam.h"

#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/Base64AndDigests.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "pagedata/CCutPictureDecoder.h"
#include "pagedata/CQVXXmlPageData.h"
#include "platform/XmlTextCutter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr auto kSchedulerPoll = std::chrono::milliseconds(200);
constexpr auto kPausePoll = std::chrono::milliseconds(100);
const QString kBase64Suffix = QStringLiteral(".base64");

// A ".base64" text of the image cache folder: the only files a decoder reads,
// turns into a picture beside them and deletes.
bool IsDecodableFile(const QString& path)
{
    if (!path.endsWith(kBase64Suffix, Qt::CaseInsensitive))
        return false;
    const QString cache = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    if (cache.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    return folder == QDir::cleanPath(QFileInfo(cache).absoluteFilePath());
}

void DecodeOneFile(const QString& path, qint64 blockBytes)
{
    if (!IsDecodableFile(path))
        return;
    QFile input(path);
    if (!input.exists() || !input.open(QIODevice::ReadOnly))
        return;
    const QString output = path.left(path.size() - kBase64Suffix.size());
    QFile::remove(output);
    while (!input.atEnd()) {
        const QByteArray block = input.read(blockBytes);
        if (block.isEmpty())
            break;
        const QStringView text(reinterpret_cast<const char16_t*>(block.constData()), block.size() / 2);
        if (!DecodeBase64ToFile(text, output))
            break;
    }
    input.close();
    QFile::remove(path);
}

// The bytes of ".base64" text a decoder takes at a time: the picture split
// setting in kilobytes.
qint64 DecodeBlockBytes(const IProjectSettings& settings)
{
    int limit = settings.GetLimitNum();
    if (limit < 1)
        limit = 10240;
    return qint64(limit) * 1024;
}

bool RunFlagCleared(const CProject& project) { return project.projectWorkerRunning.load() == 0; }

// While the dialog asks whether to cancel, nothing moves on.
void WaitWhilePaused(TQVXProjectThreadParam* progress)
{
    while (progress && progress->IsPaused())
        std::this_thread::sleep_for(kPausePoll);
}

// A waiting file gets a page thread when one is free. The threads run side
// by side; they read the loading state and choose file names in turns shared
// with the builds, since a page built on its white base's preset page
// imports that page-data file, which sets the loading state for its own
// file. Files start in page order, so the earliest file not through always
// runs and every turn comes.
void StartPage(CQVXXmlThreadWnd& window, CQVXXmlThreadData& data)
{
    const int k = window.FreeReader();
    if (k < 0)
        return;
    window.SetFileState(data.fileIndex, kXmlFileReading);
    data.slot = kXmlThreadSlotReader - k;
    window.StartReader(k, [&data] { ImportPageThreadProc(&data); });
}

void Drain(CQVXXmlThreadWnd& window)
{
    window.CollectResults();
    while (window.IsAnyThreadBusy()) {
        window.WaitForResult(kSchedulerPoll);
        window.CollectResults();
    }
}

// The record of the import's file `file`, whose page is read from `path`.
std::unique_ptr<CQVXXmlThreadData> MakeFileRecord(CQVXXmlThreadWnd* window, CProject* project, int file,
                                                  const QString& path, const QString& baseFolder)
{
    auto data = std::make_unique<CQVXXmlThreadData>();
    data->window = window;
    data->project = project;
    data->fileIndex = file;
    data->filePath = path;
    data->baseFolder = baseFolder;
    return data;
}

// A page document read once, in blocks: its checksum tested, and its long
// picture texts cut out and decoded into files on the way, so that neither
// the document nor its tree ever holds the pictures and no picture's text is
// read twice. The decoded files go when the checksum fails.
enum class EStreamedRead { Done, Refused, NotCut };

EStreamedRead ReadPageStreamed(const QString& path, qint64 offset, qint64 length, CQVXXmlPageData& reader,
                               unsigned* parseResult)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return EStreamedRead::Refused;
    CXmlChecksumStream checksum;
    CXmlTextCutter cutter = CQVXXmlPageData::PictureTextCutter();
    CCutPictureDecoder pictures(CQVXXmlPageData::kLeastCutPicture);
    cutter.SetTextSink(&pictures);
    constexpr qint64 kBlock = qint64(1) << 20;
    QByteArray block(qsizetype(std::min(kBlock, std::max<qint64>(length, 1))), Qt::Uninitialized);
    for (qint64 left = length; left > 0;) {
        const qint64 got = file.read(block.data(), std::min<qint64>(block.size(), left));
        if (got <= 0)
            return EStreamedRead::Refused;
        const QByteArrayView piece(block.constData(), qsizetype(got));
        checksum.Add(piece);
        cutter.Add(piece);
        left -= got;
    }
    // The read may wait for its turn in the parse: it holds no block there.
    block = QByteArray();
    file.close();
    if (!checksum.Matches())
        return EStreamedRead::Refused;
    if (!cutter.Finish())
        return EStreamedRead::NotCut;
    *parseResult = reader.LoadPageCutBytesKeepingTree(cutter.Reduced(), path, offset, cutter.Cuts(), pictures.Take());
    return EStreamedRead::Done;
}

// The section's bytes; empty when they cannot all be read.
QByteArray ReadSection(const QString& path, qint64 offset, qint64 length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    QByteArray bytes = file.read(length);
    return bytes.size() == length ? bytes : QByteArray();
}

int RunImport(CQVXXmlThreadWnd* window, CProject* project, std::vector<std::unique_ptr<CQVXXmlThreadData>> files,
              TQVXProjectThreadParam* progress, int progressStart, int processorCount)
{
    for (int i = 0; i < int(files.size()); ++i)
        window->AddFile(i);
    window->SetReaderCount(PageImportReaderCount(processorCount));

    const int count = int(files.size());
    int status = kPageImportDone;
    project->unreadPages.clear();
    bool cancelled = false;
    // The caller has shown the start value already.
    int lastPosted = progressStart;
    for (;;) {
        window->CollectResults();
        int done = 0;
        for (auto& data : files) {
            if (progress) {
                WaitWhilePaused(progress);
                if (RunFlagCleared(*project)) {
                    cancelled = true;
                    break;
                }
            }
            const int state = window->GetFileState(data->fileIndex);
            if (state == kXmlFileDone) {
                ++done;
            } else if (state < kXmlFileWaiting || state > kXmlFileDone) {
                ++done;
                status = kPageImportFailed;
                if (std::find(project->unreadPages.begin(), project->unreadPages.end(), data->fileIndex)
                    == project->unreadPages.end())
                    project->unreadPages.push_back(data->fileIndex);
            } else if (state == kXmlFileWaiting) {
                StartPage(*window, *data);
            }
        }
        if (cancelled)
            break;
        if (progress) {
            if (RunFlagCleared(*project)) {
                cancelled = true;
                break;
            }
            const int position = progressStart + (1000 - progressStart) * done / count;
            if (position != lastPosted) {
                progress->Post(kProjectProgressPosition, position);
                lastPosted = position;
            }
        }
        if (done == count)
            break;
        window->WaitForResult(kSchedulerPoll);
    }

    // Running threads are never stopped: a cancelled import waits for them,
    // and no reader waits for the turn of a page that will not be built.
    if (cancelled)
        window->EndAllTurns();
    Drain(*window);
    if (cancelled)
        return kPageImportCancelled;

    for (int i = 0; i < count; ++i)
        FinishImportedPage(*project, i, window->GetFilesToDecode(i));

    for (int i = 0; i < count && i < project->GetPageCount(); ++i) {
        const CQVXLayerManager* state = project->GetCurrentState(i);
        const CPageWhiteBase* whiteBase = project->bookSpec.GetPageWhiteBase(i);
        if (state && whiteBase && !state->board.originalPath.isEmpty())
            project->PrepareBoardMount(state->board.originalPath, state->board.path, *whiteBase);
    }
    return status;
}

} // namespace

int PageImportReaderCount(int processorCount) { return std::clamp(processorCount, 1, 8); }

int ImportPageDataFiles(CQVXXmlThreadWnd* window, CProject* project, const QStringList* paths,
                        TQVXProjectThreadParam* progress, int progressStart, int /*progressEnd*/,
                        const QString& baseFolder, int processorCount)
{
    if (!window || !project || !paths || paths->isEmpty())
        return kPageImportFailed;
    std::vector<std::unique_ptr<CQVXXmlThreadData>> files;
    for (int i = 0; i < paths->size(); ++i) {
        if (!QFileInfo(paths->at(i)).isFile())
            return kPageImportFailed;
        files.push_back(MakeFileRecord(window, project, i, paths->at(i), baseFolder));
    }
    return RunImport(window, project, std::move(files), progress, progressStart, processorCount);
}

int ImportPageDataSections(CQVXXmlThreadWnd* window, CProject* project, const QString& bookPath,
                           const std::vector<TQVXPageSection>& sections, TQVXProjectThreadParam* progress,
                           int progressStart, const QString& baseFolder, int processorCount)
{
    if (!window || !project || sections.empty() || !QFileInfo(bookPath).isFile())
        return kPageImportFailed;
    std::vector<std::unique_ptr<CQVXXmlThreadData>> files;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].offset < 0 || sections[i].length < 0)
            return kPageImportFailed;
        files.push_back(MakeFileRecord(window, project, int(i), bookPath, baseFolder));
        files.back()->sectionOffset = sections[i].offset;
        files.back()->sectionLength = sections[i].length;
    }
    return RunImport(window, project, std::move(files), progress, progressStart, processorCount);
}

int ReadImportedPage(CQVXXmlThreadData* data)
{
    int code = 0;
    auto reader = std::make_unique<CQVXXmlPageData>(data->project->ModelRoles().GetLoading());
    reader->baseFolder = data->baseFolder;
    // The pictures go from the kept tree into their files once the page is
    // built, out of the turns; the block setting is read only for text that
    // is not clean, whose result depends on it.
    const IProjectSettings* settings = &data->project->ProjectRoles().GetSettings();
    reader->decodeBlockChars = [settings] { return qsizetype(DecodeBlockBytes(*settings) / 2); };
    CQVXXmlThreadWnd* window = data->window;
    const int file = data->fileIndex;
    reader->beforeNaming = [window, file] { window->WaitForReadTurn(file); };
    reader->afterNaming = [window, file] { window->EndReadTurn(file); };
    const bool section = data->sectionOffset >= 0;
    const qint64 length = section ? data->sectionLength : QFileInfo(data->filePath).size();
    unsigned parsed = 0;
    reader->Clear();
    switch (ReadPageStreamed(data->filePath, section ? data->sectionOffset : 0, length, *reader, &parsed)) {
    case EStreamedRead::Done:
        if (parsed != 0)
            code = kXmlReaderParseFailed;
        break;
    case EStreamedRead::Refused:
        // The file test again, for its message.
        if (!section)
            reader->CheckFile(data->filePath);
        code = kXmlReaderFileRefused;
        break;
    case EStreamedRead::NotCut:
        // A document the cutter does not read is parsed whole.
        if (section) {
            const QByteArray bytes = ReadSection(data->filePath, data->sectionOffset, data->sectionLength);
            if (!VerifyXmlChecksum(bytes))
                code = kXmlReaderFileRefused;
            else if (reader->LoadPageBytesKeepingTree(bytes) != 0)
                code = kXmlReaderParseFailed;
        } else if (!reader->CheckFile(data->filePath)) {
            code = kXmlReaderFileRefused;
        } else if (reader->LoadPageDomKeepingTree(data->filePath) != 0) {
            code = kXmlReaderParseFailed;
        }
        break;
    }
    window->EndReadTurn(file);
    if (code != 0)
        window->EndBuildTurn(file); // a file that was not read is not built
    reader->beforeNaming = nullptr;
    reader->afterNaming = nullptr;
    data->window->StoreReader(data, std::move(reader));
    return code;
}

int ImportPageThreadProc(CQVXXmlThreadData* data)
{
    CQVXXmlThreadWnd* window = data->window;
    auto result = std::make_unique<TQVXXmlThreadResult>();
    result->fileIndex = data->fileIndex;
    result->slot = data->slot;
    result->resultCode = ReadImportedPage(data);
    if (result->resultCode != 0) {
        result->fileState = kXmlFileRead + result->resultCode;
    } else if (window->TurnsAbandoned()) {
        // A cancelled import builds no page after the one building then.
        result->fileState = kXmlFileRead;
    } else {
        // The read waited for the turn of the build before it, so the page
        // is built now, in its own turn.
        result->resultCode = BuildImportedPage(data, &result->list);
        if (result->resultCode != 0) {
            result->fileState = kXmlFileBuilt + result->resultCode;
        } else {
            // The pictures the read left in its tree first, then the text
            // files of the page.
            if (CQVXXmlPageData* reader = window->GetReader(data))
                reader->DecodePendingPictures();
            const qint64 blockBytes = DecodeBlockBytes(data->project->ProjectRoles().GetSettings());
            for (const QString& path : result->list)
                DecodeOneFile(path, blockBytes);
            result->fileState = kXmlFileDone;
        }
    }
    window->HandOver(std::move(result));
    return 0;
}

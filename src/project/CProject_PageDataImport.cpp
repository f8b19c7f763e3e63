// The import of a page-data file into pages of the open book: header and
// checksum, the page XML read with the replace reader, the conversion from the
// file's book, one source state built once, then every target page rebuilt
// from it with its materials, background and working-copy file.
//
// Every refusal comes before a page is touched. Progress is reported through
// the restore's progress window, which repaints itself: no events run while
// the book is half changed.

#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "project/BookSpecLookup.h"
#include "project/CProject.h"
#include "project/CQVMount.h"
#include "project/IProjectFrame.h"
#include "project/IProjectPrompts.h"
#include "project/IRestoreProgress.h"
#include "project/PageDataSource.h"

#include "definitions/DefinitionServices.h"
#include "definitions/XmlChecksum.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "foundation/ImageFileChecks.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/ImageBoxPictures.h"
#include "model/LengthUnits.h"
#include "pagedata/CQVXXmlPageDataForReplace.h"
#include "pagedata/PageDataHeader.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/ImageFileLoad.h"
#include "shared/NumericUtils.h"
#include "shared/PathUtilities.h"

#include <QFile>
#include <QFileInfo>

#include <map>

namespace {


// Two entry points share one static import routine. The list form turns its result into a text
// that stays empty on success, and the one-page form turns it into 1 or 0. The routine tests the
// file, parses it, looks up the book and white base it came from, and builds one page outside the
// open book. Each target is then rebuilt from that page by conversion rule or by white base name.
// A target that fails is recorded by name and leaves the pages already rebuilt as they are.
QString MessageText(int number) { return GetFoundationMessageText(number); }

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The outcome of one import; `message` 0 when the file was read and the pages tried.
struct SImportResult {
    int message = 0;
    QStringList failedPages;
    // Also marks the first success: while it is 0, the file's materials have not been added to the
    // book.
    int replaced = 0;
};

// Moves the window's bar; nothing without one.
class CImportProgress {
public:
    // The span is cut into fifths: three stages before the pages, one shared by all the pages, and
    // one given by the caller at the end. A span of 100 gives stages of 20, so the pages start at
    // 60. A span under 5 gives a stage of 0, and the bar stands still.
    CImportProgress(IRestoreProgress* progress, int start, int span)
        : m_progress(progress), m_position(start), m_stage(span / 5)
    {
    }
    void Stage() { Advance(m_stage); }
    void Advance(int step)
    {
        m_position += step;
        if (m_progress)
            m_progress->SetRestoreProgress(m_position);
    }
    int StageLength() const { return m_stage; }

private:
    IRestoreProgress* m_progress;
    int m_position;
    int m_stage;
};

// Everything the file brought, read once for all target pages.
struct SPageDataSource {
    // The white base below is picked from this spec's page list, and the state uses it as its page
    // spec. Declared first, the spec is destroyed last, after the state.
    TQVXBookSpecData spec;
    const CPageWhiteBase* whiteBase = nullptr;
    std::unique_ptr<CQVXLayerManager> state;
    // Besides the groups as read, this holds a table from an object's index in the file to its
    // place in the state.
    TQVXPageDataGroups groups;
    bool mountAdded = false;
};

} // namespace

// One import; `single` is the one-page form (no list, style or template checks).
static SImportResult ImportPageData(CProject& project, const QString& path, const std::vector<int>& targets,
                                    CImportProgress& progress, bool asTemplate, bool releaseStyleCheck, bool single,
                                    bool* enlargedText);

QString CProject::LoadPageDataFile(const QString& path, const std::vector<int>& targets, IRestoreProgress* progress,
                                   int progressStart, int progressSpan, bool asTemplate, bool releaseStyleCheck)
{
    CImportProgress bar(progress, progressStart, progressSpan);
    bool enlarged = false;
    const SImportResult result =
        ImportPageData(*this, path, targets, bar, asTemplate, releaseStyleCheck, false, &enlarged);
    // Font and enlarged-text messages concern pages now in the book, so they wait until at least
    // one page was replaced.
    if (result.replaced > 0) {
        ShowFontReplacedMessage();
        if (enlarged)
            ShowEnlargedTextMessage();
    }
    QString text;
    // A refusal and failed pages cannot occur together, since a refusal returns before the first
    // target is tried.
    if (result.message != 0) {
        text = MessageText(result.message);
    } else if (!result.failedPages.isEmpty()) {
        text = MessageText(kMsgPageDataPagesFailed);
        for (const QString& name : result.failedPages)
            text += u'\n' + name;
    }
    bar.Stage();
    return text;
}

BOOL CProject::LoadPageDataFileToPage(int page, const QString& path)
{
    // With no window and a span of 0, each progress call leaves the position at 0 and shows
    // nothing.
    CImportProgress bar(nullptr, 0, 0);
    bool enlarged = false;
    const SImportResult result = ImportPageData(*this, path, {page}, bar, false, true, true, &enlarged);
    // In the one-page form a failed rebuild leaves the message at 0, so the count of replaced
    // pages has to be tested as well.
    if (result.message != 0 || result.replaced == 0)
        return 0;
    TrimPageUndoHistory(page);
    ShowFontReplacedMessage();
    if (enlarged)
        ShowEnlargedTextMessage();
    return 1;
}

void CProject::ShowEnlargedTextMessage() { ProjectRoles().GetPrompts().ShowMessage(kMsgDefinitionEnlargedText, 0); }

void CProject::ShowBookOpenMessage()
{
    const QString text = ResolveDefinitionText(bookOpenMessage);
    if (!text.isEmpty())
        ProjectRoles().GetPrompts().ShowMessageText(text, 0);
    // Cleared even when the text resolves to nothing, so an empty message does not stay pending.
    bookOpenMessagePending = 0;
}

static SImportResult ImportPageData(CProject& project, const QString& path, const std::vector<int>& targets,
                                    CImportProgress& progress, bool asTemplate, bool releaseStyleCheck, bool single,
                                    bool* enlargedText)
{
    SImportResult result;
    // Sets the message in the shared result and returns a copy, so each early return carries a
    // replaced count of 0 and no failed names.
    const auto refuse = [&result](int message) {
        result.message = message;
        return result;
    };
    // Only the number of targets is compared with the page count. The page numbers themselves are
    // not checked here.
    if (!single && (targets.empty() || int(targets.size()) > project.bookSpec.GetPageCount()))
        return refuse(kMsgPageDataBadTargets);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(kMsgPageDataUnusable);
    TPageDataHeader header;
    if (!ReadPageDataHeader(file, &header))
        return refuse(kMsgPageDataUnusable);
    // A linked book does not take pages from a file saved with its pictures inside or copied.
    // Template imports, the one-page form and callers that release the check pass.
    if (!single && !asTemplate && !releaseStyleCheck && project.saveStyle == QVXSAVESTYLE_LINKED
        && (header.saveStyle == QVXSAVESTYLE_INSIDE || header.saveStyle == QVXSAVESTYLE_COPIED))
        return refuse(kMsgPageDataStyleMismatch);
    // Tested before the checksum result, so that a file from a newer format is reported as newer
    // and not as unusable.
    if (header.formatVersion >= kPageDataFirstUnknownVersion)
        return refuse(kMsgNewerFile);
    project.ProjectRoles().GetFrame().SetLoadingState(header.formatVersion, !single && asTemplate);
    project.ProjectRoles().GetFrame().SetLoadingSaveStyle(header.saveStyle);
    if (!header.checksumMatches)
        return refuse(kMsgPageDataUnusable);
    const QString cacheFolder = GetAppFolderPath(APPFOLDER_CACHE);
    if (cacheFolder.isEmpty() || !CreateFolderTree(cacheFolder))
        return refuse(kMsgPageDataUnusable);
    // The page XML is the rest of the file: its checksum is tested first,
    // then it is parsed where it lies, its pictures decoded from the bytes read.
    const bool withFields = !single && asTemplate;
    // Verifying the checksum reads through the XML, so the second seek puts the file back at its
    // start for the parser.
    if (!SeekPageDataXml(file, header, withFields) || !VerifyXmlChecksum(file)
        || !SeekPageDataXml(file, header, withFields))
        return refuse(kMsgPageDataUnusable);

    CQVXXmlPageDataForReplace reader(project.ModelRoles());
    // A reference into the reader, used down to the last page and the final clean-up. The reader
    // must therefore live as long as this function.
    CQVXXmlPageDataForReplaceContentHandler& read = reader.handler;
    read.sourceFolder = GetFolderFromPath(path);
    read.sourceTitle = ExtractFileTitle(path);
    const bool loaded = reader.Load(file);
    file.close();
    if (!loaded)
        return refuse(kMsgPageDataUnusable);
    progress.Stage();

    // Needed later to draw the sloppy borders, but tested now, whether or not the file has any,
    // because by then a page has already been rebuilt.
    const QString borderBase = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png");
    if (!FileExists(borderBase))
        return refuse(kMsgPageDataUnusable);

    SPageDataSource source;
    LoadBookSpecByValues(source.spec, read.bookKey.booktype, read.bookKey.size, read.bookKey.page,
                         read.bookKey.finish, read.bookKey.colorspace, &project.sourceColorSpaceFile);
    if (!project.CanConvertFrom(source.spec, nullptr))
        return refuse(kMsgPageDataNotConvertible);
    // The file names its page by white base name. The first match in the source book's list is
    // taken, and without one there is no size to build the page at.
    for (const CPageWhiteBase* whiteBase : source.spec.pageList) {
        if (whiteBase && whiteBase->name == read.pageFileId) {
            source.whiteBase = whiteBase;
            break;
        }
    }
    if (!source.whiteBase)
        return refuse(kMsgPageDataUnknownWhiteBase);
    progress.Stage();

    // The file's page, built once.
    const CPageWhiteBase& sourceBase = *source.whiteBase;
    source.state = std::make_unique<CQVXLayerManager>();
    CQVXLayerManager& state = *source.state;
    state.SetPageSpec(&sourceBase);
    state.internalSize.width = RoundToInt(sourceBase.pageWidth);
    state.internalSize.height = RoundToInt(sourceBase.pageHeight);
    state.ResizePage(RoundToInt(sourceBase.pageWidth), RoundToInt(sourceBase.pageHeight), false, sourceBase.dpi);
    const TQVXPageContent& content = read.content;
    // The shorter list decides: with 3 fill areas and 2 colours read, the third area keeps its own
    // colour, and surplus colours are ignored.
    const size_t fills = std::min(state.fillAreas.colors.size(), content.fillAreaColours.size());
    for (size_t i = 0; i < fills; ++i)
        state.fillAreas.colors[i] = content.fillAreaColours[i];
    if (!content.board.originalPath.isEmpty()) {
        state.board.originalPath = content.board.originalPath;
        state.board.path = content.board.pictureFile;
        state.board.fromTemplate = content.board.templateFlag;
        state.board.KeepStoredName(content.board.storedName);
        auto mount = std::make_unique<CQVMount>();
        mount->path = content.board.originalPath;
        // The conversion gives thousandths of a pixel at the page's dpi, so 2480000 becomes a
        // width of 2480 pixels.
        mount->width = RoundToInt(ConvertFromInternalLength(QVXUNIT_PIXEL, sourceBase.pageWidth, sourceBase.dpi) * 0.001);
        mount->height = RoundToInt(ConvertFromInternalLength(QVXUNIT_PIXEL, sourceBase.pageHeight, sourceBase.dpi) * 0.001);
        mount->file = content.board.pictureFile;
        source.mountAdded = project.AddMount(mount);
    }

    // Keyed by the object's address, because its place in the state is read only after all objects
    // have been added. The addresses hold while the state owns the objects.
    std::map<const CKD_LayerObjBase*, int> writtenIndices;
    int order = 0;
    for (const TQVXObjectData& object : content.objects) {
        TQVXObjectData record = object;
        if (record.type == 1) {
            // With storage 1 the box keeps its frame name as read; storage 3 would make
            // AddObjectFromPageData join it to the data folder.
            record.pictureStorage = 1;
            bool found = false;
            // The record names its frame only by an index into the file's own borders or masks. It
            // is turned into a path here, because mode 1 takes the path from the record and does
            // not search the book's materials.
            if (record.frameKind == 1) {
                for (const TQVXXMLSlopyBorderData& border : read.sloppyBorders) {
                    if (border.index == record.frameIndex && FileExists(border.file)) {
                        record.framePath = border.file;
                        record.frameColor = border.colour;
                        found = true;
                        break;
                    }
                }
            } else if (record.frameKind == 2) {
                for (const TQVXXMLStencilData& mask : read.masks) {
                    if (mask.index == record.frameIndex && FileExists(mask.file)) {
                        record.framePath = mask.file;
                        found = true;
                        break;
                    }
                }
            }
            // A box whose border or mask is not listed, or whose file is not on disk, is still
            // made, but without a frame. Other frame kinds end here too.
            if (!found) {
                record.frameKind = -1;
                record.frameIndex = 0;
                record.framePath.clear();
            }
        }
        // A negative index means the file gave none, so the object's place in the file serves.
        // Objects that cannot be made are counted too: if the second of three fails, the others
        // keep 0 and 2.
        const int written = record.writtenIndex >= 0 ? record.writtenIndex : order;
        ++order;
        // Mode 1 leaves the open book's save style alone, which mode 0 would overwrite with the
        // record's storage value.
        if (const CKD_LayerObjBase* made = project.AddObjectFromPageData(&state, &sourceBase, std::move(record), 1))
            writtenIndices[made] = written;
    }
    // Turns the numbering round, from written index to place in the state. If objects 0 and 2 were
    // made and stand in that order, the table reads 0 to 0 and 2 to 1.
    for (int i = 0; i < state.GetObjectCount(); ++i) {
        const auto found = writtenIndices.find(state.GetObjectAt(i));
        if (found != writtenIndices.end())
            source.groups.positions[found->second] = i;
    }
    source.groups.groups = content.groups;
    progress.Stage();

    // Every target page from the one source.
    project.BuildConvertRules(project.bookType.value, source.spec);
    const QString& sourceName = sourceBase.name;
    const CQVXConvertRule* rule = nullptr;
    for (const CQVXConvertRule& candidate : project.conversionRules) {
        if (candidate.name == sourceName) {
            rule = &candidate;
            break;
        }
    }
    // Whole-number division: a stage of 20 over 3 pages moves the bar by 6 each, 18 in all. The
    // guard avoids dividing by zero.
    const int step = targets.empty() ? 0 : progress.StageLength() / int(targets.size());
    for (const int page : targets) {
        bool rebuilt = false;
        if (rule) {
            // The rule's white bases are tried in order until one rebuilds the page. If all fail,
            // the page fails, with no second try under the source's own name.
            for (const QString& value : rule->values) {
                if (project.RebuildPageOnWhiteBase(&state, value, page, source.groups)) {
                    rebuilt = true;
                    break;
                }
            }
        } else if (sourceName != QLatin1String("spread")) {
            rebuilt = project.RebuildPageOnWhiteBase(&state, sourceName, page, source.groups) != 0;
        } else {
            // A spread without a rule goes only onto a page whose white base is a spread already,
            // and through its own rebuild method.
            const CPageWhiteBase* target = project.bookSpec.GetPageWhiteBase(page);
            rebuilt = target && target->name == sourceName && project.RebuildSpreadPage(&state, page, source.groups) != 0;
        }

        // One failed page does not stop the list. The bar still moves on, so that it keeps step
        // with the targets.
        if (!rebuilt) {
            result.failedPages.append(project.bookSpec.GetPageName(page));
            progress.Advance(step);
            if (single)
                return result;
            continue;
        }
        if (CQVXLayerManagerList* history = project.GetPageHistory(page))
            history->pageId = read.pageId;
        // The page number is checked against the guide line sets here, and a page without a set
        // simply gets no guide lines.
        if (page >= 0 && page < int(project.guideLineSets.size()) && project.guideLineSets[size_t(page)])
            project.guideLineSets[size_t(page)]->lines = content.guideLines;
        // The materials belong to the whole book, so they are added once, after the first page
        // that succeeds. This must stay ahead of the increment below. If every page fails, the
        // book gets none.
        if (result.replaced == 0) {
            for (const TQVXXMLSlopyBorderData& border : read.sloppyBorders) {
                // The picture is drawn with full alpha, so 0x00112233 becomes 0xFF112233, while
                // the material is registered with the colour as read.
                std::unique_ptr<CKD_DibBuffer> picture =
                    CreateSloppyBorderImage(borderBase, border.file, border.colour | 0xFF000000u, 4);
                if (picture)
                    project.AddDecorationPicture(border.file, border.file, DECORATION_SLOPPYBORDER, border.colour, std::move(picture),
                                                 border.templateFlag);
            }
            for (const TQVXXMLStencilData& mask : read.masks) {
                std::unique_ptr<CKD_DibBuffer> picture = LoadMaskPicture(mask.file);
                if (!picture)
                    continue;
                picture->alpha = 1;
                project.AddDecorationPicture(mask.file, mask.file, DECORATION_MASK, 0, std::move(picture), mask.templateFlag);
            }
            project.SaveMaterialsWorkCopy();
        }
        // The board is set only if the book took the mount, and for each page with the white base
        // it has after the rebuild.
        if (source.mountAdded) {
            if (const CPageWhiteBase* target = project.bookSpec.GetPageWhiteBase(page))
                project.SetTiledBoardMount(content.board.originalPath, content.board.pictureFile, *target);
        }
        // Saved after the page id, guide lines and board are set, so that the working copy is
        // written from the finished page.
        project.SavePageWorkCopy(page);
        if (project.PageHasEnlargedText(page))
            *enlargedText = true;
        ++result.replaced;
        progress.Advance(step);
    }

    // Nothing used what the reader decoded: those files go, and only those.
    if (result.replaced == 0 && !single) {
        for (const QString& made : read.createdFiles) {
            if (IsInCacheFolder(made))
                QFile::remove(made);
        }
    }
    return result;
}

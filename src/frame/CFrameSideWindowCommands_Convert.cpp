// CFrameSideWindowCommands: the book-type conversion. The open book moves onto a new book
// of another product chosen by the user; the steps over the two books are
// BookConversionSteps, this file keeps the questions, the windows and the
// swap of the books.

#include "foundation/ProgramMessages.h"
#include "frame/CFrameSideWindowCommands.h"

#include "autolayout/AutoLayoutCaptions.h"
#include "foundation/AppFolders.h"
#include "foundation/FolderOperations.h"
#include "frame/BookConversionSteps.h"
#include "frame/IFrameBookWindow.h"
#include "frame/IOrganizerWindow.h"
#include "frame/IFrameBookState.h"
#include "platform/AppMessage.h"
#include "frame/IFrameConvertDialogs.h"
#include "frame/IFrameQuestions.h"
#include "platform/AppMessageNumbers.h"
#include "platform/CWorkCopyWriter.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"
#include "project/TQVXBookSpecData.h"
#include "shared/CKD_ThumbnailDataManager.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ProgramCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QWidget>

namespace {

constexpr UINT kBoxOkCancel = 0x1;
constexpr UINT kBoxError = 0x10;
constexpr UINT kBoxInformation = 0x40;

// Page-data loading moves the frame's own progress window.
class CFrameProgress : public IRestoreProgress {
public:
    explicit CFrameProgress(CFrameSideWindowCommands& commands) : m_commands(commands) {}
    // The loader's own position is ignored. The value -1 leaves the bar where it is and only keeps
    // the window responding.
    void SetRestoreProgress(int) override { m_commands.SetProgressAndPump(-1); }

private:
    CFrameSideWindowCommands& m_commands;
};

// Sets the old book's prepared boards aside, so that the new book starts with an empty cache
// folder. A folder left from an earlier run is deleted first, as it would be in the way of the
// rename.
void MoveBoardCacheAside()
{
    const QString cache = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    const QString aside = GetAppFolderPath(APPFOLDER_BOARD_CONVERT);
    DeleteFolderRecursive(aside);
    if (QFileInfo(cache).isDir())
        QDir().rename(cache, aside);
    QDir().mkpath(cache);
}

// A failed copy gives the open book its prepared boards back.
void MoveBoardCacheBack()
{
    const QString cache = GetAppFolderPath(APPFOLDER_BOARD_CACHE);
    const QString aside = GetAppFolderPath(APPFOLDER_BOARD_CONVERT);
    // Without a folder set aside there is nothing to give back, and the present cache must not be
    // deleted.
    if (!QFileInfo(aside).isDir())
        return;
    DeleteFolderRecursive(cache);
    QDir().rename(aside, cache);
}

} // namespace

bool CFrameSideWindowCommands::CopyPagesForConversion(const std::vector<WORD>& pagesToDrop)
{
    CProject* book = m_book.GetProject();
    if (!book || !m_convertTarget)
        return false;
    CFrameProgress progress(*this);
    const int oldPages = book->GetPageCount();
    return BookConversionSteps::CopyPagesForConversion(
        *book, *m_convertTarget, m_convertRules, pagesToDrop, &progress, [this, oldPages](int page) {
            // Moves the bar from 100 towards 200 by the pages of the old book: with 20 pages, page
            // 5 gives 100 + 500 / 20 = 125. The check keeps an empty book from dividing by zero.
            if (oldPages > 0)
                SetProgressAndPump(100 + page * 100 / oldPages);
        });
}

void CFrameSideWindowCommands::PlaceCaptions(TQVXCaptionOption options)
{
    if (CProject* book = m_book.GetProject())
        ::PlaceCaptions(*book, options);
}

// Callers need not know whether a progress window is open, since without one nothing happens. A
// negative position pumps the window without moving the bar.
void CFrameSideWindowCommands::SetProgressAndPump(int position)
{
    if (!m_progress)
        return;
    if (position >= 0)
        m_progress->m_progress->setValue(position);
    m_progress->Pump();
}

void CFrameSideWindowCommands::OpenConversionProgress()
{
    m_progress = std::make_unique<CQVXProgressDlg>(&m_book.Window());
    m_progress->Create();
    m_progress->SetCaptionById(kMsgProgressSaving);
    m_progress->SetTextById(kMsgProgressSavingBook);
    m_progress->m_progress->setRange(0, 1000);
    m_progress->setAttribute(Qt::WA_ShowWithoutActivating);
    m_progress->show();
    SetProgressAndPump(0);
    SetProgressAndPump(100);
}

void CFrameSideWindowCommands::CloseConversionProgress()
{
    m_progress.reset();
}

void CFrameSideWindowCommands::EndConversion()
{
    if (m_organizer)
        m_organizer->SetFlag(kOrganizerFlagConverting, 0);
    // An organizer still to reopen takes the conversion's captions as it
    // opens; the flag goes once it has (OnOpenOrganizer).
    if (!m_organizerReopenPending)
        m_state.Lower(EFrameBookFlow::OrganizerReopening);
}

void CFrameSideWindowCommands::ShowNewBookPages()
{
    // Only the first entry is opened, whatever the size of the book.
    const DWORD first[] = {0};
    m_book.OpenPageWindows(first);
}

void CFrameSideWindowCommands::OnConvertBook()
{
    CProject* book = m_book.GetProject();
    if (!book || !m_convertDialogs || !m_questions)
        return;
    IFrameQuestions& questions = *m_questions;

    // 1. Changes are saved first when the user wants them kept.
    if (m_organizer && m_organizer->GetFlag(kOrganizerFlagModified))
        m_state.MarkChanged();
    const int answer = m_state.IsChanged() ? questions.AskYesNoCancel(kMsgBookChangedSave) : IDNO;
    if (answer == IDCANCEL)
        return;
    if (answer == IDYES) {
        const QString missing = book->FindMissingImage();
        if (!missing.isEmpty()) {
            questions.ShowMessage(kMsgPictureMissing, missing, MB_OK);
            return;
        }
        int cancelled = 0;
        if (!m_book.SaveProject(&cancelled, false, false) || cancelled)
            return;
    } else if (book->openFinished) {
        // An opened book that is kept as it is: a type marked for conversion
        // only learns that it goes; any other may still turn back.
        if (book->bookType.convert)
            questions.ShowMessage(kMsgConvertWillConvert, QString(), MB_OK);
        else if (questions.ShowMessage(kMsgConvertMayNotFit, QString(), kBoxOkCancel) == IDCANCEL)
            return;
    }

    // 2.-3. The rules and the product.
    if (book->bookSpec.convertRules.empty()) {
        questions.ShowMessage(kMsgConvertNoRules, QString(), kBoxError);
        return;
    }
    TProjectConvertChoice choice;
    if (!m_convertDialogs->AskProjectConvert(*book, &choice)) {
        EndConversion();
        return;
    }
    if (!choice.book) {
        if (m_organizer)
            m_organizer->SetFlag(kOrganizerFlagConverting, 0);
        questions.ShowMessage(kMsgConvertFailed, QString(), kBoxError);
        return;
    }

    // 4. The organizer's cells become the book's before anything is read.
    const int fromOrganizer = m_organizer ? m_organizer->GetFlag(kOrganizerFlagConverting) : 0;
    if (m_organizer)
        m_organizer->Pages().ApplyPages(0);
    m_book.Window().update();
    m_convertTarget = std::move(choice.book);
    auto abandon = [this] {
        if (m_organizer)
            m_organizer->SetFlag(kOrganizerFlagConverting, 0);
        m_convertTarget->Close();
        m_convertTarget.reset();
    };

    // 5. Every kind whose count changes is asked about; a shrinking kind
    // also chooses the pages it loses.
    std::vector<WORD> pagesToDrop;
    const UINT box = kFrameBoxWarning | (book->bookType.convert ? MB_OK : kBoxOkCancel);
    const auto changes = BookConversionSteps::FindPageKindChanges(BookConversionSteps::CountPageKinds(*book),
                                                                  BookConversionSteps::CountPageKinds(*m_convertTarget));
    for (const TPageKindChange& change : changes) {
        const bool noPages = change.newCount < change.oldCount && choice.pageValue < 1;
        const int answer = noPages
                               ? questions.ShowMessage(kMsgConvertNoPages, choice.bookTypeDisplayName, box)
                               : questions.ShowMessage(kMsgConvertPageCount, QString::number(choice.pageValue), box);
        if (answer == IDCANCEL) {
            abandon();
            return;
        }
        if (change.newCount >= change.oldCount)
            continue;
        std::vector<WORD> chosen;
        if (!m_convertDialogs->AskPagesToRemove(*book, change.kind, change.oldCount - change.newCount,
                                                fromOrganizer != 0, &chosen)) {
            abandon();
            return;
        }
        pagesToDrop.insert(pagesToDrop.end(), chosen.begin(), chosen.end());
    }

    // 6.-8. The pages are carried with the old boards set aside.
    if (fromOrganizer && m_organizer)
        m_organizer->Pages().StoreCellImages();
    m_book.CloseAllPageWindows();
    OpenConversionProgress();
    MoveBoardCacheAside();
    if (!CopyPagesForConversion(pagesToDrop)) {
        MoveBoardCacheBack();
        if (m_organizer)
            m_organizer->SetFlag(kOrganizerFlagConverting, 0);
        questions.ShowMessage(kMsgConvertFailed, QString(), kBoxError);
        CloseConversionProgress();
        m_convertTarget->Close();
        m_convertTarget.reset();
        return;
    }

    // 9. The organizer's photo lists go with the book.
    SetProgressAndPump(200);
    if (m_organizer) {
        auto list = std::make_unique<CKD_ThumbnailDataManager>();
        if (m_organizer->Pages().CopyPhotoList(*list))
            book->organizerThumbnails = std::move(list);
    }
    if (book->organizerThumbnails) {
        if (!m_convertTarget->organizerThumbnails)
            m_convertTarget->organizerThumbnails = std::make_unique<CKD_ThumbnailDataManager>();
        m_convertTarget->organizerThumbnails->CopyFrom(book->organizerThumbnails.get());
    }

    // 10. The new book replaces the old one.
    m_book.CloseAllPageWindows();
    book = nullptr;
    m_book.AttachProject(m_convertTarget.release());
    CProject* converted = m_book.GetProject();
    SetProgressAndPump(250);
    if (const TQVXCaptionOption captions = m_state.GetCaptionOption(); fromOrganizer && captions.captionType == 3)
        PlaceCaptions(captions);
    SetProgressAndPump(300);
    const int pages = converted ? converted->GetPageCount() : 0;
    for (int page = 0; page < pages; ++page) {
        converted->RequestPageThumbnail(page);
        SetProgressAndPump(300 + 650 * page / pages);
    }
    ShowNewBookPages();
    m_state.MarkChanged();
    // What the attach handed over lands before the folder goes, not in the new one.
    WorkCopyWriter().Finish();
    DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_PAGEDATA));
    SetProgressAndPump(1000);
    DeleteFolderRecursive(GetAppFolderPath(APPFOLDER_BOARD_CONVERT));
    if (converted) {
        converted->SaveBookDataWorkCopy();
        for (int page = 0; page < pages; ++page)
            converted->SavePageWorkCopy(page);
        converted->SaveMaterialsWorkCopy();
    }
    CloseConversionProgress();

    // 11. The organizer opens again on the new book, once the user has read
    // that the book was converted: a window modal over the main window that
    // came up while the notice waited would stand over it, and the notice
    // could no longer be reached.
    const bool reopen = fromOrganizer && m_organizer;
    if (reopen) {
        m_organizer->SetBook(converted);
        m_organizer->SetFlag(kOrganizerFlagConverting, 0);
        m_organizer->SetFlag(kOrganizerFlagModified, 0);
        m_state.Raise(EFrameBookFlow::OrganizerReopening);
        m_organizer->Close();
        m_organizer = nullptr;
        m_state.Lower(EFrameBookFlow::OrganizerAfterNewBook);
    }
    questions.ShowMessage(kMsgConverted, QString(), kBoxInformation);
    if (reopen) {
        m_organizerReopenPending = true;
        PostFrameMessage(WM_QVX_OPENORGANIZER, 1, 1);
    }
    EndConversion();
}

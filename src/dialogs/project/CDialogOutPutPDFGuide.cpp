/*
 * Runs the checks that stand between the start button and the output of a book. A click calls
 * CheckOutput, which goes through unsaved changes, missing pictures and image-box cautions in turn
 * and stops at the first refusal. A passed check is stored in m_choice and ends the wait, so
 * WaitForChoice can return it while the window stays up. Questions go through Ask and AskText,
 * where a missing message service answers as Cancel and so stops the output wherever a question is
 * needed.
 */
#include "dialogs/project/CDialogOutPutPDFGuide.h"

#include "dialogs/project/IOutputDialogFrame.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/IModelSettings.h"
#include "platform/TextFormat.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr UINT kYesNoCancel = 0x3;
// Added to a Yes/No box it makes the second button, No, the default, so pressing Enter does not
// accept a caution.
constexpr UINT kDefaultSecond = 0x100;

QString Text(int number) { return GetFoundationMessageText(number); }

bool Holds(const std::vector<int>& kinds, int kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

} // namespace

// A kind is added once for each box that shows it, so the result can hold repeats; one box can add
// two entries, for resolution and for coverage.
std::vector<int> CollectOutputCautions(CProject& book)
{
    std::vector<int> kinds;
    for (int page = 0; page < book.GetPageCount(); ++page) {
        CQVXLayerManagerList* history = book.GetPageHistory(page);
        if (!history)
            continue;
        // Owns the page state for this round of the loop; `state` and the boxes point into it and
        // must not be kept beyond it.
        const std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        const auto* state = dynamic_cast<const CQVXLayerManager*>(copy.get());
        if (!state)
            continue;
        const int count = state->GetObjectCountEx(true);
        for (int i = 0; i < count; ++i) {
            const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state->GetObjectAt(i));
            // Boxes with a nonzero description are those the page template fixes, so they raise no
            // caution.
            if (!box || box->description != 0)
                continue;
            int kind = -1;
            if (box->CheckResolution(&kind))
                kinds.push_back(kind);
            if (box->CheckUncoveredArea(&kind))
                kinds.push_back(kind);
        }
    }
    return kinds;
}

// The remembered folder is returned without a look at the disk, while the desktop must exist as a
// folder to be taken.
QString OutputStartFolder(const QString& remembered)
{
    if (!remembered.isEmpty())
        return remembered;
    const QString desktop = GetUserFolder(EUserFolder::Desktop);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return GetAppFolderPath(APPFOLDER_PROGRAM);
}

int CDialogOutPutPDFGuide::Ask(int number, UINT type)
{
    return m_messages ? m_messages->ShowMessage(number, type) : IDCANCEL;
}

int CDialogOutPutPDFGuide::AskText(const QString& text, UINT type)
{
    return m_messages ? m_messages->ShowMessageText(text, type) : IDCANCEL;
}

CDialogOutPutPDFGuide::CDialogOutPutPDFGuide(IOutputDialogFrame* frame, IUiServices* messages,
                                             const IModelSettings& settings, QWidget* parent)
    : CQVXDialog(parent), m_frame(frame), m_messages(messages), m_settings(settings), m_wait(*this)
{
    SetTemplateSize(253, 107);
    setWindowTitle(Text(kMsgOutputTitle));
    auto* reminder = new QLabel(Text(kMsgOutputCheckWholeLayoutPreview), this);
    reminder->setWordWrap(true);
    PlaceControl(reminder, 24, 11, 205, 28);
    auto* start = new QPushButton(Text(kMsgOutputWrite), this);
    start->setObjectName(QStringLiteral("output"));
    // Keeps Enter from pressing this button by way of Qt's automatic default; the close button is
    // set the same way.
    start->setAutoDefault(false);
    PlaceControl(start, 24, 46, 205, 24);
    auto* close = new QPushButton(Text(kMsgOutputClose), this);
    close->setObjectName(QStringLiteral("cancel"));
    close->setAutoDefault(false);
    PlaceControl(close, 86, 81, 80, 14);
    QFont font = this->font();
    font.setPointSize(9);
    setFont(font);
    connect(start, &QPushButton::clicked, this, [this] {
        // Stored before Choose ends the wait, because WaitForChoice reads m_choice right after.
        // When a check fails, the wait goes on and the user can press start again.
        m_choice = CheckOutput();
        if (m_choice)
            m_wait.Choose();
    });
    connect(close, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

std::optional<TOutputChoice> CDialogOutPutPDFGuide::WaitForChoice()
{
    // Clears the choice of an earlier round, as the guide can be waited on more than once while it
    // stays on screen.
    m_choice.reset();
    if (!m_wait.Wait())
        return std::nullopt;
    return m_choice;
}

// Tells the user the one path FindMissingImage returned; an empty path means that nothing is
// missing.
bool CDialogOutPutPDFGuide::CheckMissingPicture(CProject& book)
{
    const QString missing = book.FindMissingImage();
    if (missing.isEmpty())
        return true;
    AskText(FormatText(Text(kMsgPictureMissingPdf), {missing}), MB_OK);
    return false;
}

// The order matters: the save question comes first and the cautions last, so they are collected
// from the book as it stands after saving. The returned book pointer comes from the frame and is
// not owned by the choice.
std::optional<TOutputChoice> CDialogOutPutPDFGuide::CheckOutput()
{
    CProject* book = m_frame ? m_frame->GetOutputProject() : nullptr;
    if (!book)
        return std::nullopt;
    if (m_frame->IsBookModified()) {
        const int answer = Ask(kMsgBookChangedSave, kYesNoCancel);
        if (answer == IDYES) {
            // The pictures are checked before saving, so a book with a missing picture is not
            // saved here. A failed save also ends the check.
            if (!CheckMissingPicture(*book) || !m_frame->SaveBook())
                return std::nullopt;
        } else if (answer == IDNO) {
            // No goes on with the unsaved changes in the book; the pictures must still be there.
            if (!CheckMissingPicture(*book))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    } else if (!CheckMissingPicture(*book)) {
        return std::nullopt;
    }

    const std::vector<int> cautions = CollectOutputCautions(*book);
    // Enlarged and reduced boxes share one question, which names both limits, however many boxes
    // are concerned.
    if (Holds(cautions, CQVX_LayerObject_Box::CAUTION_ENLARGED) || Holds(cautions, CQVX_LayerObject_Box::CAUTION_REDUCED)) {
        const QString text =
            FormatText(Text(kMsgResolution), {m_settings.GetCautionUpperLimit(), m_settings.GetCautionLowerLimit()});
        if (AskText(text, MB_YESNO | kDefaultSecond) != IDYES)
            return std::nullopt;
    }
    // Asked separately, so a book with both sorts of caution needs two Yes answers.
    if (Holds(cautions, CQVX_LayerObject_Box::CAUTION_UNCOVERED)
        && Ask(kMsgUncovered, MB_YESNO | kDefaultSecond) != IDYES)
        return std::nullopt;
    // A pdfOutput of 0 selects the JPEG pages, any other value the order PDF.
    return TOutputChoice{book, book->bookType.pdfOutput == 0};
}

bool CDialogOutPutPDFGuide::PrepareJpegFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    // On Yes the folder is used as it is; nothing in it is removed here.
    if (QFileInfo::exists(path))
        return Ask(kMsgOutputFolderExists, MB_YESNO) == IDYES;
    // mkdir makes just the last level: for a path a/b with no a it fails, and the user gets the
    // message below.
    if (QDir().mkdir(path))
        return true;
    Ask(kMsgOutputFolderNotMade, MB_OK);
    return false;
}

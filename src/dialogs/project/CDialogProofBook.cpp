/*
 * Shows how the active book stands against its book queue and turns the choice made for each page
 * kind into a list of proof areas. OnInitDialog groups the pages into kinds; m_pageKinds,
 * m_firstPages, the grid rows and the book's proofOptions then share one row index, so it has to
 * run before the methods that read them. ShowState works out m_inStep, OnProofAreaChanged works
 * out m_selectionChanged, and OnAccept uses both to decide whether to ask first. Choices are
 * stored in the book at OK, but OnNewLink changes the book at once.
 */
#include "dialogs/project/CDialogProofBook.h"

#include "dialogs/CColorStatic.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/IProofBookFrame.h"
#include "dialogs/project/CQVXPropertyGridCtrl.h"

#include "definitions/DefinitionServices.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "model/CPageWhiteBase.h"
#include "platform/TextFormat.h"
#include "project/CProject.h"
#include "project/IBookQueueState.h"
#include "ui/UiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr COLORREF kBlack = 0x000000;
// COLORREF keeps red in the lowest byte, so this value is red and not blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr int kClientNameLimit = 100;

QString Text(int number) { return GetFoundationMessageText(number); }

// Without a service a plain notice counts as read and a question as refused, so OnNewLink then
// changes nothing.
int Ask(IUiServices* services, int number, UINT type)
{
    return services ? services->ShowMessage(number, type) : (type == MB_OK ? IDOK : IDNO);
}

const CPageWhiteBase* WhiteBase(const CProject& book, int page) { return book.bookSpec.GetPageWhiteBase(page); }

// Pages without a white base give an empty name and therefore fall together into one kind.
QString KindOf(const CProject& book, int page)
{
    const CPageWhiteBase* whiteBase = WhiteBase(book, page);
    return whiteBase ? whiteBase->displayName : QString();
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void SetState(CColorStatic* label, const QString& text, COLORREF colour)
{
    label->setText(text);
    label->m_crTextColor = colour;
    label->update();
}

// Grows the flags as far as needed: with 2 flags stored, page 4 makes the size 5, pages 2 and 3
// get 0 and page 4 gets 1. The page must not be negative.
void FlagPage(CProject& book, int page)
{
    if (page >= int(book.proofUpdateFlags.size()))
        book.proofUpdateFlags.resize(size_t(page) + 1, 0);
    book.proofUpdateFlags[size_t(page)] = 1;
}

} // namespace

// 20:00:00 UTC in a zone nine hours ahead is shown as 05:00:00 of the next day.
QString FormatProofSyncTime(const QString& utcText, const QTimeZone& zone)
{
    const QDateTime time = ParseIsoDateTime(utcText);
    if (!time.isValid() || !zone.isValid())
        return QString();
    return time.toTimeZone(zone).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

CDialogProofBook::CDialogProofBook(IProofBookFrame& frame, IUiServices* ui, QWidget* parent)
    : CQVXDialog(parent), m_frame(frame), m_ui(ui)
{
    setFont(GetDialogFont());
    m_grid = new CQVXPropertyGridCtrl(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    const auto makeLabel = [this](const char* name) {
        auto* label = new CColorStatic(this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    m_nameLabel = makeLabel("nameLabel");
    m_stateLabel = makeLabel("stateLabel");
    m_state = makeLabel("state");
    m_time = makeLabel("time");
    m_approval = makeLabel("approval");
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("clientName"));
    m_autoSyncBox = new QCheckBox(this);
    m_autoSyncBox->setObjectName(QStringLiteral("autoSync"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_renew = new QPushButton(this);
    m_renew->setObjectName(QStringLiteral("renew"));
    // Push buttons in a dialog are auto-default unless told otherwise; with this off, Enter goes
    // to OK even while this button has the focus.
    m_renew->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnAccept(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_renew, &QPushButton::clicked, this, [this] { OnNewLink(); });
}

CDialogProofBook::~CDialogProofBook()
{
    if (m_hiddenUse)
        m_grid->RemoveAll();
}

bool CDialogProofBook::OnInitDialog()
{
    CProject* book = m_frame.GetActiveProject();
    if (!book)
        return false;
    m_pageKinds.clear();
    m_firstPages.clear();
    m_grid->RemoveAll();
    // Kinds are listed in the order of their first page, ignoring case: pages Cover, Inner, inner,
    // Cover give two rows with first pages 0 and 1.
    for (int page = 0; page < book->GetPageCount(); ++page) {
        const QString kind = KindOf(*book, page);
        const bool listed = std::any_of(m_pageKinds.begin(), m_pageKinds.end(),
                                        [&kind](const QString& known) { return SameText(known, kind); });
        if (!listed) {
            m_pageKinds.append(kind);
            m_firstPages.push_back(page);
        }
    }
    // A book with more kinds than stored choices gets 0 for the new ones;
    // choices are never dropped.
    if (book->proofOptions.size() < size_t(m_pageKinds.size()))
        book->proofOptions.resize(size_t(m_pageKinds.size()), 0);

    for (int row = 0; row < m_pageKinds.size(); ++row) {
        QStringList options;
        if (const CPageWhiteBase* whiteBase = WhiteBase(*book, m_firstPages[size_t(row)])) {
            for (const TQVXProofArea& area : whiteBase->proofAreas)
                options << ResolveDefinitionText(area.text);
        }
        m_grid->AddProperty(ResolveDefinitionText(m_pageKinds[row]), options, book->proofOptions[size_t(row)]);
        // A row with fewer than two areas offers no choice and is hidden, not left out, so that
        // the row numbers keep matching the kinds and the stored choices.
        m_grid->ShowProperty(row, options.size() >= 2);
    }

    setFixedSize(350, 295);
    setWindowTitle(Text(kMsgProofTitle));
    const int width = 350;
    const int height = 295;
    m_grid->setGeometry(25, 142, width - 50, 80);
    m_grid->SetColumnTitles(Text(kMsgProofProof), QString());
    m_nameLabel->setGeometry(25, 20, 90, 16);
    m_stateLabel->setGeometry(25, 50, 90, 16);
    m_nameLabel->setText(Text(kMsgProofBookQueue));
    m_stateLabel->setText(Text(kMsgProofState));
    // Read after the label got its geometry, so the values start at 25 + 90 = 115.
    const int left = 25 + m_stateLabel->width();
    m_name->setGeometry(left, 20, 200, 20);
    m_state->setGeometry(left, 50, 200, 16);
    m_time->setGeometry(left, 80, 200, 16);
    m_approval->setGeometry(left, 110, 200, 16);
    const QSize button(80, 24);
    const int buttonTop = height - 10 - button.height();
    // Renew sits in the middle at 135, with OK at 135 - 10 - 80 = 45 and Cancel at 175 + 40 + 10 =
    // 225.
    const int centre = (width - button.width()) / 2;
    m_renew->setGeometry(QRect(QPoint(centre, buttonTop), button));
    m_ok->setGeometry(QRect(QPoint(centre - 10 - button.width(), buttonTop), button));
    m_cancel->setGeometry(QRect(QPoint(width / 2 + button.width() / 2 + 10, buttonTop), button));
    m_renew->setText(Text(kMsgProofRenewLink));
    m_ok->setText(Text(kMsgProofOk));
    m_cancel->setText(Text(kMsgProofCancel));

    // The box is not shown, but OnAccept still reads m_autoSync from it.
    m_autoSyncBox->hide();
    m_renew->setEnabled(!book->bookQueueId.isEmpty());
    m_name->setMaxLength(kClientNameLimit);
    // Comes last because it may disable the renew button and lock the name, overriding the
    // settings above.
    ShowState();
    return true;
}

int CDialogProofBook::DoModal()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return exec();
}

void CDialogProofBook::ShowNotLinked()
{
    SetState(m_state, Text(kMsgProofNotLinked), kBlack);
    m_time->hide();
    m_approval->hide();
}

// Needs an active book, which OnInitDialog has checked. The cases exclude each other in this
// order: no link, a queue the client reports through its flag, and a link that can be compared.
void CDialogProofBook::ShowState()
{
    CProject& book = *m_frame.GetActiveProject();
    if (book.bookQueueId.isEmpty()) {
        ShowNotLinked();
        return;
    }
    if (m_client && m_client->Get9301Flag()) {
        SetState(m_state, Text(kMsgProofOutOfStep), kRed);
        SetState(m_time, Text(kMsgProofRenewToGoOn), kBlack);
        m_approval->hide();
        m_renew->setEnabled(false);
        // Makes OnAccept ask before it gives up the old link. m_inStep stays unset on this path,
        // so the state is not compared any further.
        m_queueMissing = 1;
        return;
    }
    // Stands in when there is no client, so the lines below need no null check.
    static const TQVXBookQueueInfo kNothingRead;
    const TQVXBookQueueInfo& queue = m_client ? m_client->GetBookQueue() : kNothingRead;
    const int pages = book.GetPageCount();
    if (queue.approvedPageCount == pages)
        SetState(m_approval, Text(kMsgProofAllApproved), kGreen);
    else
        SetState(m_approval, FormatText(Text(kMsgProofApprovedCount), {queue.approvedPageCount, pages}), kBlack);

    // One flagged page is enough to be out of step. Otherwise each page must still hold its own
    // number: stored numbers 0, 2, 1 fail at page 1, and three numbers for four pages fail at page
    // 3.
    bool outOfStep = std::find(book.proofUpdateFlags.begin(), book.proofUpdateFlags.end(), 1)
                     != book.proofUpdateFlags.end();
    // A page without a position of the last synchronisation was not there then.
    for (int page = 0; page < pages && !outOfStep; ++page)
        outOfStep = page >= int(book.proofNumbers.size()) || book.proofNumbers[size_t(page)] != page;
    if (outOfStep) {
        SetState(m_state, Text(kMsgProofOutOfStep), kRed);
    } else {
        SetState(m_state, Text(kMsgProofInStep), kBlack);
        m_inStep = 1;
    }
    SetState(m_time, FormatProofSyncTime(queue.lastSyncAt, m_zone), kBlack);
    if (!queue.clientName.isEmpty()) {
        m_name->setText(queue.clientName);
        // The name belongs to the existing queue, so it stays locked until OnNewLink releases it.
        m_name->setEnabled(false);
    }
}

// A row without a stored choice counts as 0, the same value OnInitDialog fills in.
int CDialogProofBook::StoredChoice(const CProject& book, int row) const
{
    return row < int(book.proofOptions.size()) ? book.proofOptions[size_t(row)] : 0;
}

int CDialogProofBook::MatchingArea(const CProject& book, int row) const
{
    const CPageWhiteBase* whiteBase = WhiteBase(book, m_firstPages[size_t(row)]);
    if (!whiteBase)
        return -1;
    const QString value = m_grid->GetValue(row);
    int match = -1;
    for (size_t k = 0; k < whiteBase->proofAreas.size(); ++k) {
        // The grid holds resolved texts, so the area's text is resolved before comparing. The loop
        // runs on after a hit: areas A, B, A with the value A give 2.
        if (SameText(ResolveDefinitionText(whiteBase->proofAreas[k].text), value))
            match = int(k);
    }
    return match;
}

// Adds one record per call, even when no area matches; its rect then keeps its initial value, so
// the records stay in row order. With storeChoice, proofOptions must already reach this row, which
// OnInitDialog ensures.
void CDialogProofBook::AppendRowArea(CProject& book, int row, bool storeChoice)
{
    TQVXSelectProofArea record;
    record.pageName = m_pageKinds[row];
    const CPageWhiteBase* whiteBase = WhiteBase(book, m_firstPages[size_t(row)]);
    if (whiteBase && !whiteBase->proofAreas.empty()) {
        const int match = MatchingArea(book, row);
        if (match >= 0) {
            record.rect = whiteBase->proofAreas[size_t(match)].rect;
            if (storeChoice)
                book.proofOptions[size_t(row)] = match;
        }
    } else if (storeChoice) {
        // A kind without areas falls back to 0, whereas a kind with areas but no match keeps its
        // stored choice.
        book.proofOptions[size_t(row)] = 0;
    }
    m_proofAreas.push_back(record);
}

void CDialogProofBook::OnProofAreaChanged()
{
    CProject* book = m_frame.GetActiveProject();
    if (!book)
        return;
    // Worked out afresh on every change, so going back to the stored area clears the mark again:
    // with 0 stored, picking area 2 sets it and picking area 0 resets it.
    m_selectionChanged = 0;
    for (int row = 0; row < m_grid->GetPropertyCount(); ++row) {
        const QString value = m_grid->GetValue(row);
        // Only the pages of the row's own kind: an area of the same name on
        // a page of another kind says nothing about this row's choice.
        for (int page = 0; page < book->GetPageCount(); ++page) {
            const CPageWhiteBase* whiteBase = WhiteBase(*book, page);
            if (!whiteBase || !SameText(whiteBase->displayName, m_pageKinds[row]))
                continue;
            for (size_t k = 0; k < whiteBase->proofAreas.size(); ++k) {
                if (SameText(ResolveDefinitionText(whiteBase->proofAreas[k].text), value)
                    && int(k) != StoredChoice(*book, row))
                    m_selectionChanged = 1;
            }
        }
    }
    // A book that was already out of step or not linked keeps its state text, whatever is picked.
    if (m_inStep)
        SetState(m_state, Text(m_selectionChanged ? kMsgProofOutOfStep : kMsgProofInStep),
                 m_selectionChanged ? kRed : kBlack);
}

// Marks pages for a fresh link; pages without proof areas keep the flag they have.
void CDialogProofBook::FlagPagesWithProofAreas(CProject& book)
{
    for (int page = 0; page < book.GetPageCount(); ++page) {
        const CPageWhiteBase* whiteBase = WhiteBase(book, page);
        if (whiteBase && !whiteBase->proofAreas.empty())
            FlagPage(book, page);
    }
}

void CDialogProofBook::OnAccept()
{
    CProject* book = m_frame.GetActiveProject();
    if (!book)
        return;
    m_clientName = m_name->text();
    if (m_clientName.isEmpty()) {
        Ask(m_ui, kMsgProofNameMissing, MB_OK);
        return;
    }
    // Asks only when the book is in step and no choice differs, since going on would then send
    // nothing new.
    if (m_inStep && !m_selectionChanged && Ask(m_ui, kMsgProofNothingChanged, MB_YESNO) != IDYES)
        return;
    if (m_queueMissing) {
        if (Ask(m_ui, kMsgProofAskQueueMissing, MB_YESNO) != IDYES)
            return;
        // The missing queue's link is dropped only after the user agrees, and the book is then
        // treated as newly linked, much as in OnNewLink.
        book->bookQueueId.clear();
        FlagPagesWithProofAreas(*book);
        m_newLink = 1;
        m_frame.SetAutoSyncFlag(0);
    }
    // Flags the pages whose row now names another area than the stored one. This must run before
    // the rows are stored below: with 0 stored and area 1 chosen, page flags come from 1 != 0, but
    // after storing, 1 == 1 would flag no page.
    for (int page = 0; page < book->GetPageCount(); ++page) {
        const CPageWhiteBase* whiteBase = WhiteBase(*book, page);
        if (!whiteBase)
            continue;
        for (int row = 0; row < m_grid->GetPropertyCount(); ++row) {
            if (!SameText(m_pageKinds[row], whiteBase->displayName))
                continue;
            const QString value = m_grid->GetValue(row);
            for (size_t k = 0; k < whiteBase->proofAreas.size(); ++k) {
                if (SameText(ResolveDefinitionText(whiteBase->proofAreas[k].text), value)
                    && int(k) != StoredChoice(*book, row))
                    FlagPage(*book, page);
            }
        }
    }
    for (int row = 0; row < m_grid->GetPropertyCount(); ++row)
        AppendRowArea(*book, row, true);
    m_autoSync = m_autoSyncBox->isChecked() ? 1 : 0;
    done(IDOK);
}

void CDialogProofBook::OnNewLink()
{
    CProject* book = m_frame.GetActiveProject();
    if (!book || Ask(m_ui, kMsgProofAskRenew, MB_YESNO) != IDYES)
        return;
    book->bookQueueId.clear();
    m_name->clear();
    m_name->setEnabled(true);
    FlagPagesWithProofAreas(*book);
    ShowNotLinked();
    m_renew->setEnabled(false);
    // No longer in step, so OnAccept does not ask about unchanged choices and OnProofAreaChanged
    // leaves the "not linked" text alone.
    m_inStep = 0;
    m_newLink = 1;
    m_frame.SetAutoSyncFlag(0);
}

// Makes the same records as OnAccept, but sets no flags and does not close the dialog. The grid
// rows must have been filled by OnInitDialog, which presets them with the stored choices.
void CDialogProofBook::BuildSelectedProofAreas()
{
    CProject* book = m_frame.GetActiveProject();
    if (!book)
        return;
    for (int row = 0; row < m_grid->GetPropertyCount(); ++row)
        AppendRowArea(*book, row, false);
}

bool CDialogProofBook::event(QEvent* event)
{
    // Application messages arrive as Qt events; one that is handled here goes no further, the
    // others take the normal dialog path.
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogProofBook::OnAppMessage(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message == WM_QVX_PROOFAREACHANGED)
        OnProofAreaChanged();
    return 0;
}

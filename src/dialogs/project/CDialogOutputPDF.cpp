/*
 * Shows an order form built from a loaded form description, checks what the user enters and stores
 * it as text variables of the output project. CDialogOutputPDFSld is the form itself: it creates
 * the controls, swaps in another form when a chosen option asks for one, and reports OK or Cancel
 * through a callback. CDialogOutputPDF is the window around it, which scrolls the form and waits
 * for that answer. WaitForValues opens the form on its first call and can be called again on the
 * same form. FileProposal and TakeFile handle the file choice, the latter turning the chosen name
 * into an output job.
 */
#include "dialogs/project/CDialogOutputPDF.h"

#include "definitions/CQVXXmlUIControlBase.h"
#include "definitions/CQVXXmlUIControlInput.h"
#include "definitions/CQVXXmlUIControlNumber.h"
#include "definitions/CQVXXmlUIControlSelect.h"
#include "definitions/CQVXXmlUI.h"
#include "definitions/DefinitionServices.h"
#include "definitions/TQVXXmlUIForm.h"
#include "definitions/widgets/CQVXXmlComboBox.h"
#include "definitions/widgets/OptionFormControls.h"
#include "dialogs/project/IOutputDialogFrame.h"
#include "dialogs/project/OutputPdfFormRules.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "platform/TextFormat.h"
#include "platform/UserRoot.h"
#include "project/CProject.h"
#include "project/PdfOutputThread.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

// Another name for the option controls' own selection message, so their notices arrive in
// OnAppMessage under it.
const UINT WM_QVX_FORMSELECTCHANGED = WM_QVX_OPTIONSELCHANGED;

namespace {

// The Win32 box type with OK and Cancel; callers go on for IDOK alone.
constexpr UINT kOkCancel = 0x1;

QString Text(int number) { return GetFoundationMessageText(number); }

QString Resolve(const QString& text) { return ResolveDefinitionText(text); }

// Each of the three control kinds has its own name field, hence the casts. Other kinds give an
// empty label.
QString LabelOf(const CQVXXmlUIControlBase& description)
{
    if (const auto* input = dynamic_cast<const CQVXXmlUIControlInput*>(&description))
        return Resolve(input->name);
    if (const auto* select = dynamic_cast<const CQVXXmlUIControlSelect*>(&description))
        return Resolve(select->name);
    if (const auto* number = dynamic_cast<const CQVXXmlUIControlNumber*>(&description))
        return Resolve(number->name);
    return QString();
}

QStringList Resolved(const QStringList& entries)
{
    QStringList out;
    for (const QString& entry : entries)
        out.append(Resolve(entry));
    return out;
}

// Looks at the part after the last dot, in any case: "a.PDF" passes, while "order.v2" and
// "a.pdf.bak" do not.
bool IsPdfPath(const QString& path) { return QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0; }

} // namespace

CDialogOutputPDFSld::CDialogOutputPDFSld(TQVXXmlUIForm* form, IOutputDialogFrame* frame, IUiServices* messages,
                                         const IDefinitionServices* definitions, std::function<void(int)> answer,
                                         QWidget* parent)
    : CQVXDialog(parent), m_form(form), m_frame(frame), m_messages(messages), m_definitions(definitions),
      m_answer(std::move(answer))
{
    // A QDialog is a window of its own by default; this flag turns it into a plain widget that can
    // sit in the scroll area.
    setWindowFlags(Qt::Widget);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Buttons in a QDialog are auto-default, so Enter in an input field would press one of them.
    // keyPressEvent decides about Enter instead.
    for (QPushButton* button : {m_ok, m_cancel})
        button->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOutput(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_answer)
            m_answer(IDCANCEL);
    });
}

// The font data filled in by the lookup is dropped; the answer alone counts. An empty face or a
// missing definition service means not installed.
bool CDialogOutputPDFSld::IsInstalledFont(const QString& face) const
{
    LOGFONTW font{};
    return m_definitions && !face.isEmpty() && m_definitions->FindFont(face, &font);
}

// With no message service the answer is Cancel, so a question that cannot be shown stops the
// output instead of letting it pass.
int CDialogOutputPDFSld::Box(int number, UINT type)
{
    return m_messages ? m_messages->ShowMessage(number, type) : IDCANCEL;
}

int CDialogOutputPDFSld::BoxText(const QString& text, UINT type)
{
    return m_messages ? m_messages->ShowMessageText(text, type) : IDCANCEL;
}

// How a broken rule ends: level 3 asks (Cancel stops), level 2 tells and
// stops, level 1 takes the value silently.
bool CDialogOutputPDFSld::PassesAtLevel(int level, const QString& text)
{
    if (level == OPTION_OMIT_WARNING)
        return BoxText(text, kOkCancel) == IDOK;
    if (level == OPTION_OMIT_CRITICAL) {
        BoxText(text, MB_OK);
        return false;
    }
    return true;
}

CDialogOutputPDFSld::~CDialogOutputPDFSld()
{
    delete m_formFont;
}

QWidget* CDialogOutputPDFSld::GetFormWindow() const { return const_cast<CDialogOutputPDFSld*>(this); }

// Serves the entries that OnFormSelectChanged kept from the form before, by control id. For a
// select control the entry is the display text, not the value. When nothing is found, *value is
// left untouched.
bool CDialogOutputPDFSld::FindCarriedValue(const QString& id, QString* value) const
{
    const auto found = m_saved.constFind(id);
    if (found == m_saved.constEnd())
        return false;
    *value = *found;
    return true;
}

void CDialogOutputPDFSld::Open()
{
    m_ok->setText(Text(kMsgOrderOk));
    m_cancel->setText(Text(kMsgOrderCancel));
    const QString face = m_form ? Resolve(m_form->fontName) : QString();
    const int size = m_form ? Resolve(m_form->fontSize).toInt() : 0;
    delete m_formFont;
    // In effect the face must be installed and the size non-zero. Text that is no number resolves
    // to size 0, so a good face with an unreadable size also ends in the application font and the
    // warning.
    if ((!face.isEmpty() || size != 0) && IsInstalledFont(face) && size != 0) {
        m_formFont = new QFont(face, size);
    } else {
        m_formFont = new QFont(QApplication::font());
        m_fontFallback = true;
    }
    setFont(*m_formFont);
    BuildControls();
    // Asked after BuildControls, which can set the flag too. Both warnings are posted, not shown,
    // so Open finishes before a message box appears.
    if (m_fontFallback)
        PostAppMessage(this, WM_QVX_FORMFONTWARNING);
    if (HasBlankPage())
        PostAppMessage(this, WM_QVX_FORMBLANKPAGEWARNING);
}

// A page counts as blank when it has no objects, no board path and no fill colour other than
// white; an empty colour list counts as white. Pages without a history or a current layer state
// are passed over, and the first blank page ends the search.
bool CDialogOutputPDFSld::HasBlankPage() const
{
    CProject* book = m_frame ? m_frame->GetOutputProject() : nullptr;
    if (!book)
        return false;
    for (int page = 0; page < book->GetPageCount(); ++page) {
        CQVXLayerManagerList* history = book->GetPageHistory(page);
        if (!history)
            continue;
        const std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        const auto* state = dynamic_cast<const CQVXLayerManager*>(copy.get());
        if (!state)
            continue;
        const bool white = std::all_of(state->fillAreas.colors.begin(), state->fillAreas.colors.end(),
                                       [](COLORREF colour) { return colour == 0xFFFFFF; });
        if (state->GetObjectCountEx(false) == 0 && state->board.path.isEmpty() && white)
            return true;
    }
    return false;
}

void CDialogOutputPDFSld::BuildControls()
{
    const int cx = m_form ? m_form->width : 0;
    const int cy = m_form ? m_form->height : 0;
    const int captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // For a form of 400 by 300 the page is 420 wide and 375 plus the caption high. The buttons
    // below then start at x 90 and 230, y 320, leaving a gap of 40 between them.
    resize(cx + 20, cy + 75 + captionHeight);
    if (m_form) {
        std::vector<const CQVXXmlUIControlBase*> ordered;
        for (const auto& control : m_form->controls)
            if (control)
                ordered.push_back(control.get());
        // Qt's focus order follows the order of creation, so controls are created by tab index.
        // The stable sort keeps controls with equal indexes in the order of the form.
        std::stable_sort(ordered.begin(), ordered.end(), [](const CQVXXmlUIControlBase* a, const CQVXXmlUIControlBase* b) {
            return a->GetTabIndex() < b->GetTabIndex();
        });
        for (const CQVXXmlUIControlBase* description : ordered) {
            const QString face = Resolve(m_form->fontName);
            const int size = Resolve(m_form->fontSize).toInt();
            QWidget* window = CreateControl(*description, *this, *m_formFont, face, size, POINT{5, 10});
            if (!window)
                continue;
            if (!description->fontName.isEmpty() && Resolve(description->fontSize).toInt() == 0 &&
                !IsInstalledFont(face))
                m_fontFallback = true;
            window->show();
            // The two value vectors grow together, so one index gives a window and its
            // description; reading and checking rely on that. Labels and controls without an id
            // hold nothing to store and are kept just to be deleted.
            if (description->GetControlType() != OPTION_CONTROL_LABEL && !description->GetId().isEmpty()) {
                m_valueWindows.push_back(window);
                m_valueDescriptions.push_back(description);
            } else {
                m_otherWindows.push_back(window);
            }
        }
    }
    m_ok->setGeometry((cx + 20) / 2 - 120, cy + 20, 100, 25);
    m_cancel->setGeometry((cx + 20) / 2 + 20, cy + 20, 100, 25);
}

// The windows are deleted, the descriptions merely forgotten, because those belong to the form.
void CDialogOutputPDFSld::DestroyControls()
{
    for (QWidget* window : m_valueWindows)
        delete window;
    for (QWidget* window : m_otherWindows)
        delete window;
    m_valueWindows.clear();
    m_valueDescriptions.clear();
    m_otherWindows.clear();
}

void CDialogOutputPDFSld::OnFormSelectChanged(QWidget* select, int index)
{
    const auto found = std::find(m_valueWindows.begin(), m_valueWindows.end(), select);
    if (found == m_valueWindows.end())
        return;
    const auto* description =
        dynamic_cast<const CQVXXmlUIControlSelect*>(m_valueDescriptions[size_t(found - m_valueWindows.begin())]);
    if (!description || index < 0 || index >= int(description->options.size()))
        return;
    // An option may name another form to load. An empty name, or one that fails the check or is no
    // file, leaves the present form on show.
    const QString refresh = description->options[size_t(index)].refresh;
    if (refresh.isEmpty())
        return;
    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    QString path;
    CQVXXmlUI check;
    if (!check.VerifyInFolder(root, refresh, &path) || !QFileInfo(path).isFile())
        return;

    // Entries are read before the old windows go, and those of an earlier change are dropped
    // first. A select keeps its display text and is left out when that is empty.
    m_saved.clear();
    for (size_t i = 0; i < m_valueWindows.size(); ++i) {
        QString value, display;
        if (!ReadOptionControlValue(*m_valueDescriptions[i], m_valueWindows[i], &value, &display))
            continue;
        if (m_valueDescriptions[i]->GetControlType() == OPTION_CONTROL_SELECT) {
            if (display.isEmpty())
                continue;
            value = display;
        }
        m_saved.insert(m_valueDescriptions[i]->GetId(), value);
    }
    // A fresh form, so the controls on show keep their descriptions when it fails.
    auto fresh = std::make_unique<TQVXXmlUIForm>();
    // Painting stays off during the swap so that the half-built form is not seen. Each way out
    // from here has to turn it on again.
    setUpdatesEnabled(false);
    if (!fresh->Load(root, refresh)) {
        setUpdatesEnabled(true);
        return;
    }
    // The controls must go before m_ownForm is replaced: the assignment frees the form loaded
    // earlier, and the stored descriptions point into it.
    DestroyControls();
    m_ownForm = std::move(fresh);
    m_form = m_ownForm.get();
    BuildControls();
    setUpdatesEnabled(true);
    update();
}

// Goes through the controls in tab order and stops at the first one that is refused. On false the
// list may be partly filled, so callers must not use it.
bool CDialogOutputPDFSld::CheckValues(std::vector<TFormValue>* values)
{
    for (size_t i = 0; i < m_valueWindows.size(); ++i) {
        const CQVXXmlUIControlBase& description = *m_valueDescriptions[i];
        QString value, display;
        ReadOptionControlValue(description, m_valueWindows[i], &value, &display);
        const int type = description.GetControlType();
        // Number controls get no omit level, so an empty one raises neither a question nor an
        // error.
        const int level = type == OPTION_CONTROL_NUMBER ? OPTION_OMIT_NONE : description.GetOmitAction();
        const QString label = LabelOf(description);
        // The read result is not tested, so a control that could not be read counts as empty here.
        // An accepted empty value skips the length, character and prefix checks below.
        if (value.isEmpty() && (type == OPTION_CONTROL_INPUT || type == OPTION_CONTROL_SELECT)) {
            if (level == OPTION_OMIT_WARNING
                && BoxText(FormatText(Text(kMsgOrderEmptyWarning), {label}), kOkCancel) != IDOK)
                return false;
            if (level == OPTION_OMIT_CRITICAL) {
                BoxText(FormatText(Text(kMsgOrderEmptyCritical), {label}), MB_OK);
                return false;
            }
        } else if (const auto* input = dynamic_cast<const CQVXXmlUIControlInput*>(&description)) {
            const TFormValueCheck check = CheckFormValue(value, input->maxLength, Resolved(input->allowedChars),
                                                         Resolved(input->deniedChars), Resolve(input->prefixes));
            if (check.message != 0) {
                // The length message takes the limit as its second argument, the others the detail
                // that broke the rule.
                const QString text = check.message == kMsgOrderHoldsMoreThanCharacters
                                         ? FormatText(Text(check.message), {label, check.maxLength})
                                         : FormatText(Text(check.message), {label, check.detail});
                if (!PassesAtLevel(level, text))
                    return false;
            }
        }
        values->push_back({description.GetId(), value, display});
    }
    return true;
}

bool CDialogOutputPDFSld::OnOutput()
{
    CProject* book = m_frame ? m_frame->GetOutputProject() : nullptr;
    if (!book)
        return false;
    std::vector<TFormValue> values;
    // Values are checked as a whole before the first one is stored, so a refusal at the last
    // control leaves the text variables as they were.
    if (!CheckValues(&values))
        return false;
    for (const TFormValue& field : values)
        if (!field.id.isEmpty())
            m_frame->SetTextVariable(field.id, field.value, field.display);
    if (m_answer)
        m_answer(IDOK);
    return true;
}

TPdfFileProposal CDialogOutputPDFSld::FileProposal() const
{
    TPdfFileProposal proposal;
    CProject* book = m_frame ? m_frame->GetOutputProject() : nullptr;
    if (!book)
        return proposal;
    proposal.name = BuildDefaultPdfFileName(book->orderForm.name, book->orderForm.fileStreams, Resolve);
    // TakeFile stores the folder of each accepted file, so the next proposal starts there. The
    // desktop serves while none is stored.
    proposal.startFolder = m_frame->GetPdfOutputFolder();
    if (proposal.startFolder.isEmpty()) {
        proposal.startFolder = GetUserFolder(EUserFolder::Desktop);
        // A new user's desktop may not exist yet: the file window would
        // otherwise open elsewhere and offer the name relative to it.
        QDir().mkpath(proposal.startFolder);
    }
    return proposal;
}

// Fills the job at the very end; on false neither the job nor the stored output folder has
// changed. A choice of "order.v2" started from D:/out becomes D:/out/order.v2.pdf, since "v2" is
// not the PDF suffix.
bool CDialogOutputPDFSld::TakeFile(const QString& chosen, const QString& startFolder, TPdfOutputJob* job)
{
    CProject* book = m_frame ? m_frame->GetOutputProject() : nullptr;
    if (!book || chosen.isEmpty())
        return false;
    QString path = chosen;
    // A bare or relative name belongs in the folder the choice started from,
    // never in the program's working folder.
    if (QFileInfo(path).isRelative())
        path = QDir(startFolder).absoluteFilePath(path);
    // The order PDF is written read-only. A name chosen with its ".pdf" was
    // confirmed as that file, and the new order replaces it; a name the
    // extension was added to may name a read-only file the user never saw.
    if (!IsPdfPath(path)) {
        path += QStringLiteral(".pdf");
        const QFileInfo completed(path);
        if (completed.exists() && !(completed.permissions() & QFileDevice::WriteOwner)) {
            Box(kMsgReadOnly, MB_OK);
            return false;
        }
    }
    m_frame->SetPdfOutputFolder(QFileInfo(path).absolutePath());
    job->project = book;
    job->plain = 0;
    job->outputPath = path;
    return true;
}

// Posted messages arrive as Qt events and are taken out here before the dialog handles the rest.
bool CDialogOutputPDFSld::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

LRESULT CDialogOutputPDFSld::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QVX_FORMFONTWARNING) {
        ShowWarning(kMsgOrderFontWarning);
    } else if (message == WM_QVX_FORMBLANKPAGEWARNING) {
        ShowWarning(kMsgOrderBlankPageWarning);
    } else if (message == WM_QVX_FORMSELECTCHANGED) {
        for (QWidget* window : m_valueWindows) {
            auto* list = dynamic_cast<CQVXXmlComboBox*>(window);
            // Matching by token means a notice that fits no list on show is ignored.
            if (list && list->GetNoticeToken() == wParam) {
                OnFormSelectChanged(window, int(lParam));
                // Leaving the loop is required: OnFormSelectChanged may have deleted the windows
                // and refilled the vector being walked.
                break;
            }
        }
    }
    return 0;
}

void CDialogOutputPDFSld::ShowWarning(int message)
{
    // A message box runs its own event loop, so the second posted warning can arrive while the
    // first is open. It is queued then and shown after the first closes, instead of on top of it.
    if (m_showingWarning) {
        m_pendingWarnings.push_back(message);
        return;
    }
    m_showingWarning = true;
    Box(message, MB_OK);
    while (!m_pendingWarnings.empty()) {
        // Taken out before the box opens, since a warning that arrives meanwhile is added to the
        // same vector.
        const int next = m_pendingWarnings.front();
        m_pendingWarnings.erase(m_pendingWarnings.begin());
        Box(next, MB_OK);
    }
    m_showingWarning = false;
}

// Escape does nothing; Enter presses OK or Cancel only when it has the focus.
void CDialogOutputPDFSld::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // An accepted key goes no further. Otherwise it would reach the surrounding dialog, and
        // QDialog's own handling would close on Escape or press a default button on Enter.
        event->accept();
        if (key != Qt::Key_Escape) {
            if (focusWidget() == m_ok)
                m_ok->click();
            else if (focusWidget() == m_cancel)
                m_cancel->click();
        }
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

CDialogOutputPDF::CDialogOutputPDF(TQVXXmlUIForm* form, IOutputDialogFrame* frame, IUiServices* messages,
                                   const IDefinitionServices* definitions, QWidget* parent)
    : CQVXDialog(parent), m_form(form), m_wait(*this)
{
    m_scroll = new QScrollArea(this);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Cancel closes the dialog, while OK just informs m_wait. The window is not closed by OK here,
    // so the same form can be waited on again.
    m_page = new CDialogOutputPDFSld(form, frame, messages, definitions, [this](int answer) {
        if (answer == IDOK)
            m_wait.Choose();
        else
            done(answer);
    }, nullptr);
    // The scroll area takes ownership of the page, which is why it was created without a parent.
    m_scroll->setWidget(m_page);
}

CDialogOutputPDF::~CDialogOutputPDF() = default;

bool CDialogOutputPDF::WaitForValues(bool checkAgain)
{
    // Later calls skip Open, which would create the controls a second time.
    if (!m_opened) {
        m_opened = true;
        Open();
    }
    // From the form's own loop, as a press of OK would run.
    if (checkAgain)
        QMetaObject::invokeMethod(m_page, [page = m_page] { page->OnOutput(); }, Qt::QueuedConnection);
    return m_wait.Wait();
}

void CDialogOutputPDF::Open()
{
    setWindowTitle(Text(kMsgOrderTitle));
    const int cx = m_form ? m_form->width : 0;
    const int cy = m_form ? m_form->height : 0;
    const TPdfFormSizes sizes =
        ComputePdfFormSizes(cx, cy, style()->pixelMetric(QStyle::PM_TitleBarHeight), m_verticalLimit);
    resize(sizes.hostWidth, sizes.hostHeight);
    m_scroll->setGeometry(0, 0, sizes.hostWidth, sizes.hostHeight);
    m_scroll->setVerticalScrollBarPolicy(sizes.scroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_page->Open();
    // Has to follow the page's Open, whose BuildControls sets a size of its own.
    m_page->setFixedSize(sizes.pageWidth, sizes.fullHeight);
}

void CDialogOutputPDF::keyPressEvent(QKeyEvent* event)
{
    // Covers Escape when the key does not pass through the form, for instance with the focus on
    // the window itself; QDialog would close on it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQVXDialog::keyPressEvent(event);
}

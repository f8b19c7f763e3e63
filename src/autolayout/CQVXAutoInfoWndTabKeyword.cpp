/*
 * Edits the keywords of the shown photo and writes each change to its file before the list shows
 * it. Adding, renaming and deleting follow one path: copy the rows from the list, change the copy,
 * pass it to WriteKeywords, and on success change the list and tell the host. The list reports
 * edits and clicks through its callbacks and leaves its rows alone until then, so a failed write
 * leaves the display as it was.
 */
#include "autolayout/CQVXAutoInfoWndTabKeyword.h"

#include "autolayout/AutoInfoResources.h"
#include "autolayout/CQVXAutoKeywordList.h"
#include "autolayout/IInfoTabHost.h"
#include "autolayout/InfoPaneRules.h"
#include "foundation/CIslInterface.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/Geometry.h"
#include "ui/CQVXIconButton.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <vector>

namespace {

// The input tells its tab before its list opens.
class CKeywordInput : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onDropDown;

    // The callback refills the items, so it has to run before the base class opens the list;
    // afterwards the user would see the old items.
    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

} // namespace

CQVXAutoInfoWndTabKeyword::CQVXAutoInfoWndTabKeyword(QWidget* parent, IInfoTabHost* host, IUiServices* ui)
    : CQVXAutoInfoWndTabKeyword(parent, host, ui, kMsgOrgKeywordsTab, kMsgOrgNewKeyword, 866, [](QWidget* content) {
        return new CQVXAutoKeywordList(content);
    })
{
}

// The list comes from a plain function pointer because a virtual call made in this constructor
// would not reach a derived class.
CQVXAutoInfoWndTabKeyword::CQVXAutoInfoWndTabKeyword(QWidget* parent, IInfoTabHost* host, IUiServices* ui,
                                                     int listCaption, int inputCaption, int formId,
                                                     CQVXAutoKeywordList* (*makeList)(QWidget* parent))
    : CQVXInfoTabBase(parent, host, 1, 5), m_ui(ui)
{
    RegisterAutoInfoResources();
    SetDlgCtrlID(this, formId);
    QWidget* content = GetContent();
    m_listCaption = new QLabel(GetFoundationMessageText(listCaption), content);
    SetDlgCtrlID(m_listCaption, 1268);
    m_list = makeList(content);
    SetDlgCtrlID(m_list, 1147);
    m_inputCaption = new QLabel(GetFoundationMessageText(inputCaption), content);
    SetDlgCtrlID(m_inputCaption, 1269);
    for (QLabel* label : {m_listCaption, m_inputCaption})
        label->setTextFormat(Qt::PlainText);
    auto* input = new CKeywordInput(content);
    input->setEditable(true);
    // Keeps Enter from adding the typed text to the drop-down items; OnKeywordDropDown alone fills
    // them.
    input->setInsertPolicy(QComboBox::NoInsert);
    input->onDropDown = [this] { OnKeywordDropDown(); };
    m_input = input;
    SetDlgCtrlID(m_input, 1037);
    m_add = new CQVXIconButton(content);
    SetDlgCtrlID(m_add, 1038);
    m_add->m_nIconWidth = 17;
    m_add->m_nIconHeight = 20;
    m_add->m_hIconNormal = LoadUiIcon(661, 17, 20);
    m_add->m_hIconPressed = LoadUiIcon(664, 17, 20);
    m_add->m_hIconDisabled = LoadUiIcon(662, 17, 20);
    m_add->m_hIconHover = LoadUiIcon(663, 17, 20);
    m_add->m_crBackground = 0xFFFFFF;

    m_list->onEdited = [this](int row, const QString& text) { OnKeywordEdited(row, text); };
    m_list->onClicked = [this](const QPoint& point) { OnKeywordListClick(point); };
    connect(m_add, &QAbstractButton::clicked, this, [this] { OnAddKeyword(); });
    // Input stays off until the pane shows a photo whose keywords can be written.
    EnableInput(false);
}

void CQVXAutoInfoWndTabKeyword::ShowKeywords(const QStringList& keywords)
{
    m_list->SetKeywords(keywords);
    m_list->FitTextColumn();
}

void CQVXAutoInfoWndTabKeyword::EnableInput(bool enable)
{
    m_input->setEnabled(enable);
    m_add->setEnabled(enable);
}

bool CQVXAutoInfoWndTabKeyword::IsInputEnabled() const { return m_input->isEnabled() && m_add->isEnabled(); }

// Takes the complete new list, not the change. True also means that m_host is not null, which is
// why the callers use it unchecked afterwards.
bool CQVXAutoInfoWndTabKeyword::WriteKeywords(const QStringList& rows)
{
    const QString path = m_host ? m_host->GetCurrentPath() : QString();
    if (path.isEmpty())
        return false;
    if (!CIslInterface::WriteIptcKeywords(path, rows)) {
        Tell(kMsgWriteFailed);
        return false;
    }
    return true;
}

void CQVXAutoInfoWndTabKeyword::OnAddKeyword()
{
    const QString text = m_input->currentText();
    if (text.isEmpty())
        return;
    QStringList rows = m_list->GetKeywords();
    if (HasOtherKeyword(rows, text, -1)) {
        Tell(kMsgOrgDuplicateKeyword);
        return;
    }
    rows.append(text);
    if (!WriteKeywords(rows))
        return;
    m_list->AppendKeyword(text);
    // The new row may have brought up the list's scroll bar, which LayoutControls takes into
    // account.
    OnSize();
    // A copy taken before the host is told, so that GiveKeywordToOthers skips this photo even if
    // the host's current path changes during the call.
    const QString shown = m_host->GetCurrentPath();
    m_host->OnKeywordsWritten(shown, true);
    GiveKeywordToOthers(shown, text);
}

void CQVXAutoInfoWndTabKeyword::GiveKeywordToOthers(const QString& shown, const QString& text)
{
    // A failed file does not stop the loop: the remaining photos still get the keyword, and one
    // message follows at the end.
    bool failed = false;
    for (const QString& path : m_host->GetChosenPaths()) {
        if (path == shown || !CanWriteKeywords(path))
            continue;
        // Each photo keeps its own keywords; one that has the keyword already
        // is left as it is.
        QStringList rows;
        CIslInterface::ReadIptcKeywords(path, rows);
        if (HasOtherKeyword(rows, text, -1))
            continue;
        rows.append(text);
        if (!CIslInterface::WriteIptcKeywords(path, rows)) {
            failed = true;
            continue;
        }
        m_host->OnKeywordsWritten(path, true);
    }
    if (failed)
        Tell(kMsgWriteFailed);
}

void CQVXAutoInfoWndTabKeyword::OnKeywordEdited(int row, const QString& text)
{
    if (text.isEmpty())
        return;
    // The edited row, which the choice may have left by the time the edit ends.
    QStringList rows = m_list->GetKeywords();
    if (row < 0 || row >= rows.size())
        return;
    // The edited row is left out of the comparison, so "sea" can become "Sea" in its own row,
    // while "Sky" is refused if another row holds "sky".
    if (HasOtherKeyword(rows, text, row)) {
        // The row never took the new text, so it shows its old one.
        Tell(kMsgOrgDuplicateKeyword);
        return;
    }
    rows[row] = text;
    if (!WriteKeywords(rows))
        return;
    m_list->SetKeyword(row, text);
    // An edit passes false, adding and deleting pass true; the number of rows stays the same here,
    // so no new layout is needed either.
    m_host->OnKeywordsWritten(m_host->GetCurrentPath(), false);
}

void CQVXAutoInfoWndTabKeyword::OnKeywordListClick(const QPoint& point)
{
    int row = -1;
    if (!m_list->IsOnDeleteIcon(point, &row))
        return;
    QStringList rows = m_list->GetKeywords();
    // Removed from the copy first; the list keeps its row until the file has been written.
    rows.removeAt(row);
    if (!WriteKeywords(rows))
        return;
    m_list->RemoveKeyword(row);
    OnSize();
    m_host->OnKeywordsWritten(m_host->GetCurrentPath(), true);
}

void CQVXAutoInfoWndTabKeyword::OnKeywordDropDown()
{
    if (!m_host || m_host->GetCurrentPath().isEmpty()) {
        m_input->clear();
        return;
    }
    const QStringList known = m_host->GetKnownKeywords();
    // Saved first because clear() wipes the typed text along with the items.
    const QString typed = m_input->currentText();
    m_input->clear();
    m_input->addItems(known);
    if (typed.isEmpty()) {
        // Filling an empty combo box makes its first item current, which would put a keyword the
        // user did not choose into the input.
        m_input->setCurrentIndex(-1);
        m_input->setEditText(QString());
        return;
    }
    // The whole text must match, case included: with "Sea" known, a typed "sea" is not found and
    // stays as typed.
    const int found = m_input->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_input->setCurrentIndex(found);
    else
        m_input->setEditText(typed);
}

int CQVXAutoInfoWndTabKeyword::LayoutControls(int width)
{
    std::vector<RECT> rects;
    // The rectangles come as list caption, list, input caption, add button, input; the button
    // stands before the input.
    const int height = LayoutKeywordTabControls(width, m_list->IsListBarShown(), &rects);
    m_listCaption->setGeometry(ToQRect(rects[0]));
    m_list->setGeometry(ToQRect(rects[1]));
    // Needs the list's new geometry, as the text column is fitted to the client width.
    m_list->FitTextColumn();
    m_inputCaption->setGeometry(ToQRect(rects[2]));
    m_add->setGeometry(ToQRect(rects[3]));
    m_input->setGeometry(ToQRect(rects[4]));
    return height;
}

void CQVXAutoInfoWndTabKeyword::Tell(int message)
{
    if (m_ui)
        m_ui->ShowMessageOver(this, message, MB_OK);
}

/*
 * Wraps a line edit or a plain-text edit, exactly one of them for the widget's whole life, and
 * screens what is typed into it. Key presses and input-method commits go through eventFilter,
 * which has each character judged by AcceptsCharacter before the editor sees it. Text of several
 * lines is held with LF but handed out and measured with CR LF. The line edit enforces the length
 * limit itself; for the plain-text edit it is restored after each change.
 */
#include "definitions/widgets/CQVXXmlEdit.h"

#include "definitions/CQVXXmlUIControlBase.h"
#include "definitions/DefinitionServices.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// An entry may resolve to several characters, and each of them counts: "abc" and "-" give "abc-".
QString JoinResolved(const QStringList& entries)
{
    QString joined;
    for (const QString& entry : entries)
        joined += ResolveDefinitionText(entry);
    return joined;
}

Qt::Alignment ToHorizontalAlignment(int alignment)
{
    if (alignment == OPTION_ALIGN_RIGHT)
        return Qt::AlignRight;
    if (alignment == OPTION_ALIGN_CENTER)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Keys that type nothing into the field although they carry a control
// character: Escape belongs to the dialog, Delete is an editing key.
bool TypesNoCharacter(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Delete;
}

} // namespace

CQVXXmlEdit::CQVXXmlEdit(QWidget* parent, bool multiLine) : QWidget(parent)
{
    QWidget* editor = nullptr;
    if (multiLine) {
        m_plainEdit = new QPlainTextEdit(this);
        m_plainEdit->setTabChangesFocus(true);
        // QPlainTextEdit has no length limit of its own, so each change is checked after it
        // happened.
        QObject::connect(m_plainEdit, &QPlainTextEdit::textChanged, this, [this] { KeepWithinLimit(); });
        editor = m_plainEdit;
    } else {
        m_lineEdit = new QLineEdit(this);
        editor = m_lineEdit;
    }
    editor->installEventFilter(this);
    setFocusProxy(editor);
    setFocusPolicy(Qt::StrongFocus);
}

CQVXXmlEdit::~CQVXXmlEdit()
{
    // The editor outlives this part of the field by a moment; its last
    // events (the focus leaving) no longer reach the filter.
    GetEditor()->removeEventFilter(this);
}

QString CQVXXmlEdit::GetWindowText() const
{
    if (m_lineEdit)
        return m_lineEdit->text();
    QString text = m_plainEdit->toPlainText();
    // A line break therefore counts as two characters: "a" and "b" on two lines have length 4.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void CQVXXmlEdit::SetWindowText(const QString& text)
{
    if (m_lineEdit) {
        m_lineEdit->setText(text);
        return;
    }
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_plainEdit->setPlainText(lines);
}

void CQVXXmlEdit::SetLimitText(int length)
{
    // A negative length counts as no limit; 32767 is QLineEdit's default maximum.
    m_limit = std::max(length, 0);
    if (m_lineEdit)
        m_lineEdit->setMaxLength(m_limit > 0 ? m_limit : 32767);
    else
        KeepWithinLimit();
}

void CQVXXmlEdit::KeepWithinLimit()
{
    // Text beyond the limit is taken back from just before the cursor, where
    // it was inserted.
    if (m_limit <= 0 || !m_plainEdit)
        return;
    const int excess = int(GetWindowText().size()) - m_limit;
    if (excess <= 0)
        return;
    QTextCursor cursor = m_plainEdit->textCursor();
    // The move stops at the start of the text if fewer characters stand before the cursor.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, excess);
    // Removing text emits textChanged, which enters this function again; each removal shortens the
    // text, so this ends. The length is measured afresh below.
    cursor.removeSelectedText();
    // What the cursor could not reach comes off the end. With limit 3 and the cursor after "a" in
    // "abcde", "a" goes first, then "e", leaving "bcd".
    if (int(GetWindowText().size()) > m_limit) {
        cursor.movePosition(QTextCursor::End);
        while (int(GetWindowText().size()) > m_limit && cursor.position() > 0)
            cursor.deletePreviousChar();
    }
}

void CQVXXmlEdit::SetTextAlignment(int alignment)
{
    const Qt::Alignment horizontal = ToHorizontalAlignment(alignment);
    if (m_lineEdit) {
        m_lineEdit->setAlignment(horizontal | Qt::AlignVCenter);
        return;
    }
    // Changing a copy of the current option keeps its other settings, such as wrapping.
    QTextOption option = m_plainEdit->document()->defaultTextOption();
    option.setAlignment(horizontal);
    m_plainEdit->document()->setDefaultTextOption(option);
}

// Null counts as an empty list, so two nulls let every character through.
void CQVXXmlEdit::SetCharacterLists(const QStringList* allowed, const QStringList* denied)
{
    m_allowed = allowed;
    m_denied = denied;
}

void CQVXXmlEdit::SetColors(COLORREF text, COLORREF background)
{
    if (m_fixed)
        return;
    // The palette is set on this wrapper, and the editor inherits it as a child.
    QPalette colors = palette();
    colors.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    if (!IsOptionColorTransparent(background))
        colors.setColor(QPalette::Base, QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    setPalette(colors);
}

void CQVXXmlEdit::SetFixed()
{
    m_fixed = true;
    if (m_lineEdit)
        m_lineEdit->setReadOnly(true);
    else
        m_plainEdit->setReadOnly(true);
    setEnabled(false);
}

QWidget* CQVXXmlEdit::GetEditor() const
{
    return m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : static_cast<QWidget*>(m_plainEdit);
}

bool CQVXXmlEdit::AcceptsCharacter(QChar c) const
{
    // This comes before the lists, so even a denied full stop passes.
    if (c == QChar(8) || c == QChar(9) || c == QLatin1Char('.'))
        return true;
    const qsizetype allowedCount = m_allowed ? m_allowed->size() : 0;
    const qsizetype deniedCount = m_denied ? m_denied->size() : 0;
    // Only one list decides, chosen by the number of entries, not of characters. With two allowed
    // entries and one denied, the denied one is ignored; with one of each, only the denied one
    // counts.
    if (allowedCount > deniedCount) {
        const QString allowed = JoinResolved(*m_allowed);
        // Allowed entries that all resolve to nothing permit everything instead of locking the
        // field.
        return allowed.isEmpty() || allowed.contains(c);
    }
    return deniedCount == 0 || !JoinResolved(*m_denied).contains(c);
}

bool CQVXXmlEdit::FilterKey(QKeyEvent* event)
{
    const int key = event->key();
    if (TypesNoCharacter(key))
        return false;
    // Enter is tested as CR, so an allowed list without CR also blocks line breaks.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A one-line field leaves Enter to the dialog; in several lines it
        // types a line break like any other character.
        return m_plainEdit && !AcceptsCharacter(QLatin1Char('\r'));
    }
    const QString text = event->text();
    // A key without text, such as an arrow, passes; one refused character swallows the whole key.
    for (const QChar c : text) {
        if (!AcceptsCharacter(c))
            return true;
    }
    return false;
}

bool CQVXXmlEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GetEditor()) {
        if (event->type() == QEvent::KeyPress)
            return FilterKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::InputMethod) {
            // Committed text counts as typed, one character at a time.
            auto* input = static_cast<QInputMethodEvent*>(event);
            QString kept;
            for (const QChar c : input->commitString()) {
                if (AcceptsCharacter(c))
                    kept += c;
            }
            // The event is edited in place and still goes on to the editor, so its preedit text
            // and replacement range survive.
            if (kept != input->commitString())
                input->setCommitString(kept, input->replacementStart(), input->replacementLength());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CQVXXmlEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the editor, so it is made to fill the field here.
    GetEditor()->setGeometry(rect());
}

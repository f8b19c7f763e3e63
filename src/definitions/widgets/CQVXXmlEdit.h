#pragma once
// The text field of an option-form input. It holds one editor, a line edit
// or, for a multi-line input, a plain-text edit, and filters what is typed
// into it: each typed character, and each character an input method
// commits, is checked against the input's allowed characters (when it has
// more allowed than denied entries) or its denied characters. The entries are
// text references resolved at every keystroke, so a text variable that
// changes takes effect at once. Backspace, tab and the full stop always pass;
// pasted text is not filtered (the host checks the value on confirmation).
//
// The lists belong to the input's description, which outlives the field.
// A fixed field is read-only and disabled and keeps the style's disabled
// look; otherwise the text colour and, unless transparent, the background
// colour of the description apply.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

class CQVXXmlEdit : public QWidget {
public:
    CQVXXmlEdit(QWidget* parent, bool multiLine);
    ~CQVXXmlEdit() override;

    // The text as the field holds it; a multi-line field separates its lines
    // with CR LF.
    QString GetWindowText() const;
    void SetWindowText(const QString& text);

    // At most `length` characters; 0 sets no limit.
    void SetLimitText(int length);
    void SetTextAlignment(int alignment); // OPTION_ALIGN_*
    void SetCharacterLists(const QStringList* allowed, const QStringList* denied);
    // Colours of a field that is not fixed; a background of 0x1000000 or more
    // keeps the style's field background.
    void SetColors(COLORREF text, COLORREF background);
    // Read-only, disabled and drawn in the style's disabled colours.
    void SetFixed();

    // The editor that takes the keys: the focus goes there.
    QWidget* GetEditor() const;

    // Whether a typed character goes into the field.
    virtual bool AcceptsCharacter(QChar c) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A key that reaches the editor; true when it is swallowed.
    virtual bool FilterKey(QKeyEvent* event);

    QLineEdit* m_lineEdit = nullptr;       // owned as a child; null for a multi-line field
    QPlainTextEdit* m_plainEdit = nullptr; // owned as a child; null for a one-line field

private:
    void KeepWithinLimit();

    const QStringList* m_allowed = nullptr; // not owned: the description's list
    const QStringList* m_denied = nullptr;  // not owned: the description's list
    int m_limit = 0;
    bool m_fixed = false;
};

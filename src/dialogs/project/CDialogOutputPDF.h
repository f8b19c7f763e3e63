#pragma once
// The PDF output dialog of a book ordered through an order form: a host
// window that scrolls the form page over the book's option form. The form
// page builds one control per description of the form, checks the entered
// values, stores them as text variables only once every check passed, asks
// for the PDF file and fills the job of the order PDF with it. A select can
// switch the page to another form file; the entered values carry over.
//
// The host stays on screen while the PDF is written and after a failed
// output; whoever runs the output ends it, with IDOK after a written PDF or
// a cancelled file choice. It ends itself with IDCANCEL when the form is
// cancelled.

#include "definitions/widgets/IQVXOptionFormHost.h"
#include "platform/AppMessage.h"
#include "ui/CModalChoiceWait.h"
#include "ui/CQVXDialog.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class CProject;
class CQVXXmlUIControlBase;
class IDefinitionServices;
class IOutputDialogFrame;
class IUiServices;
class QPushButton;
class QScrollArea;
struct TPdfOutputJob;
struct TQVXXmlUIForm;

// A select's choice reaches the form page with this message (wParam the
// list's notice token, lParam the index).
constexpr UINT WM_QVX_FORMFONTWARNING = WM_APP + 0x12;
constexpr UINT WM_QVX_FORMBLANKPAGEWARNING = WM_APP + 0x13;
extern const UINT WM_QVX_FORMSELECTCHANGED;

// Where the save window for the order PDF starts and the name it proposes.
struct TPdfFileProposal {
    QString startFolder;
    QString name;
};

// One confirmed field of the option form: its id, its value and, for a
// select, the chosen option's text (empty otherwise).
struct TFormValue {
    QString id;
    QString value;
    QString display;
};

class CDialogOutputPDFSld : public CQVXDialog, public CAppMessageHandler, public IQVXOptionFormHost {
public:
    static constexpr int IDD = 1000;

    // `form` is the book's option form; `answer` hears IDOK once the
    // values were confirmed and stored, IDCANCEL for the Cancel button.
    // `messages` answers the checks' questions (null: as Cancel),
    // `definitions` knows the installed fonts (null: none). None is owned.
    CDialogOutputPDFSld(TQVXXmlUIForm* form, IOutputDialogFrame* frame, IUiServices* messages,
                        const IDefinitionServices* definitions, std::function<void(int)> answer, QWidget* parent);
    ~CDialogOutputPDFSld() override;

    // Texts, font, controls, and the font and blank-page warnings posted.
    void Open();
    void BuildControls();
    // The OK button: checks the values and, once all passed, stores them
    // and answers IDOK; true then.
    bool OnOutput();
    // The save window's start (the remembered folder, else the desktop,
    // made when missing) and the name the order form proposes.
    TPdfFileProposal FileProposal() const;
    // The chosen file as the order PDF is written to it: a relative name in
    // the start folder, ".pdf" added when missing. False, after telling the
    // user, when the added extension names a read-only file; else the folder
    // is remembered and the job holds the book and the path.
    bool TakeFile(const QString& chosen, const QString& startFolder, TPdfOutputJob* job);
    // A select's new choice; a refresh file below the data root switches the form.
    void OnFormSelectChanged(QWidget* select, int index);

    QWidget* GetFormWindow() const override;
    bool FindCarriedValue(const QString& id, QString* value) const override;
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const std::vector<QWidget*>& ValueWindows() const { return m_valueWindows; }
    TQVXXmlUIForm* Form() const { return m_form; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DestroyControls();
    bool CheckValues(std::vector<TFormValue>* values);
    bool HasBlankPage() const;
    bool IsInstalledFont(const QString& face) const;
    int Box(int number, UINT type);
    int BoxText(const QString& text, UINT type);
    bool PassesAtLevel(int level, const QString& text);
    // Shows the warning once the one on show, if any, was answered: the two
    // opening warnings arrive together and must not stack up.
    void ShowWarning(int message);

    TQVXXmlUIForm* m_form;
    IOutputDialogFrame* m_frame;
    IUiServices* m_messages;
    const IDefinitionServices* m_definitions;
    std::function<void(int)> m_answer;
    std::unique_ptr<TQVXXmlUIForm> m_ownForm;
    QHash<QString, QString> m_saved;
    std::vector<QWidget*> m_valueWindows;
    std::vector<const CQVXXmlUIControlBase*> m_valueDescriptions;
    std::vector<QWidget*> m_otherWindows;
    QFont* m_formFont = nullptr;
    bool m_fontFallback = false;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_showingWarning = false;
    std::vector<int> m_pendingWarnings;
};

class CDialogOutputPDF : public CQVXDialog {
public:
    static constexpr int IDD = 355;

    CDialogOutputPDF(TQVXXmlUIForm* form, IOutputDialogFrame* frame, IUiServices* messages,
                     const IDefinitionServices* definitions, QWidget* parent = nullptr);
    ~CDialogOutputPDF() override;

    // The height limit (VERTICAL_LIMIT); 0 or less never limits.
    void SetVerticalLimit(int limit) { m_verticalLimit = limit; }

    // Shows the form modally on the first call and runs until the user has
    // confirmed its values (true; the form stays on screen) or cancelled it
    // (false; the form has ended). With `checkAgain` the values are checked
    // again as OK checks them, before the user does anything.
    bool WaitForValues(bool checkAgain);
    CDialogOutputPDFSld* FormPage() const { return m_page; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The close box ends the host with IDCANCEL.
    void reject() override { done(2); }

private:
    void Open();

    TQVXXmlUIForm* m_form;
    int m_verticalLimit = 0;
    QScrollArea* m_scroll = nullptr;
    CDialogOutputPDFSld* m_page = nullptr;
    CModalChoiceWait m_wait;
    bool m_opened = false;
};

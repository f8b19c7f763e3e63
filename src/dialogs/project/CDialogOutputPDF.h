#pragma once
// The PDF output dialog of a book ordered through an order form: a host
// window that scrolls the form page over the book's option form. The form
// page builds one control per description of the form, checks the entered
// values, stores them as text variables only once every check passed, asks
// for the PDF file and runs the output under the progress window. A select
// can switch the page to another form file; the entered values carry over.
//
// The host ends with IDOK after a written PDF or a cancelled file choice,
// with IDCANCEL when the form was cancelled.

#include "definitions/widgets/IQVXOptionFormHost.h"
#include "platform/AppMessage.h"
#include "ui/CQVXDialog.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class CProject;
class CQVXXmlUIControlBase;
class IOutputDialogFrame;
class QPushButton;
class QScrollArea;
struct TQVXXmlUIForm;

// A select's choice reaches the form page with this message (wParam the
// list's notice token, lParam the index).
constexpr UINT WM_QVX_FORMFONTWARNING = WM_APP + 0x12;
constexpr UINT WM_QVX_FORMBLANKPAGEWARNING = WM_APP + 0x13;
extern const UINT WM_QVX_FORMSELECTCHANGED;

// The windows the form page opens; the program fills them, tests script
// them. A step that is not set answers as its Cancel does.
struct TPdfFormSteps {
    // The save dialog from the start folder with the proposed name: false
    // when cancelled, else the chosen path.
    std::function<bool(const QString& startFolder, const QString& proposedName, QString* path)> askSaveFile;
    // The progress window of the order PDF: IDOK or IDCANCEL.
    std::function<int(CProject&, const QString& path)> runProgress;
    // Opens the written PDF.
    std::function<void(const QString& path)> openFile;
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

    // `form` is the book's option form (not owned); `endHost` ends the host.
    CDialogOutputPDFSld(TQVXXmlUIForm* form, IOutputDialogFrame* frame, std::function<void(int)> endHost,
                        QWidget* parent);
    ~CDialogOutputPDFSld() override;

    void SetSteps(TPdfFormSteps steps) { m_steps = std::move(steps); }
    // Texts, font, controls, and the font and blank-page warnings posted.
    void Open();
    void BuildControls();
    // The OK button: checks, stores, asks for the file and writes the PDF.
    void OnOutput();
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
    // Shows the warning once the one on show, if any, was answered: the two
    // opening warnings arrive together and must not stack up.
    void ShowWarning(int message);

    TQVXXmlUIForm* m_form;
    IOutputDialogFrame* m_frame;
    std::function<void(int)> m_endHost;
    TPdfFormSteps m_steps;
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

    CDialogOutputPDF(TQVXXmlUIForm* form, IOutputDialogFrame* frame, QWidget* parent = nullptr);
    ~CDialogOutputPDF() override;

    void SetSteps(TPdfFormSteps steps);
    // The height limit (VERTICAL_LIMIT); 0 or less never limits.
    void SetVerticalLimit(int limit) { m_verticalLimit = limit; }

    int DoModal();
    CDialogOutputPDFSld* FormPage() const { return m_page; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The close box ends the host with IDCANCEL.
    void reject() override { done(2); }

private:
    TQVXXmlUIForm* m_form;
    int m_verticalLimit = 0;
    QScrollArea* m_scroll = nullptr;
    CDialogOutputPDFSld* m_page = nullptr;
};

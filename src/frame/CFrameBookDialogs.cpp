#include "frame/CFrameBookDialogs.h"

#include "dialogs/project/CDialogProjectCreaterTab.h"
#include "foundation/FoundationServices.h"
#include "platform/AppMessage.h"
#include "project/CProject.h"
#include "project/ProjectOpenThread.h"
#include "project/TQVXProjectThreadParam.h"
#include "ui/UiServices.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <thread>

namespace {

constexpr int kOpeningText = 22100;
constexpr int kAskCancel = 22326;
constexpr UINT kYesNoWarning = MB_YESNO | 0x30;
constexpr UINT kErrorBox = MB_OK | 0x10;

// Stands in for the project progress window of a load: ends with Accepted
// when the worker reports success, Rejected when it failed or was
// cancelled; never before the worker's result.
class CLoadProgressWindow : public QDialog, public CAppMessageHandler {
public:
    CLoadProgressWindow(CProject& book, TQVXProjectThreadParam& job, QWidget* parent)
        : QDialog(parent), m_book(book), m_job(job)
    {
        setWindowTitle(GetFoundationMessageText(kOpeningText));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(GetFoundationMessageText(kOpeningText), this));
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 1000);
        layout->addWidget(m_bar);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, [this] { AskCancel(); });
    }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_QVX_PROJECTPROGRESS)
            return 0;
        switch (wParam) {
        case kProjectProgressPosition:
            m_bar->setValue(int(lParam));
            break;
        case kProjectProgressImportResult:
            importResult = int(lParam);
            break;
        case kProjectProgressDone:
        case kProjectProgressPagesLoaded:
            m_bar->setValue(1000);
            m_finished = true;
            accept();
            break;
        case kProjectProgressFailed:
            m_finished = true;
            // The only failure the window names itself; the caller says the rest.
            if (m_job.errorCode.load() == kProjectOpenNewerFormat)
                if (IUiServices* services = GetUiServices())
                    services->ShowMessage(kProjectOpenNewerFormat, kErrorBox);
            reject();
            break;
        case kProjectProgressCancelled:
            m_finished = true;
            reject();
            break;
        default:
            break;
        }
        return 0;
    }

    int importResult = 0;

protected:
    bool event(QEvent* event) override
    {
        if (HandleAppMessageEvent(event, this))
            return true;
        return QDialog::event(event);
    }
    void reject() override
    {
        if (m_finished)
            QDialog::reject();
        else
            AskCancel();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            return;
        QDialog::keyPressEvent(event);
    }

private:
    void AskCancel()
    {
        if (m_finished)
            return;
        m_job.SetPaused(true);
        IUiServices* services = GetUiServices();
        if (services && services->ShowMessage(kAskCancel, kYesNoWarning) == IDYES)
            m_book.projectWorkerRunning.store(0);
        m_job.SetPaused(false);
    }

    CProject& m_book;
    TQVXProjectThreadParam& m_job;
    QProgressBar* m_bar = nullptr;
    bool m_finished = false;
};

} // namespace

std::unique_ptr<CProject> CFrameBookDialogs::AskNewProject(const QString& dataRoot)
{
    CDialogProjectCreaterTab dialog(dataRoot, m_bookIndexPath, 0, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeProject();
}

TProjectLoadResult CFrameBookDialogs::RunProjectLoad(int mode, CProject& book, const QString& path)
{
    TProjectLoadResult result;
    // The page loads of an M-variant book come with their own worker.
    if (mode != kProjectModeOpen) {
        result.resultCode = -1;
        return result;
    }
    auto job = std::make_shared<TQVXProjectThreadParam>();
    job->project = &book;
    job->mode = mode;
    job->filePath = path;

    CLoadProgressWindow window(book, *job, m_parent);
    job->SetReceiver(&window);
    book.projectWorkerRunning.store(1);
    const int processors = int(std::max(1u, std::thread::hardware_concurrency()));
    std::thread worker([job, processors] { OpenProjectThreadProc(job, processors); });
    result.done = window.exec() == QDialog::Accepted;
    job->DetachReceiver();
    worker.join();
    book.projectWorkerRunning.store(0);
    result.resultCode = result.done ? window.importResult : job->errorCode.load();
    result.failedPages = job->failedPages;
    return result;
}

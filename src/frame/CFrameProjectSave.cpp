#include "frame/CFrameProjectSave.h"

#include "foundation/FoundationServices.h"
#include "platform/AppMessage.h"
#include "project/CProject.h"
#include "project/ProjectSaveThread.h"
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

constexpr int kSavingText = 22302;
constexpr int kAskCancel = 22326;
constexpr int kDiskFull = 40005;
constexpr int kSaveFailed = 40007;
constexpr int kFullDiskCode = 13;
constexpr int kPageSetStyle = 4;
constexpr UINT kYesNoWarning = MB_YESNO | 0x30;
constexpr UINT kErrorBox = MB_OK | 0x10;

// The progress window: ends with Accepted when the worker reports success,
// Rejected when it failed or was cancelled; never before the worker's result.
class CSaveProgressWindow : public QDialog, public CAppMessageHandler {
public:
    CSaveProgressWindow(CProject& book, TQVXProjectThreadParam& job, QWidget* parent)
        : QDialog(parent), m_book(book), m_job(job)
    {
        setWindowTitle(GetFoundationMessageText(kSavingText));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(GetFoundationMessageText(kSavingText), this));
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
        case kProjectProgressDone:
            m_bar->setValue(1000);
            m_finished = true;
            accept();
            break;
        case kProjectProgressFailed:
            m_finished = true;
            if (IUiServices* services = GetUiServices())
                services->ShowMessage(m_job.errorCode.load() == kFullDiskCode ? kDiskFull : kSaveFailed, kErrorBox);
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

protected:
    bool event(QEvent* event) override
    {
        if (HandleAppMessageEvent(event, this))
            return true;
        return QDialog::event(event);
    }
    // The window ends with the worker's result only.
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

bool CFrameProjectSave::RunProjectSave(int mode, CProject& book, const QString& path, int previousStyle)
{
    auto job = std::make_shared<TQVXProjectThreadParam>();
    job->project = &book;
    job->mode = mode;
    job->filePath = path;
    job->previousStyle = previousStyle;

    CSaveProgressWindow window(book, *job, m_parent);
    job->SetReceiver(&window);
    book.projectWorkerRunning.store(1);
    const bool pageSet = book.saveStyle == kPageSetStyle;
    std::thread worker([job, pageSet] {
        if (pageSet)
            SaveMultiProjectThreadProc(job);
        else
            SaveProjectThreadProc(job);
    });
    const bool saved = window.exec() == QDialog::Accepted;
    job->DetachReceiver();
    worker.join();
    book.projectWorkerRunning.store(0);
    return saved;
}

// CPagePane: the selected pages written out as JPEG images, page-data files
// or a box, and replaced from a JPEG image or a page-data file.

#include "foundation/ProgramMessages.h"
#include "panes/CPagePane.h"

#include "panes/IPagePaneDialogs.h"
#include "panes/IPagePaneFrame.h"
#include "panes/PageOutput.h"

#include "foundation/AppFolders.h"
#include "project/CProject.h"
#include "project/IRestoreProgress.h"
#include "project/PageFileNames.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

#include <algorithm>

namespace {

constexpr UINT kInformation = 0x40;

// The wait window of one command, shown without taking the focus; each of
// the command's steps moves its bar by an equal share of 1000.
class CCommandProgress : public IRestoreProgress {
public:
    CCommandProgress(QWidget* parent, int caption, size_t steps)
        : m_window(parent), m_step(1000 / int(std::max<size_t>(steps, 1)))
    {
        m_window.Create();
        m_window.SetCaptionById(caption);
        m_window.SetTextById(kMsgProgressWait);
        m_window.m_progress->setRange(0, 1000);
        m_window.m_progress->setValue(0);
        m_window.show();
        m_window.Pump();
    }
    void Step() { SetRestoreProgress(m_window.m_progress->value() + m_step); }
    void Finish() { SetRestoreProgress(1000); }
    // The window stays above every other one: it steps aside while a
    // message of the command waits for the user.
    int ShowMessage(IPagePaneSettings& settings, int message, const QString& argument, UINT type)
    {
        m_window.hide();
        const int answer = settings.ShowMessage(message, argument, type);
        m_window.show();
        m_window.Pump();
        return answer;
    }
    void SetRestoreProgress(int position) override
    {
        m_window.m_progress->setValue(std::min(position, 1000));
        m_window.Pump();
    }

private:
    CQVXProgressDlg m_window;
    int m_step;
};

// Gives write access to a page's flag and first lengthens the list with zeros if it is too short:
// with 2 flags, page 4 makes it 5 long, entries 2 to 4 being 0. The page must not be negative. The
// reference holds only until the list grows again, so it is to be used at once.
int& FlagOf(std::vector<int>& flags, int page)
{
    if (flags.size() <= size_t(page))
        flags.resize(size_t(page) + 1, 0);
    return flags[size_t(page)];
}

} // namespace

// Stops at the first page that lacks an image, so the user sees one message however many pages are
// affected. True means the message was shown and the caller must give up before asking for a file.
// The project, m_frame and m_settings are used unchecked here; callers test them first.
bool CPagePane::ReportMissingPicture(const std::vector<int>& pages, int message)
{
    CProject* project = m_frame->GetCurrentProject();
    for (int page : pages) {
        const QString missing = project->FindMissingImageOnPage(page);
        if (!missing.isEmpty()) {
            m_settings->ShowMessage(message, missing, MB_OK);
            return true;
        }
    }
    return false;
}

void CPagePane::ExportPagesAsJpeg(bool highQuality)
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (!project || !m_settings || !m_dialogs || pages.empty())
        return;
    if (ReportMissingPicture(pages, kMsgPictureMissingJpeg))
        return;
    const QStringList names = PageFileNames(project->bookSpec, pages);
    if (pages.size() == 1) {
        QString chosen;
        if (!m_dialogs->AskJpegFile(true, kMsgPagePaneJpeg, names.front() + QStringLiteral(".jpg"),
                                    m_dialogs->GetStartFolder(false), &chosen))
            return;
        const QFileInfo info(chosen);
        const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
        const QString path = QDir(info.absolutePath()).filePath(info.completeBaseName() + u'.' + suffix);
        bool written = false;
        {
            CCommandProgress progress(this, kMsgProgressJpegProgress, 1);
            written = project->ExportPageAsJpeg(pages.front(), path, highQuality);
            progress.Finish();
        }
        m_settings->ShowMessage(written ? kMsgProgressJpegWritten : kMsgProgressJpegFailed, QString(),
                                written ? kInformation : MB_OK);
        m_dialogs->SetLastOutputFolder(info.absolutePath());
        return;
    }
    TPagePaneFileRequest request;
    request.mode = 9;
    request.pickFolder = true;
    request.captionMessage = kMsgPagePaneJpeg;
    request.defaultExtension = QStringLiteral("jpg");
    request.patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")};
    request.startFolder = m_dialogs->GetStartFolder(false);
    request.names = names;
    TPagePaneFileChoice choice;
    if (!m_dialogs->AskThumbFile(request, &choice))
        return;
    const QString target = choice.path;
    // No photo of the user is replaced unasked: one question for all.
    if (!PageOutput::ExistingFiles(target, names, QStringLiteral("jpg")).isEmpty()
        && m_settings->ShowMessage(kMsgFileExistsReplace, QString(), MB_YESNO) != IDYES)
        return;
    bool written = false;
    {
        CCommandProgress progress(this, kMsgProgressJpegProgress, pages.size());
        written = PageOutput::ExportJpegs(*project, pages, target, highQuality, GetAppFolderPath(APPFOLDER_CACHE),
                                          [&] { progress.Step(); });
    }
    m_settings->ShowMessage(written ? kMsgProgressJpegWritten : kMsgProgressJpegFailed, QString(),
                            written ? kInformation : MB_OK);
    m_dialogs->SetLastOutputFolder(target);
}

void CPagePane::OnOutputPageData()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (!project || !m_settings || !m_dialogs || pages.empty())
        return;
    if (ReportMissingPicture(pages, kMsgPictureMissing))
        return;
    const QStringList names = PageFileNames(project->bookSpec, pages);
    const QString extension = PageOutput::PageDataExtension(project->saveStyle);
    TPagePaneFileRequest request;
    request.mode = 1;
    request.pickFolder = pages.size() > 1;
    request.captionMessage = kMsgFilePageDataTitle;
    request.defaultExtension = extension;
    request.patterns = {QStringLiteral("*.") + extension};
    request.startFolder = m_dialogs->GetStartFolder(false);
    if (pages.size() == 1)
        request.fileName = names.front();
    else
        request.names = names;
    TPagePaneFileChoice choice;
    if (!m_dialogs->AskThumbFile(request, &choice))
        return;
    const QString folder = pages.size() == 1 ? choice.folder : choice.path;
    if (pages.size() > 1) {
        QDir().mkpath(folder);
        const QStringList existing = PageOutput::ExistingFiles(folder, names, PageOutput::PageDataExtension(choice.saveStyle));
        if (!existing.isEmpty() && m_settings->ShowMessage(kMsgFileExistsReplace, QString(), MB_YESNO) != IDYES)
            return;
    }
    CCommandProgress progress(this, kMsgProgressPageDataProgress, pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString path = pages.size() == 1
            ? choice.path
            : QDir(folder).filePath(names.at(qsizetype(i)) + u'.' + PageOutput::PageDataExtension(choice.saveStyle));
        int error = 0;
        const bool saved = project->SavePageDataFile(path, pages[i], choice.saveStyle, &error) != 0;
        progress.Step();
        if (saved)
            continue;
        const QString missing = project->FindMissingImageOnPage(pages[i]);
        if (missing.isEmpty())
            progress.ShowMessage(*m_settings, kMsgWriteFailed, QString(), MB_OK);
        else
            progress.ShowMessage(*m_settings, kMsgDefinitionPageDataFailedMissing, missing, MB_OK);
    }
    m_dialogs->SetLastOutputFolder(folder);
}

// Works only on a selection of exactly one page for which the project has a page history;
// otherwise the command does nothing.
void CPagePane::OnOutputBox()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (!project || !m_dialogs || pages.size() != 1 || !project->GetPageHistory(pages.front()))
        return;
    m_dialogs->RunOutputBox(pages.front());
}

void CPagePane::OnReplaceByJpeg()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (!project || !m_dialogs || pages.empty())
        return;
    QString path;
    if (!m_dialogs->AskJpegFile(false, kMsgPagePaneReplaceJpeg, QString(), m_dialogs->GetStartFolder(true), &path))
        return;
    CCommandProgress progress(this, kMsgProgressReplaceJpegProgress, pages.size());
    for (int page : pages) {
        project->ReplacePageWithImage(page, path);
        AfterPageChanged(page);
        // The page changed like any edit: the book is to be saved and synchronised.
        FlagOf(project->proofUpdateFlags, page) = 1;
        progress.Step();
    }
    m_frame->SetBookModified();
    UpdateSyncButtons();
    m_frame->PagesChanged();
    m_dialogs->SetLastOutputFolder(QFileInfo(path).absolutePath());
}

void CPagePane::OnReplaceByPageData()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (!project || !m_dialogs || !m_settings || pages.empty())
        return;
    TPagePaneFileRequest request;
    request.open = true;
    request.mode = 5;
    request.captionMessage = kMsgFileReplacePageDataTitle;
    request.defaultExtension = QStringLiteral("qvpage");
    request.patterns = {QStringLiteral("*.qvpage"), QStringLiteral("*.qvpagel"), QStringLiteral("*.qvpagep")};
    request.startFolder = m_dialogs->GetStartFolder(true);
    TPagePaneFileChoice choice;
    if (!m_dialogs->AskThumbFile(request, &choice))
        return;
    for (int page : pages)
        FlagOf(project->proofUpdateFlags, page) = 1;
    UpdateSyncButtons();
    QString error;
    {
        CCommandProgress progress(this, kMsgProgressReadingPageData, pages.size());
        error = project->LoadPageDataFile(choice.path, pages, &progress, 0, 1000, false, false);
        // Only the replaced pages lose their template-fixed objects, and never
        // while templates are being edited.
        if (!m_settings->IsTestMode())
            for (int page : pages)
                PageOutput::RemoveTemplateFixedObjects(*project, page);
        for (int page : pages)
            AfterPageChanged(page);
        m_frame->PagesChanged();
        progress.Finish();
    }
    if (!error.isEmpty())
        m_dialogs->ShowText(error);
    m_dialogs->SetLastOutputFolder(choice.folder);
}

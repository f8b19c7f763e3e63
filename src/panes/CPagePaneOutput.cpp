// CPagePane: the selected pages written out as JPEG images, page-data files
// or a box, and replaced from a JPEG image or a page-data file.

#include "panes/CPagePane.h"

#include "panes/IPagePaneDialogs.h"
#include "panes/IPagePaneFrame.h"
#include "panes/PageOutput.h"

#include "foundation/AppFolders.h"
#include "project/CProject.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr UINT kInformation = 0x40;
constexpr int kJpegTitle = 1240;
constexpr int kReplaceJpegTitle = 1244;
constexpr int kPageDataTitle = 21016;
constexpr int kReplacePageDataTitle = 21017;
constexpr int kJpegWritten = 22322;
constexpr int kJpegFailed = 22319;
constexpr int kJpegMissing = 30012;
constexpr int kPageDataMissing = 30010;
constexpr int kReplaceQuestion = 30002;
constexpr int kPageDataFailed = 40008;
constexpr int kPageDataFailedMissing = 41016;

int& FlagOf(std::vector<int>& flags, int page)
{
    if (flags.size() <= size_t(page))
        flags.resize(size_t(page) + 1, 0);
    return flags[size_t(page)];
}

} // namespace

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
    if (ReportMissingPicture(pages, kJpegMissing))
        return;
    const QStringList names = PageOutput::PageFileNames(*project, pages);
    if (pages.size() == 1) {
        QString chosen;
        if (!m_dialogs->AskJpegFile(true, kJpegTitle, names.front() + QStringLiteral(".jpg"),
                                    m_dialogs->GetStartFolder(false), &chosen))
            return;
        const QFileInfo info(chosen);
        const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
        const QString path = QDir(info.absolutePath()).filePath(info.completeBaseName() + u'.' + suffix);
        const bool written = project->ExportPageAsJpeg(pages.front(), path, highQuality);
        m_settings->ShowMessage(written ? kJpegWritten : kJpegFailed, QString(), written ? kInformation : MB_OK);
        m_dialogs->SetLastOutputFolder(info.absolutePath());
        return;
    }
    TPagePaneFileRequest request;
    request.mode = 9;
    request.pickFolder = true;
    request.captionMessage = kJpegTitle;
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
        && m_settings->ShowMessage(kReplaceQuestion, QString(), MB_YESNO) != IDYES)
        return;
    const bool written = PageOutput::ExportJpegs(*project, pages, target, highQuality,
                                                 GetAppFolderPath(APPFOLDER_CACHE), nullptr);
    m_settings->ShowMessage(written ? kJpegWritten : kJpegFailed, QString(), written ? kInformation : MB_OK);
    m_dialogs->SetLastOutputFolder(target);
}

void CPagePane::OnOutputPageData()
{
    CProject* project = m_frame ? m_frame->GetCurrentProject() : nullptr;
    const std::vector<int> pages = SelectedPages();
    if (!project || !m_settings || !m_dialogs || pages.empty())
        return;
    if (ReportMissingPicture(pages, kPageDataMissing))
        return;
    const QStringList names = PageOutput::PageFileNames(*project, pages);
    const QString extension = PageOutput::PageDataExtension(project->saveStyle);
    TPagePaneFileRequest request;
    request.mode = 1;
    request.pickFolder = pages.size() > 1;
    request.captionMessage = kPageDataTitle;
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
        if (!existing.isEmpty() && m_settings->ShowMessage(kReplaceQuestion, QString(), MB_YESNO) != IDYES)
            return;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString path = pages.size() == 1
            ? choice.path
            : QDir(folder).filePath(names.at(qsizetype(i)) + u'.' + PageOutput::PageDataExtension(choice.saveStyle));
        int error = 0;
        if (project->SavePageDataFile(path, pages[i], choice.saveStyle, &error) != 0)
            continue;
        const QString missing = project->FindMissingImageOnPage(pages[i]);
        if (missing.isEmpty())
            m_settings->ShowMessage(kPageDataFailed, QString(), MB_OK);
        else
            m_settings->ShowMessage(kPageDataFailedMissing, missing, MB_OK);
    }
    m_dialogs->SetLastOutputFolder(folder);
}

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
    if (!m_dialogs->AskJpegFile(false, kReplaceJpegTitle, QString(), m_dialogs->GetStartFolder(true), &path))
        return;
    for (int page : pages) {
        project->ReplacePageWithImage(page, path);
        AfterPageChanged(page);
        // The page changed like any edit: the book is to be saved and synchronised.
        FlagOf(project->proofUpdateFlags, page) = 1;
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
    request.captionMessage = kReplacePageDataTitle;
    request.defaultExtension = QStringLiteral("qvpage");
    request.patterns = {QStringLiteral("*.qvpage"), QStringLiteral("*.qvpagel"), QStringLiteral("*.qvpagep")};
    request.startFolder = m_dialogs->GetStartFolder(true);
    TPagePaneFileChoice choice;
    if (!m_dialogs->AskThumbFile(request, &choice))
        return;
    for (int page : pages)
        FlagOf(project->proofUpdateFlags, page) = 1;
    UpdateSyncButtons();
    const QString error = project->LoadPageDataFile(choice.path, pages, nullptr, 0, 1000, false, false);
    // Only the replaced pages lose their template-fixed objects, and never
    // while templates are being edited.
    if (!m_settings->IsTestMode())
        for (int page : pages)
            PageOutput::RemoveTemplateFixedObjects(*project, page);
    for (int page : pages)
        AfterPageChanged(page);
    m_frame->PagesChanged();
    if (!error.isEmpty())
        m_dialogs->ShowText(error);
    m_dialogs->SetLastOutputFolder(choice.folder);
}

#pragma once
// The main frame and the application's stored values as the organizer's
// window sees them: the main frame's book, flags, messages and caption
// options, its recent books, the stored organizer rectangle and last folder, and the
// Selvaro photo list with the office's page-match file.

#include "frame/FrameBookFlow.h"
#include "organizer/IOrgMainFrame.h"
#include "organizer/IOrgRecentBooks.h"

#include <optional>

class CMainFrame;
class CQuentarisZuzav2App;

class CAppOrgMainFrame : public IOrgMainFrame, public IOrgRecentBooks, public IOrgFrameStore {
public:
    CAppOrgMainFrame(CQuentarisZuzav2App& app, CMainFrame& frame) : m_app(app), m_frame(frame) {}

    // IOrgMainFrame
    CProject* GetMainBook() const override;
    int GetFlag(int flag) const override;
    void SetFlag(int flag, int value) override;
    void PostToMainFrame(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendToMainFrame(UINT message, WPARAM wParam, LPARAM lParam) override;
    TQVXCaptionOption GetCaptionOption() const override;
    void SetCaptionOption(const TQVXCaptionOption& option) override;

    // IOrgRecentBooks
    QStringList GetRecentEntries() const override;
    void OpenRecentProject(UINT command) override;

    // IOrgFrameStore
    bool GetWindowRect(QRect* rect) const override;
    void SetWindowRect(const QRect& rect) override;
    QString GetLastFolder() const override;
    void SetLastFolder(const QString& folder) override;
    const TQVXSelvaroPhotoList* GetSelvaroList() const override;
    QString GetSelvaroMatchFile() const override;
    QString GetSystemSettingsPath() const override;
    QString GetOptionRegistryPath() const override;

private:
    // The book-flow flag behind the window's flag number; none for others.
    static std::optional<EFrameBookFlow> FlowOf(int flag);

    CQuentarisZuzav2App& m_app;
    CMainFrame& m_frame;
};

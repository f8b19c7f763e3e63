#pragma once
// The automatic layout's window as the main frame sees it: it makes the
// window over the main frame's rectangle, hands the opening's photos over and
// forwards the frame's calls; towards the window it stands for the main
// frame (its flags, messages, recent books and organizer) and for the
// application's stored window values. It lives as long as the window.

#include "autolayout/IAutoLayoutMainFrame.h"
#include "frame/CFrameActiveBook.h"
#include "frame/FrameBookFlow.h"
#include "frame/IFrameSideWindows.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class CMainFrame;
class CQVXAutoFrame;
class CQuentarisZuzav2App;

class CAppAutoLayoutWindow : public QObject,
                             public IAutoLayoutWindow,
                             public IAutoLayoutMainFrame,
                             public IAutoLayoutStore {
public:
    // `owner` is the window that waits while this one is open: the
    // organizer's when it opened the automatic layout, else the frame.
    CAppAutoLayoutWindow(CQuentarisZuzav2App& app, CMainFrame& frame, QWidget& owner);
    ~CAppAutoLayoutWindow() override;

    // IAutoLayoutWindow
    bool Open(const TAutoLayoutOpening& opening, const QRect& rect) override;
    void StartLayout() override;
    bool Close() override;
    void SetEnabled(bool enabled) override;
    void Activate() override;
    CProject* GetBook() const override;
    std::unique_ptr<CProject> TakeBook() override;
    QStringList GetPageCountChoices(int* chosen) const override;

    // IAutoLayoutMainFrame
    CProject* GetMainBook() const override;
    int GetFlag(int flag) const override;
    void SetFlag(int flag, int value) override;
    void PostToMainFrame(UINT message, WPARAM wParam) override;
    QStringList GetRecentEntries() const override;
    QString GetLastFolder() const override;
    void SetLastFolder(const QString& folder) override;
    void OrganizerStep(int step) override;

    // IAutoLayoutStore
    bool GetWindowRect(QRect* rect) const override;
    void SetWindowRect(const QRect& rect) override;
    bool GetSplitterPos(int* row, int* column) const override;
    void SetSplitterPos(int row, int column) override;
    const TQVXSelvaroPhotoList* GetSelvaroList() const override;
    bool IsAutoAdjustOn() const override;
    QString GetOptionRegistryPath() const override;
    QString GetSystemSettingsPath() const override;

private:
    // The book-flow flag behind the window's flag number; none for others.
    static std::optional<EFrameBookFlow> FlowOf(int flag);

    CQuentarisZuzav2App& m_app;
    CMainFrame& m_frame;
    QPointer<QWidget> m_owner;
    // The book the window's properties dialog shows.
    CFrameActiveBook m_activeBook;
    QPointer<CQVXAutoFrame> m_window;
};

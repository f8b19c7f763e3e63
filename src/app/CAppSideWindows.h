#pragma once
// The application's side of the frame's organizer and automatic-layout
// hand-off: the Selvaro photo list, the office's Selvaro setting and the last
// organizer folder. It makes the organizer's and the automatic layout's
// windows.

#include "frame/IFrameSideWindows.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class CMainFrame;
class CQuentarisZuzav2App;

class CAppSideWindows : public IFrameSideWindows {
public:
    CAppSideWindows(CQuentarisZuzav2App& app, CMainFrame& frame) : m_app(app), m_frame(frame) {}

    IOrganizerWindow* CreateOrganizerWindow() override;
    IAutoLayoutWindow* CreateAutoLayoutWindow() override;
    QStringList GetSelvaroImagePaths() const override;
    bool IsSelvaroOffice() const override;
    QString GetLastOrgAutoFolder() const override;

    // The windows made for the frame go before the frame does, without a
    // question: a message posted to one of them must never reach a frame
    // that is gone.
    void DestroyWindows();

private:
    // The organizer's window while one is open, else the frame.
    QWidget& NewWindowOwner() const;

    CQuentarisZuzav2App& m_app;
    CMainFrame& m_frame;
    // The adapters made; each goes with the window it opened.
    std::vector<QPointer<QObject>> m_made;
};

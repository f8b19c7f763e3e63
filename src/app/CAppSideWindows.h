#pragma once
// The application's side of the frame's organizer and automatic-layout
// hand-off: the Selvaro photo list, the office's Selvaro setting and the last
// organizer folder. The two windows are not part of the program yet, so it
// makes none and the commands that open them do nothing.

#include "frame/IFrameSideWindows.h"

class CQuentarisZuzav2App;

class CAppSideWindows : public IFrameSideWindows {
public:
    explicit CAppSideWindows(CQuentarisZuzav2App& app) : m_app(app) {}

    IOrganizerWindow* CreateOrganizerWindow() override { return nullptr; }
    IAutoLayoutWindow* CreateAutoLayoutWindow() override { return nullptr; }
    QStringList GetSelvaroImagePaths() const override;
    bool IsSelvaroOffice() const override;
    QString GetLastOrgAutoFolder() const override;

private:
    CQuentarisZuzav2App& m_app;
};

#pragma once
// The organizer's window as the main frame sees it: it makes the window over
// the main frame's rectangle for the book and forwards the frame's calls; the
// window reaches the main frame and the stored values through
// CAppOrgMainFrame. It lives as long as the window.

#include "app/CAppOrgMainFrame.h"
#include "frame/CFrameActiveBook.h"
#include "frame/IFrameSideWindows.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class CQVXOrganizerFrame;
class IModelServices;
class IOrgServices;

class CAppOrganizerWindow : public QObject, public IOrganizerWindow, public IOrganizerPages {
public:
    CAppOrganizerWindow(CQuentarisZuzav2App& app, CMainFrame& frame);
    ~CAppOrganizerWindow() override;

    // IOrganizerWindow
    bool Open(const TOrganizerOpening& opening, const QRect& rect) override;
    bool Close() override;
    void SetEnabled(bool enabled) override;
    void Activate() override;
    int GetStartFlag() const override;
    void SetBook(CProject* book) override;
    int GetFlag(int which) const override;
    void SetFlag(int which, int value) override;
    TQVXCaptionOption GetCaptionOption() const override;
    void PostSelvaroMatch() override;
    IOrganizerPages& Pages() override { return *this; }

    // IOrganizerPages
    void ApplyPages(WPARAM closeAfter) override;
    void StoreCellImages() override;
    bool HasPageStrip() const override;
    void AddImageFiles(const QStringList& paths) override;
    void SwitchView(int view) override;
    bool CopyPhotoList(CKD_ThumbnailDataManager& list) const override;
    void StoreForSave() override;

private:
    CAppOrgMainFrame m_main;
    IOrgServices& m_services; // the application's; it outlives the window
    IModelServices& m_model;  // the same
    QWidget& m_owner; // the main frame, which waits while the window is open
    // The book the window's properties dialog shows.
    CFrameActiveBook m_activeBook;
    QPointer<CQVXOrganizerFrame> m_window;
};

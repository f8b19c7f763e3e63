#pragma once
// The frame's answers to what a page view needs to place photos, take drops,
// apply materials and carry out its object commands. One object serves every
// page window of the frame.

#include "editor/IQVXContextMenuHost.h"
#include "editor/IQVXDropHost.h"
#include "editor/IQVXMaterialHost.h"
#include "editor/IQVXObjectCommandHost.h"
#include "editor/IQVXPhotoSources.h"
#include "editor/IQVXPlacingFrame.h"
#include "editor/IQVXPlacingPrompts.h"
#include "editor/IQVXPlacingSettings.h"
#include "editor/TQVXPlacingServices.h"

class CMainFrame;
class IFrameOptions;
struct TFrameGivenRoles;

class CFramePlacingHosts final : public IQVXPlacingPrompts,
                                 public IQVXPlacingFrame,
                                 public IQVXPhotoSources,
                                 public IQVXPlacingSettings,
                                 public IQVXDropHost,
                                 public IQVXMaterialHost,
                                 public IQVXObjectCommandHost,
                                 public IQVXContextMenuHost {
public:
    // The frame's windows and public parts, its options and the roles it was
    // given (read at each call).
    CFramePlacingHosts(CMainFrame& frame, IFrameOptions& options, const TFrameGivenRoles& given);

    // The placing's services, every role this object's.
    TQVXPlacingServices PlacingServices() { return {this, this, this, this}; }

    // IQVXPlacingPrompts
    QString GetMessageText(int number) const override;
    void ShowMessageBox(const QString& text) override;
    bool ConfirmLargeImage() override;

    // IQVXPlacingFrame
    void SetSelectTool() override;
    void WatchFolders(const QString& folder) override;

    // IQVXPhotoSources
    double GetOrganizerImageAngle(const QString& path) const override;
    QString GetOrganizerOriginalPath(const QString& path) const override;
    double GetSelvaroImageAngle(const QString& path) const override;

    // IQVXPlacingSettings
    bool IsLargeImageWarningShown() const override;
    void HideLargeImageWarning() override;
    bool IsAutoAdjust() const override;
    int GetFileSaveStyle() const override;

    // IQVXDropHost
    QString GetActivePageName() const override;
    QString GetOrganizerPageName() const override;
    void SendDropPageTemplate(const QStringList& items) override;

    // IQVXMaterialHost
    COLORREF GetSlopyBorderColor() const override;
    QString GetStableWorkCopy(const QString& path) override;
    void RegisterProjectImage(const QString& sourcePath, const QString& name, int kind, COLORREF colour,
                              std::unique_ptr<CKD_DibBuffer> picture) override;
    bool PrepareBoardMount(const QString& mountPath, const CPageWhiteBase& whiteBase) override;
    void ReleaseUnusedMounts() override;
    bool IsLayoutTakeOver() const override;

    // IQVXObjectCommandHost
    CProject* GetCurrentBook() const override;
    void PostFrameCommand(UINT command) override;
    bool SendFrameCommand(UINT command) override;
    void ShowMessage(int number) override;
    bool IsJpegExportOn() const override;

    // IQVXContextMenuHost (GetMessageText above serves both)
    bool IsTestMode() const override;
    QStringList GetOpenWithPrograms() const override;
    void AddOpenWithProgram(const QString& program) override;
    void ConfirmOpenWithApplication() override;

private:
    CMainFrame& m_frame;
    IFrameOptions& m_options;
    const TFrameGivenRoles& m_given;
};

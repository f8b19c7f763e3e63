#pragma once
// What every page view tells the frame and reads of it: its notices (sent
// or posted to the frame window), the refresh of all page windows, the
// page-display record shared by all page windows, the white base's geometry,
// the box option, the effect presets, the remembered attributes and the
// paste point. Built and owned by the frame; the views keep it until they go.

#include "editor/IQVXPageViewSettings.h"
#include "editor/IQVXViewFrame.h"

#include <QList>

#include <functional>

class CDocumentWnd;
class CProject;
class IFrameOptionSettings;
class QObject;
struct TFrameEditState;

class CFramePageViewServices : public IQVXViewFrame, public IQVXPageViewSettings {
public:
    struct SFrameSide {
        // The frame's reaction to a view-changed notice, in the sender's turn.
        std::function<void(int kind, const TQVXSelChangeInfo* info)> viewChanged;
        // The open page windows.
        std::function<QList<CDocumentWnd*>()> pageWindows;
        // The property tool bar refilled from the active view, after a refresh.
        std::function<void()> refreshPropertyBar;
        // The book changed.
        std::function<void()> bookModified;
        // The book the page views' object commands use.
        std::function<const CProject*()> objectBook;
        // The book whose working copy the page views' commits reach.
        std::function<CProject*()> book;
    };

    // frame: the window the notices go to; edit: the frame's edit state.
    CFramePageViewServices(QObject& frame, const TFrameEditState& edit, SFrameSide side);

    // The option settings (not owned); until given, placed boxes are fixed.
    void SetOptionSettings(const IFrameOptionSettings* settings) { m_optionSettings = settings; }
    // The application's page-display record (not owned; it outlives the
    // frame), which the settings load and save: from now on it is the one
    // read and changed. Until given, a record of its own.
    void SharePageDisplay(TQVXPageDisplaySetting* record) { m_display = record ? record : &m_ownDisplay; }
    TQVXPageDisplaySetting& Display() const { return *m_display; }

    // IQVXViewFrame
    void SendViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override;
    void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override;
    void UpdateImageCountPanes() override;
    void SendPageViewReloaded() override;
    void RefreshAllPageWindows() override;
    void SetBookModified() override;
    void StorePageWorkCopy(int pageIndex, const CQVXLayerManagerList& history) override;

    // IQVXPageViewSettings
    bool IsAddMovable() const override;
    // Both as the option settings say; until they are given, off and the
    // options' own default.
    bool IsTemplateEditing() const override;
    int GetPreviewSizeLimit() const override;
    bool GetFinishedRect(const CPageWhiteBase& whiteBase, CKD_RectW* rect) const override;
    void DrawWhiteBaseOutline(QPainter& painter, const CPageWhiteBase& whiteBase, CKD_PointW origin,
                              double zoom) const override;
    TQVXPageDisplaySetting GetPageDisplay() const override { return *m_display; }
    void SetPageDisplay(const TQVXPageDisplaySetting& display) override { *m_display = display; }
    QStringList GetEffectPresetList(int kind) const override;
    void StoreLastObjectAttributes(const CKD_LayerObjBase* object) override;
    bool GetPastePoint(POINT* point) const override;

private:
    QObject& m_frame;
    const TFrameEditState& m_edit;
    SFrameSide m_side;
    const IFrameOptionSettings* m_optionSettings = nullptr; // not owned
    TQVXPageDisplaySetting m_ownDisplay{};
    TQVXPageDisplaySetting* m_display = &m_ownDisplay;
};

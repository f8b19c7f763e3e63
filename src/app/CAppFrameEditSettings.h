#pragma once
// The application's answers to the frame's edit commands: the book the frame
// holds, the automatic-adjustment switch (on at every start, never stored),
// the template-editing switch, the zoom list, the installed fonts and the attributes new objects take.

#include "frame/IFrameEditSettings.h"

class CMainFrame;
class CQuentarisZuzav2App;

class CAppFrameEditSettings : public IFrameEditSettings {
public:
    explicit CAppFrameEditSettings(CQuentarisZuzav2App& app) : m_app(app) {}

    // The frame whose book is edited (not owned; null before it exists).
    void SetFrame(const CMainFrame* frame) { m_frame = frame; }

    CProject* GetEditBook() const override;
    bool IsAutoAdjust() const override { return m_autoAdjust; }
    void SetAutoAdjust(bool on) override { m_autoAdjust = on; }
    bool IsTemplateEditing() const override;
    QList<int> GetZoomValues() const override;
    bool FindFont(const QString& faceName, LOGFONTW* font) const override;
    void StoreLastObjectAttributes(const CKD_LayerObjBase& object) override;
    QStringList GetEffectPresetList(int kind) const override;

private:
    CQuentarisZuzav2App& m_app;
    const CMainFrame* m_frame = nullptr;
    bool m_autoAdjust = true;
};

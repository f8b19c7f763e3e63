/*
 * Answers the edit commands from two sources: the book comes from the frame, the other values from
 * the application object. Before a frame is set there is no book, but the other calls work.
 */
#include "app/CAppFrameEditSettings.h"

#include "app/CAppModelServices.h"
#include "app/CQVXEffectPresetLists.h"
#include "app/CQuentarisZuzav2App.h"
#include "frame/CMainFrame.h"

CProject* CAppFrameEditSettings::GetEditBook() const { return m_frame ? m_frame->GetProject() : nullptr; }

bool CAppFrameEditSettings::IsTemplateEditing() const { return m_app.ModelServices().IsTemplateEditing(); }

QList<int> CAppFrameEditSettings::GetZoomValues() const { return m_app.Options().zoomValues; }

bool CAppFrameEditSettings::FindFont(const QString& faceName, LOGFONTW* font) const
{
    return m_app.FindFont(faceName, font);
}

void CAppFrameEditSettings::StoreLastObjectAttributes(const CKD_LayerObjBase& object)
{
    m_app.StoreLastObjectAttributes(&object);
}

QStringList CAppFrameEditSettings::GetEffectPresetList(int kind) const
{
    // List is reached only with a kind from 0 to EFFECTPRESET_COUNT - 1; one outside gives an
    // empty list.
    if (kind < 0 || kind >= EFFECTPRESET_COUNT)
        return {};
    return m_app.EffectPresetLists().List(kind);
}

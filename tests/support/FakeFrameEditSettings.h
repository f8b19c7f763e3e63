#pragma once
// The program as the frame's edit commands see it: a book the test makes,
// the automatic-adjustment switch, a zoom list, fonts by face and a log of
// the objects whose attributes were kept.

#include "frame/IFrameEditSettings.h"

#include <QHash>

#include <vector>

class CFakeFrameEditSettings : public IFrameEditSettings {
public:
    CProject* GetEditBook() const override { return m_book; }
    bool IsAutoAdjust() const override { return m_autoAdjust; }
    void SetAutoAdjust(bool on) override { m_autoAdjust = on; }
    bool IsTemplateEditing() const override { return m_templateEditing; }
    QList<int> GetZoomValues() const override { return m_zoomValues; }
    bool FindFont(const QString& faceName, LOGFONTW* font) const override
    {
        const auto found = m_fonts.constFind(faceName);
        if (found == m_fonts.constEnd())
            return false;
        if (font)
            *font = *found;
        return true;
    }
    void StoreLastObjectAttributes(const CKD_LayerObjBase& object) override { m_stored.push_back(&object); }
    QStringList GetEffectPresetList(int kind) const override { return m_presetLists.value(kind); }

    CProject* m_book = nullptr;  // not owned
    bool m_autoAdjust = true;
    bool m_templateEditing = false;
    QList<int> m_zoomValues{-1, 25, 50, 100, 200, 0};
    QHash<QString, LOGFONTW> m_fonts;
    std::vector<const CKD_LayerObjBase*> m_stored;  // not owned; compared only
    QHash<int, QStringList> m_presetLists;
};

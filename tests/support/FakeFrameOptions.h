#pragma once
// The main frame's option reader for tests: system settings and messages from
// maps the test fills, fixed language and tool-bar rows.
#include "frame/IFrameOptions.h"

#include <QMap>
#include <QPair>

class CFakeFrameOptions : public IFrameOptions {
public:
    int GetSystemSettingInt(const QString& section, const QString& key) const override
    {
        return m_settings.value({section, key}, -1);
    }
    bool GetMessageText(int number, QString& text) const override
    {
        if (!m_messages.contains(number))
            return false;
        text = m_messages.value(number);
        return true;
    }
    QString GetLanguageId() const override { return m_language; }
    int GetToolBarLines() const override { return m_toolBarLines; }
    int GetPaneThumbSize(const QString& key) const override { return m_thumbSizes.value(key, 50); }
    void SetPaneThumbSize(const QString& key, int size) override { m_thumbSizes[key] = size; }
    bool IsDocumentTabView() const override { return m_tabView; }
    bool IsPaletteLocked() const override { return m_locked; }
    void SetPaletteLocked(bool locked) override { m_locked = locked; }

    QMap<QPair<QString, QString>, int> m_settings;
    QMap<int, QString> m_messages;
    QString m_language = QStringLiteral("en");
    int m_toolBarLines = 1;
    QMap<QString, int> m_thumbSizes;
    bool m_locked = false;
    bool m_tabView = true;
};

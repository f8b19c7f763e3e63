/*
 * Answers each option query from public fields, so a test shapes what the frame sees by writing a
 * field before the call. Thumbnail sizes pass through one key check shared by getter and setter,
 * so a size is read back only under a listed key.
 */
#pragma once
// The main frame's option reader for tests: system settings and messages from
// maps the test fills, fixed language and tool-bar rows.
#include "frame/IFrameOptions.h"

#include <QMap>
#include <QPair>
#include <QStringList>

class CFakeFrameOptions : public IFrameOptions {
public:
    int GetSystemSettingInt(const QString& section, const QString& key) const override
    {
        // A pair missing from the map reads as -1, so a stored -1 looks the same as an unset one.
        return m_settings.value({section, key}, -1);
    }
    bool GetMessageText(int number, QString& text) const override
    {
        // For an unknown number the caller's text stays untouched; a stored empty message still
        // returns true.
        if (!m_messages.contains(number))
            return false;
        text = m_messages.value(number);
        return true;
    }
    QString GetLanguageId() const override { return m_language; }
    int GetToolBarLines() const override { return m_toolBarLines; }
    // Every pane starts at 50; a key no pane has answers 0 and keeps no size.
    int GetPaneThumbSize(const QString& key) const override
    {
        return IsPaneKey(key) ? m_thumbSizes.value(key, 50) : 0;
    }
    void SetPaneThumbSize(const QString& key, int size) override
    {
        // After storing 80 for ThumbSize_Box the getter answers 80 instead of 50; an unlisted key
        // adds no entry.
        if (IsPaneKey(key))
            m_thumbSizes[key] = size;
    }
    static bool IsPaneKey(const QString& key)
    {
        static const QStringList keys = {
            QStringLiteral("ThumbSize_Page"),        QStringLiteral("ThumbSize_Box"),
            QStringLiteral("ThumbSize_Guide_Line"),  QStringLiteral("ThumbSize_Stencil"),
            QStringLiteral("ThumbSize_Mount"),       QStringLiteral("ThumbSize_Slopy"),
            QStringLiteral("ThumbSize_Organizer"),   QStringLiteral("ThumbSize_Illust"),
            QStringLiteral("ThumbSize_PageTemplate"), QStringLiteral("ThumbSize_SelvaroFolder"),
        };
        // The match is case-sensitive, so "thumbsize_box" is no pane key.
        return keys.contains(key);
    }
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

/*
 * Settings are stored and returned whole, while the two reloads derive data from maps keyed by
 * language id that the test fills first. Messages go into the CFakeFrameOptions passed in, which
 * must outlive this object; zoom texts go into the option setting held here. The dialog fake is
 * separate and only hands back a prepared result.
 */
#pragma once
// The frame's option settings for tests: records held here, and message
// tables per language that a reload puts into the frame's fake options.
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptionsDialog.h"
#include "support/FakeFrameOptions.h"

#include "definitions/CQVXXmlCharaSet.h"
#include "dialogs/TQVXOptionResult.h"

#include <QMap>

class CFakeFrameOptionSettings : public IFrameOptionSettings {
public:
    explicit CFakeFrameOptionSettings(CFakeFrameOptions& options) : m_options(options) {}

    TQVXSystemSetting GetSystemSetting() const override { return m_system; }
    void SetSystemSetting(const TQVXSystemSetting& setting) override { m_system = setting; }
    TQVXOptionSetting GetOptionSetting() const override { return m_optionSetting; }
    void SetOptionSetting(const TQVXOptionSetting& options) override { m_optionSetting = options; }
    bool ReloadMessageTable(const QString& languageId) override
    {
        // Cleared before the lookup, so an unknown language returns false and leaves no messages
        // from the previous one.
        m_options.m_messages.clear();
        if (!m_tables.contains(languageId))
            return false;
        m_options.m_messages = m_tables.value(languageId);
        return true;
    }
    void ReloadZoomLevels() override
    {
        ++m_zoomReloads;
        // The language comes from the stored system setting, so SetSystemSetting must run first; a
        // language without an entry gives an empty list.
        m_optionSetting.zoomTexts = m_zoomTexts.value(m_system.language.id);
    }
    QStringList GetZoomTexts() const override { return m_optionSetting.zoomTexts; }
    void TakeCharaSet(CQVXXmlCharaSet& table) override { m_charaSet.TakeEntries(table); }

    CFakeFrameOptions& m_options;
    TQVXSystemSetting m_system;
    TQVXOptionSetting m_optionSetting;
    QMap<QString, QMap<int, QString>> m_tables;
    QMap<QString, QStringList> m_zoomTexts;
    int m_zoomReloads = 0;
    CQVXXmlCharaSet m_charaSet;
};

// Answers with the result the test set, or Cancel without one.
class CFakeFrameOptionsDialog : public IFrameOptionsDialog {
public:
    bool RunOptionsDialog(QWidget*, TQVXOptionResult* result) override
    {
        ++m_shown;
        // A cancel returns before the caller's result is written, but is still counted in m_shown.
        if (!m_confirm)
            return false;
        *result = m_result;
        return true;
    }
    bool m_confirm = false;
    TQVXOptionResult m_result;
    int m_shown = 0;
};

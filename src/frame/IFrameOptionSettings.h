#pragma once
// The settings the frame's options command reads and changes: the user's
// settings record, the option settings, the message table of a language and
// the zoom list. Implemented by the application; GUI thread only.

#include "definitions/TQVXOptionSetting.h"
#include "definitions/TQVXSystemSetting.h"

#include <QStringList>

class CQVXXmlCharaSet;

class IFrameOptionSettings {
public:
    virtual ~IFrameOptionSettings() = default;

    virtual TQVXSystemSetting GetSystemSetting() const = 0;
    virtual void SetSystemSetting(const TQVXSystemSetting& setting) = 0;
    virtual TQVXOptionSetting GetOptionSetting() const = 0;
    virtual void SetOptionSetting(const TQVXOptionSetting& options) = 0;
    // Empties the message table, then loads the language's message file
    // from the program folder; false (the table stays empty) without one.
    virtual bool ReloadMessageTable(const QString& languageId) = 0;
    // Reads the zoom list again in the current language.
    virtual void ReloadZoomLevels() = 0;
    // The zoom list's texts in menu order.
    virtual QStringList GetZoomTexts() const = 0;
    // The program's charset table takes the entries of one the options
    // dialog loaded (which is left empty).
    virtual void TakeCharaSet(CQVXXmlCharaSet& table) = 0;
};

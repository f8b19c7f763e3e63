#pragma once
// What the options dialog shows when it opens: the application's settings as
// they stand, taken as values (the dialog never changes them), the system
// settings file its restore-defaults buttons read, and the two profiles its
// colour buttons show colours with.

#include "definitions/TQVXOptionSetting.h"
#include "definitions/TQVXPageDisplaySetting.h"
#include "definitions/TQVXSystemSetting.h"

#include <QString>

struct TQVXOptionDialogValues {
    TQVXSystemSetting system;
    TQVXOptionSetting options;
    TQVXPageDisplaySetting display;
    int referenceFolder = 0; // the file dialogs start in the folders used last (nonzero)
    // The system settings file of the current language; empty or missing
    // gives every key its default.
    QString systemFilePath;
    QString srgbProfile;
    QString monitorProfile;
};

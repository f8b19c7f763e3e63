#pragma once
// The program's profile manager: the shared manager, whose image lookups take
// their own copy of the path, so a caller's text may change while a worker
// waits for the manager's lock.

#include "shared/CKD_ICCProfileManager.h"

class CQVX_ICCProfileManager : public CKD_ICCProfileManager {
public:
    QString GetImageProfilePath(const QString& imagePath) override;
    bool ReadEmbeddedProfile(const QString& imagePath, QByteArray* profile) override;
};

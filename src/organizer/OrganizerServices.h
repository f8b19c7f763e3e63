#pragma once
// What the organizer needs of the application and the main frame: the
// Selvaro state, the open-with programs, stored values, message texts and
// the book preview. The application installs its implementation at start-up;
// tests install a fake. Until one is installed GetOrgServices gives null and
// the organizer behaves as outside Selvaro mode, with no programs, stored
// defaults and empty texts.

#include <QString>
#include <QStringList>

class CKD_ThumbnailWnd;

class IOrgServices {
public:
    virtual ~IOrgServices() = default;
    // A Selvaro photo list is loaded.
    virtual bool IsSelvaroMode() const = 0;
    // The folders of the loaded Selvaro photo list, in list order.
    virtual QStringList GetSelvaroFolderNames() const = 0;
    // The remembered open-with programs, by index (at most five).
    virtual QStringList GetOpenWithPrograms() const = 0;
    // Asks, once per run, whether photos may be opened in other programs.
    virtual void ConfirmOpenWithApplication() = 0;
    // A stored integer of UserSetting's section; the default when none.
    virtual int GetStoredInt(const QString& section, const QString& name, int defaultValue) const = 0;
    virtual void SetStoredInt(const QString& section, const QString& name, int value) = 0;
    virtual QString GetMessageText(int number) const = 0;
    // The modal book preview over a thumbnail list (source kind 1: organizer).
    virtual void ShowImagePreview(CKD_ThumbnailWnd* source, int sourceKind) = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetOrgServices(IOrgServices* services);
IOrgServices* GetOrgServices();

// Shortcuts over the installed services with the defaults above.
bool IsOrgSelvaroMode();
QString OrgMessage(int number);

#pragma once
// What the organizer needs of the application and the main frame: the
// Selvaro state, the open-with programs, stored values and the book preview.
// Whoever makes an organizer window hands it these services (not owned; they
// outlive the window); a window given none behaves as outside Selvaro mode,
// with no programs and stored defaults. Message texts come from the
// foundation's message table.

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
    // The modal book preview over a thumbnail list (source kind 1: organizer).
    virtual void ShowImagePreview(CKD_ThumbnailWnd* source, int sourceKind) = 0;
};

// The answers of services that may be absent, with the defaults above.
inline bool IsOrgSelvaroMode(const IOrgServices* services)
{
    return services && services->IsSelvaroMode();
}
inline int GetOrgStoredInt(const IOrgServices* services, const QString& section, const QString& name,
                           int defaultValue)
{
    return services ? services->GetStoredInt(section, name, defaultValue) : defaultValue;
}
inline QStringList GetOrgOpenWithPrograms(const IOrgServices* services)
{
    return services ? services->GetOpenWithPrograms() : QStringList();
}

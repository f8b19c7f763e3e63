#pragma once
// The organizer's services over the application: its Selvaro photo list,
// open-with programs, per-user stored values and the book preview dialog.
// The application hands it to the organizer windows it makes.

#include "organizer/OrganizerServices.h"

class CQuentarisZuzav2App;

class CAppOrgServices final : public IOrgServices {
public:
    // The application is not owned and outlives this object.
    explicit CAppOrgServices(CQuentarisZuzav2App& app) : m_app(app) {}

    bool IsSelvaroMode() const override;
    QStringList GetSelvaroFolderNames() const override;
    QStringList GetOpenWithPrograms() const override;
    void ConfirmOpenWithApplication() override;
    int GetStoredInt(const QString& section, const QString& name, int defaultValue) const override;
    void SetStoredInt(const QString& section, const QString& name, int value) override;
    void ShowImagePreview(CKD_ThumbnailWnd* source, int sourceKind) override;

private:
    CQuentarisZuzav2App& m_app; // not owned
};

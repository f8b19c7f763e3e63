#pragma once
// The organizer's view of the application for tests: Selvaro state, open-with
// programs, stored values and a record of preview requests. Tests hand it to
// the windows they make.

#include "organizer/OrganizerServices.h"

#include <QHash>

#include <utility>
#include <vector>

class CFakeOrgServices : public IOrgServices {
public:
    CFakeOrgServices() = default;
    CFakeOrgServices(const CFakeOrgServices&) = delete;
    CFakeOrgServices& operator=(const CFakeOrgServices&) = delete;

    bool IsSelvaroMode() const override { return m_selvaro; }
    QStringList GetSelvaroFolderNames() const override { return m_selvaroFolders; }
    QStringList GetOpenWithPrograms() const override { return m_programs; }
    void ConfirmOpenWithApplication() override { ++m_confirmations; }
    int GetStoredInt(const QString& section, const QString& name, int defaultValue) const override
    {
        return m_stored.value(section + QLatin1Char('/') + name, defaultValue);
    }
    void SetStoredInt(const QString& section, const QString& name, int value) override
    {
        m_stored[section + QLatin1Char('/') + name] = value;
    }
    void ShowImagePreview(CKD_ThumbnailWnd* source, int sourceKind) override
    {
        m_previews.emplace_back(source, sourceKind);
    }

    bool m_selvaro = false;
    QStringList m_selvaroFolders;
    QStringList m_programs;
    int m_confirmations = 0;
    QHash<QString, int> m_stored; // "section/name"
    std::vector<std::pair<CKD_ThumbnailWnd*, int>> m_previews;
};

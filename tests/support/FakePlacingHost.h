#pragma once
// The frame, settings and drop host of the page view's placing operations:
// message boxes are logged with their numbers, the large-image confirmation
// answers as told, watched folders and dropped page templates are kept.

#include "editor/IQVXDropHost.h"
#include "editor/IQVXPhotoSources.h"
#include "editor/IQVXPlacingFrame.h"
#include "editor/IQVXPlacingPrompts.h"
#include "editor/IQVXPlacingSettings.h"
#include "editor/TQVXPlacingServices.h"
#include "foundation/AppFolders.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class CFakePlacingHost : public IQVXPlacingPrompts,
                         public IQVXPlacingFrame,
                         public IQVXPhotoSources,
                         public IQVXPlacingSettings,
                         public IQVXDropHost {
public:
    TQVXPlacingServices Services() { return {this, this, this, this}; }

    // Message texts are "<number>:%s", so a shown box reads back its number.
    QString GetMessageText(int number) const override { return QString::number(number) + QStringLiteral(":%s"); }
    void ShowMessageBox(const QString& text) override
    {
        shownTexts.append(text);
        shownNumbers.push_back(text.section(QLatin1Char(':'), 0, 0).toInt());
    }
    bool ConfirmLargeImage() override
    {
        ++confirmations;
        return tickDoNotShow;
    }
    void SetSelectTool() override { ++selectToolCalls; }
    void WatchFolders(const QString& folder) override { watched.append(folder); }
    double GetOrganizerImageAngle(const QString& path) const override { return angles.value(path, 0.0); }
    // Only copies in the work folder have an original of their own.
    QString GetOrganizerOriginalPath(const QString& path) const override
    {
        return IsInCacheFolder(path) ? originals.value(path) : path;
    }
    double GetSelvaroImageAngle(const QString& path) const override { return angles.value(path, 0.0); }

    bool IsLargeImageWarningShown() const override { return warningShown; }
    void HideLargeImageWarning() override { warningShown = false; }
    bool IsAutoAdjust() const override { return autoAdjust; }
    int GetFileSaveStyle() const override { return saveStyle; }

    QString GetActivePageName() const override { return activePage; }
    QString GetOrganizerPageName() const override { return organizerPage; }
    void SendDropPageTemplate(const QStringList& items) override { pageTemplates.push_back(items); }

    QStringList shownTexts;
    std::vector<int> shownNumbers;
    int confirmations = 0;
    bool tickDoNotShow = false;
    int selectToolCalls = 0;
    QStringList watched;
    QHash<QString, double> angles;
    QHash<QString, QString> originals;
    bool warningShown = true;
    bool autoAdjust = false;
    int saveStyle = 0;
    QString activePage = QStringLiteral("P1");
    QString organizerPage = QStringLiteral("P1");
    std::vector<QStringList> pageTemplates;
};

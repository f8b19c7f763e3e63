#pragma once
// What the page view needs from the frame and the application to place
// photos and materials: message boxes, the large-image confirmation, the
// select tool, folder watching and the angles and originals of organizer and
// Selvaro photos. The frame implements it; tests install a fake.

#include <QString>

class IQVXPlacingHost {
public:
    virtual ~IQVXPlacingHost() = default;

    // The message-table text of a number; empty when the number is missing.
    virtual QString GetMessageText(int number) const = 0;
    // A modal message box with OK.
    virtual void ShowMessageBox(const QString& text) = 0;
    // The large-image confirmation (its text and check box from the table);
    // true when the user ticked "do not show again".
    virtual bool ConfirmLargeImage() = 0;
    // The main frame goes back to the select tool.
    virtual void SetSelectTool() = 0;
    // The active project watches the folder (save style 3 keeps photos in place).
    virtual void WatchFolders(const QString& folder) = 0;
    // The turn the organizer gives a photo, degrees.
    virtual double GetOrganizerImageAngle(const QString& path) const = 0;
    // The original of an organizer photo (the application's original, else the
    // organizer's); empty when unknown.
    virtual QString GetOrganizerOriginalPath(const QString& path) const = 0;
    // The turn the Selvaro photo list gives a photo, degrees.
    virtual double GetSelvaroImageAngle(const QString& path) const = 0;
};

// The settings the placing reads and writes.
class IQVXPlacingSettings {
public:
    virtual ~IQVXPlacingSettings() = default;

    virtual bool IsLargeImageWarningShown() const = 0;
    // The warning's check box was ticked: not shown again.
    virtual void HideLargeImageWarning() = 0;
    // Photos larger than the page are reduced to it.
    virtual bool IsAutoAdjust() const = 0;
    // The open (or automatic-layout) project's file save style; -1 without one.
    virtual int GetFileSaveStyle() const = 0;
};

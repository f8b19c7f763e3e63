#pragma once
// What the panes that photos come from know of them: the angles and
// originals of organizer photos and the angles of Selvaro photos. The frame
// implements it; tests install a fake.

#include <QString>

class IQVXPhotoSources {
public:
    virtual ~IQVXPhotoSources() = default;

    // The turn the organizer gives a photo, degrees.
    virtual double GetOrganizerImageAngle(const QString& path) const = 0;
    // The original of an organizer photo (the application's original, else the
    // organizer's); empty when unknown.
    virtual QString GetOrganizerOriginalPath(const QString& path) const = 0;
    // The turn the Selvaro photo list gives a photo, degrees.
    virtual double GetSelvaroImageAngle(const QString& path) const = 0;
};

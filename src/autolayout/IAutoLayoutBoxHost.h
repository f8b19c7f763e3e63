#pragma once
// What the layout-box choice needs of the window it works for: the book, the
// layout steps on one page, the page put back after a cancelled choice and
// the values kept between openings. The automatic layout frame implements it;
// the organizer's twin gives its own; a fake serves the tests.

#include <QString>

class CProject;
class CQVXLayoutBox;
struct CKD_RectW;

class IAutoLayoutBoxHost {
public:
    virtual ~IAutoLayoutBoxHost() = default;
    // The book whose page the choice serves; null without one. Not owned.
    virtual CProject* GetBoxChoiceBook() const = 0;
    // Lays the layout into area `area` of the page; false when it was refused.
    virtual bool ApplyLayoutToArea(int page, const CQVXLayoutBox& layout, int area) = 0;
    // Removes the image boxes centred in the rectangle (page unit) and
    // arranges the book again.
    virtual void RemoveBoxesInRect(int page, const CKD_RectW& rect) = 0;
    // Image boxes of the page that are neither illustrations nor template-fixed.
    virtual int CountPhotoBoxes(int page) const = 0;
    // A progress window is up: losing activation keeps the choice open.
    virtual bool IsProgressOpen() const = 0;
    // The folder the next opening lists.
    virtual void RememberBoxFolder(const QString& folder) = 0;
    // The close question was cancelled: the page as it was at opening, the
    // book planned again where the window chose its pages itself, the pages
    // refreshed and filled, the unplaced photos marked, the book described.
    virtual void RestorePageAfterCancel(int page) = 0;
    // "BOX_NUM" of section "AUTO_LAYOUT" of the system settings file; 0 unset.
    virtual int GetMaxBoxCount() const = 0;
};

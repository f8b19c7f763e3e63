#pragma once
// The page view's own controls as the session's object operations use them,
// besides what it is told (IQVXPageCanvas) and where things lie on it
// (IQVXPageMapping): a group turned together with its tracker (also as the
// selection drag turns it), the property toolbar's values shown again, the
// ruler unit typed values are read in, and the image-effect panel. The page
// view implements it.

struct CKD_RectW;

class IQVXOperationView {
public:
    virtual ~IQVXOperationView() = default;

    // Turns the group, members and nested groups, about the centre of its
    // rectangle; nothing for an unknown group.
    virtual void SetGroupAngle(int groupIndex, double degrees) = 0;
    // The property toolbar shows the rectangle's values (page units).
    virtual void ShowRectValues(const CKD_RectW& rect, double objectAngle, double dragAngle, int hit) = 0;
    // 1 mm, 2 inch, 3 pixel, 5 percent.
    virtual int GetRulerUnit() const = 0;
    // The image-effect panel for the current object, opened on its page.
    virtual void OpenEffectDialog(int page) = 0;
};

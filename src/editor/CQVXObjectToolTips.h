#pragma once
// The tooltip texts of a page's objects: position, size and angle in the
// ruler unit, a line's end points, a photo's file name and enlargement, and
// what the explanation and caution marks at a box's corners mean. The view
// only shows them.
//
// Ownership: the message host outlives the tooltips (not owned; null: no
// texts).

#include "platform/WinTypes.h"
#include "shared/CKD_PointW.h"

#include <QRect>
#include <QString>

class CQVXLayerManager;
class IQVXContextMenuHost;
struct TQVXGuideLineSet;

// The page as a tooltip reads it.
struct SQVXToolTipPage {
    const CQVXLayerManager* page = nullptr;  // the working copy; null: no tips
    int rulerUnit = 0;
    int dpi = 0;                              // of the white base
    const TQVXGuideLineSet* guides = nullptr;  // their origin is the zero point
    CKD_PointW origin;                        // the page's top-left, client pixels
};

class CQVXObjectToolTips {
public:
    explicit CQVXObjectToolTips(const IQVXContextMenuHost* messages);

    // The text of the object at the layer index with the pointer at the
    // client point; empty for none.
    QString TextAt(const SQVXToolTipPage& page, int index, POINT cursor) const;
    // The client rectangle a tooltip of the object belongs to.
    QRect ToolRect(const SQVXToolTipPage& page, int index) const;

private:
    QString Message(int number) const;

    const IQVXContextMenuHost* m_messages;
};

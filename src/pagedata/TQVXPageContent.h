#pragma once
// One page as a page-data file describes it, and the small records it holds:
// the background, the proof state, the groups and the organizer pictures.
// Plain values, copied member by member.

#include "pagedata/TQVXObjectData.h"

#include "model/TQVXGuideLineSet.h"
#include "platform/WinTypes.h"

#include <QString>

#include <vector>

// The page's background picture (the element "board").
struct TQVXPageBoard {
    QString originalPath;
    // "base64" or "filepath".
    QString formatType;
    // The file the page uses after reading (decoded, copied or as named);
    // empty when none.
    QString pictureFile;
    // Placed by the page template.
    int templateFlag = 0;
    // The name a picture stored in the page data itself (or the working
    // copy's form of it) was stored under; empty for a linked one.
    QString storedName;
};

struct TQVXPageProof {
    int update = 0;
    int proofNumber = 0;
    // As stored: year, month, day, hour, minute, second.
    QString proofTime;
    int option = 0;
};

struct TQVXGroup {
    double rotation = 0.0;
    // The written indices of the member objects, "0,2,3".
    QString memberList;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// One picture of the page's organizer set.
struct TQVXOrganizerData {
    // The number by which picture objects of the page refer to it.
    int index = 0;
    QString originalPath;
    // "base64", "filepath" or another text as written.
    QString formatType;
    double rotation = 0.0;
    // The ".base64" text of the picture, or the picture file found or copied;
    // empty when the record carries no picture.
    QString pictureFile;
};

struct TQVXPageContent {
    std::vector<COLORREF> fillAreaColours;
    // Bottom first, in file order.
    std::vector<TQVXObjectData> objects;
    std::vector<TQVXGuideLine> guideLines;
    std::vector<TQVXOrganizerData> organizerRecords;
    QString layoutPath;
    TQVXPageProof proof;
    std::vector<TQVXGroup> groups;
    int guideOriginX = 0;
    int guideOriginY = 0;
    TQVXPageBoard board;
};

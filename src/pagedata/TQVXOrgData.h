#pragma once
// One picture of the organizer-data file: its path, its rotation and the
// picture already loaded and turned. The record owns the picture until
// whoever takes the record takes it (move only), so a record left behind
// frees its own.

#include "shared/CKD_DibBuffer.h"

#include <QString>

#include <memory>

struct TQVXOrgData {
    QString path;
    double rotation = 0.0; // degrees
    std::unique_ptr<CKD_DibBuffer> picture;
};

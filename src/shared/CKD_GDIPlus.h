#pragma once
// The program's list of image encoders, searched by the image saver by format
// description. Qt's image writers need no start-up; what remains of the
// start-up object is the encoder table: JPEG, TIFF, PNG and BMP through Qt's
// writers (TIFF from the image-formats plugins, when installed) and GIF through
// giflib. One instance serves the program (GetGlobalGDIPlus); callers may
// make their own.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct ImageCodecInfo {
    QString formatDescription;  // "JPEG", "TIFF", "PNG", "BMP", "GIF"
    QString mimeType;
    QByteArray writerFormat;    // the Qt writer's format name; empty for the GIF writer
};

class CKD_GDIPlus {
public:
    CKD_GDIPlus();
    virtual ~CKD_GDIPlus() = default;

    // The first encoder whose description equals the text exactly (case-sensitive); null when none.
    const ImageCodecInfo* FindEncoder(const QString& formatDescription) const;

private:
    std::vector<ImageCodecInfo> m_encoders;
};

// The program-wide instance, made on first use.
CKD_GDIPlus& GetGlobalGDIPlus();

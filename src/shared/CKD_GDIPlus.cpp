/*
 * Builds the table of image encoders in the constructor, keeping the formats Qt can write on this
 * system plus GIF, and looks entries up by description.
 */
#include "shared/CKD_GDIPlus.h"

#include <QImageWriter>

CKD_GDIPlus::CKD_GDIPlus()
{
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    struct Known {
        const char* description;
        const char* mime;
        const char* writer;
    };
    static const Known kEncoders[] = {
        {"BMP", "image/bmp", "bmp"},
        {"JPEG", "image/jpeg", "jpeg"},
        {"GIF", "image/gif", ""},
        {"TIFF", "image/tiff", "tiff"},
        {"PNG", "image/png", "png"},
    };
    for (const Known& k : kEncoders) {
        const QByteArray writer(k.writer);
        // GIF has an empty writer name because Qt is not its writer, so it is listed without this
        // test.
        if (!writer.isEmpty() && !writable.contains(writer))
            continue;
        m_encoders.push_back({QString::fromLatin1(k.description), QString::fromLatin1(k.mime), writer});
    }
}

const ImageCodecInfo* CKD_GDIPlus::FindEncoder(const QString& formatDescription) const
{
    for (const ImageCodecInfo& info : m_encoders) {
        // The pointer aims into m_encoders and lasts as long as this object.
        if (info.formatDescription == formatDescription)
            return &info;
    }
    return nullptr;
}

CKD_GDIPlus& GetGlobalGDIPlus()
{
    static CKD_GDIPlus instance;
    return instance;
}

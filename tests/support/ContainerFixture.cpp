#include "ContainerFixture.h"

#include "definitions/XmlChecksum.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

void PutLittleEndian(QByteArray& bytes, int offset, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    }
}

void PutText(QByteArray& bytes, int offset, const QString& text)
{
    const QByteArray utf8 = text.toUtf8().left(64);
    for (int i = 0; i < utf8.size(); ++i) {
        bytes[offset + i] = utf8[i];
    }
}

} // namespace

QByteArray FixtureDigestHex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray BuildContainerBytes(const TContainerFixture& f)
{
    const int headerSize = f.formatVersion < 5 ? 544 : 560;
    QByteArray header(headerSize, '\0');
    header[0] = char(f.formatVersion);
    for (int i = 0; i < 6; ++i) {
        header[1 + i] = char(f.ids[i].size());
    }
    header[7] = char(f.pageCountByte >= 0 ? f.pageCountByte : f.thumbnails.size());
    header[8] = 2;
    header[12] = char(f.containerFlag);
    header[13] = char(f.saveStyle);
    header[15] = char(f.templateMark);
    header.replace(16, 64, QByteArray(kChecksumMarker, 64));
    for (int i = 0; i < 6; ++i) {
        PutText(header, 80 + 64 * i, f.ids[i]);
    }
    PutLittleEndian(header, 464, std::uint32_t(f.bookQueueId), 4);
    header[468] = 1;
    header[469] = char(f.referenceFolders.size());
    PutLittleEndian(header, 528, std::uint64_t(f.maskSet.size()), 8);
    PutLittleEndian(header, 536, std::uint64_t(f.sloppyBorderSet.size()), 8);
    if (headerSize == 560) {
        PutLittleEndian(header, 544, std::uint64_t(f.organizerThumbSet.size()), 8);
        PutLittleEndian(header, 552, std::uint64_t(f.selvaroData.size()), 8);
    }

    QByteArray front = header;
    for (const QString& folder : f.referenceFolders) {
        QByteArray record(2048, '\0');
        for (int i = 0; i < folder.size() && i < 1023; ++i) {
            PutLittleEndian(record, 2 * i, folder.at(i).unicode(), 2);
        }
        front += record;
    }
    for (int i = 0; i < f.thumbnails.size(); ++i) {
        QByteArray record(80, '\0');
        PutLittleEndian(record, 0, std::uint64_t(f.thumbnails.at(i).size()), 8);
        const QByteArray xml = i < f.pageXml.size() ? f.pageXml.at(i) : QByteArray();
        PutLittleEndian(record, 8, std::uint64_t(xml.size()), 8);
        record.replace(16, 64, FixtureDigestHex(f.thumbnails.at(i)));
        front += record;
    }
    QByteArray checksum = FixtureDigestHex(front);
    if (f.upperCaseChecksum) {
        checksum = checksum.toUpper();
    }
    front.replace(16, 64, checksum);

    QByteArray bytes = front + f.maskSet + f.sloppyBorderSet;
    if (headerSize == 560) {
        bytes += f.organizerThumbSet + f.selvaroData;
    }
    for (const QByteArray& thumbnail : f.thumbnails) {
        bytes += thumbnail;
    }
    for (const QByteArray& xml : f.pageXml) {
        bytes += xml;
    }
    return bytes;
}

bool WriteContainerFixture(const QString& path, const TContainerFixture& fixture)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const QByteArray bytes = BuildContainerBytes(fixture);
    return file.write(bytes) == bytes.size();
}

QByteArray BuildPageFileBytes(const QByteArray& preview, int formatVersion)
{
    QByteArray header(224, '\0');
    header[0] = char(formatVersion);
    header.replace(16, 64, QByteArray(kChecksumMarker, 64));
    PutLittleEndian(header, 144, std::uint32_t(preview.size()), 4);
    header.replace(160, 64, FixtureDigestHex(preview));
    header.replace(16, 64, FixtureDigestHex(header));
    return header + preview;
}

/*
 * Carries a command-line file from a second instance to the first over a copy-data channel. The
 * sender chooses a code from the file kind and packs the path; ReadHandOverPath is the inverse of
 * BuildHandOverRecord, so the two must change together.
 */
#include "app/InstanceHandOver.h"

#include "app/StartCommandLine.h"
#include "foundation/FileKinds.h"
#include "platform/AppMessageNumbers.h"
#include "platform/CopyData.h"

QString GetInstanceName()
{
    return QStringLiteral("QUENTARIS Rezav");
}

std::uintptr_t GetHandOverCode(UINT fileKind)
{
    if (IsBookFileKind(fileKind))
        return QVXCD_COMMANDLINE;
    if (fileKind == FILEKIND_SELVARO_DATA)
        return QVXCD_OPENSELVARO;
    if (IsPageDataFileKind(fileKind))
        return QVXCD_PAGEDATAFILE;
    return 0;
}

QByteArray BuildHandOverRecord(const QString& path)
{
    // A path of 259 units needs 2 × 260 = 520 bytes and just fits; one of 260 needs 522. The zero
    // fill supplies the closing NUL.
    const qsizetype size = std::max<qsizetype>(kHandOverRecordSize, 2 * (path.size() + 1));
    QByteArray record(size, '\0');
    for (qsizetype i = 0; i < path.size(); ++i)
        WriteLE<quint16>(record.data() + 2 * i, path.at(i).unicode());
    return record;
}

bool ReadHandOverPath(const QByteArray& record, QString* path)
{
    if (record.size() > kHandOverMaxRecordSize)
        return false;
    QString text;
    // An odd last byte is ignored. Without a NUL the caller's path stays untouched.
    for (qsizetype i = 0; i + 1 < record.size(); i += 2) {
        const auto unit = ReadLE<quint16>(record.constData() + i);
        if (unit == 0) {
            if (path)
                *path = text;
            return true;
        }
        text.append(QChar(unit));
    }
    return false;
}

bool HandOverToFirstInstance(std::uintptr_t code, const QString& path, int timeoutMs)
{
    CCopyDataClient client;
    if (!client.Connect(GetInstanceName(), timeoutMs))
        return false;
    if (code == 0)
        return true;
    int answer = 0;
    return client.Send(quint32(code), 0, BuildHandOverRecord(path), &answer, timeoutMs);
}

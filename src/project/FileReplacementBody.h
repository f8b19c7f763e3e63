#pragma once
// A page's XML written straight into a file being replaced, behind a head of
// fixed length that is filled in once the body's digest is known; small
// pieces are gathered into blocks. Write only; not shared between threads.

#include "platform/FileReplacing.h"

#include <QByteArray>
#include <QIODevice>

class CFileReplacementBody : public QIODevice {
public:
    explicit CFileReplacementBody(CFileReplacement& file) : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Writes the gathered pieces; false when the write fails.
    bool Flush()
    {
        const bool ok = m_pending.isEmpty() || m_file.Write(m_pending.constData(), m_pending.size());
        m_pending.clear();
        return ok;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_pending.size() + size > kBlock && !Flush())
            return -1;
        if (size >= kBlock)
            return m_file.Write(data, size) ? size : -1;
        m_pending.append(data, size);
        return size;
    }

private:
    static constexpr qint64 kBlock = 1 << 20;
    CFileReplacement& m_file;
    QByteArray m_pending;
};

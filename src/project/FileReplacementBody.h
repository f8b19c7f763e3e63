#pragma once
// A page's XML written straight into a file being replaced, behind a head of
// fixed length that is filled in once the body's digest is known; small
// pieces are gathered into blocks. Write only; not shared between threads.
// Over a pipelined replacement a gathered block is handed over whole, with no
// copy.

#include "platform/FileReplacing.h"

#include <QByteArray>
#include <QIODevice>

#include <utility>

template <class TFile>
class CFileReplacementBody : public QIODevice {
public:
    explicit CFileReplacementBody(TFile& file) : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Writes the gathered pieces; false when the write fails.
    bool Flush()
    {
        const bool ok = m_pending.isEmpty() || WriteBlock(m_file, std::move(m_pending));
        m_pending = QByteArray();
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
        if (m_pending.isEmpty())
            m_pending.reserve(kBlock);
        m_pending.append(data, size);
        return size;
    }

private:
    static bool WriteBlock(CFileReplacement& file, QByteArray&& block) { return file.Write(block.constData(), block.size()); }
    static bool WriteBlock(CPipelinedFileReplacement& file, QByteArray&& block) { return file.Write(std::move(block)); }

    static constexpr qint64 kBlock = 1 << 20;
    TFile& m_file;
    QByteArray m_pending;
};

#pragma once
// The floor of opening a book file, the work an open cannot avoid: every byte
// of the file read and hashed once, and each page's thumbnail and the decoded
// Base64 of its picture parts written into a cache folder, the pages on as
// many threads as the open reads pages with.

#include "project/PageDataImport.h"
#include "project/ProjectContainer.h"

#include "foundation/Base64AndDigests.h"
#include "shared/Sha256Context.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace bench_open_floor {

inline int Processors() { return int(std::max(1u, std::thread::hardware_concurrency())); }

// Reads the bytes at the offset, hashes them and writes them to the file.
inline bool CopyHashed(QFile& book, qint64 offset, qint64 length, Sha256Context& digest, const QString& target,
                QByteArray& bytes)
{
    if (!book.seek(offset))
        return false;
    bytes.resize(qsizetype(length));
    if (book.read(bytes.data(), length) != length)
        return false;
    digest.Update(bytes.constData(), int(bytes.size()));
    QFile out(target);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// The floor: every byte read and hashed once; each page's thumbnail and the
// decoded Base64 of its picture parts written into the folder, the pages on
// `threads` threads.
inline bool ReadHashAndWritePictures(const QString& path, const QString& folder, int threads)
{
    QFile file(path);
    TQVXContainerFront front;
    TQVXContainerSections sections;
    if (!file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front)
        || !LocateContainerSections(front, file.size(), &sections))
        return false;
    QDir().mkpath(folder);
    {
        // The front and the book's own sections before the pages.
        Sha256Context digest;
        QByteArray head(qsizetype(sections.thumbnailOffsets.empty() ? 0 : sections.thumbnailOffsets[0]),
                        Qt::Uninitialized);
        if (!file.seek(0) || file.read(head.data(), head.size()) != head.size())
            return false;
        digest.Update(head.constData(), int(head.size()));
    }
    const int pages = int(front.pages.size());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            QFile book(path);
            if (!book.open(QIODevice::ReadOnly)) {
                failed = true;
                return;
            }
            QByteArray bytes;
            std::vector<BYTE> decoded;
            for (int k; (k = next.fetch_add(1)) < pages;) {
                Sha256Context digest;
                if (!CopyHashed(book, sections.thumbnailOffsets[size_t(k)],
                                qint64(front.pages[size_t(k)].thumbnailLength), digest,
                                folder + QStringLiteral("/Thumbnail%1.jpg").arg(k), bytes)
                    || !book.seek(sections.pageXmlOffsets[size_t(k)])) {
                    failed = true;
                    return;
                }
                bytes.resize(qsizetype(front.pages[size_t(k)].xmlLength));
                if (book.read(bytes.data(), bytes.size()) != bytes.size()) {
                    failed = true;
                    return;
                }
                digest.Update(bytes.constData(), int(bytes.size()));
                QFile picture(folder + QStringLiteral("/picture%1.jpg").arg(k));
                if (!picture.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    failed = true;
                    return;
                }
                for (qsizetype at = bytes.indexOf("<value_"); at >= 0; at = bytes.indexOf("<value_", at)) {
                    const qsizetype start = bytes.indexOf('>', at) + 1;
                    const qsizetype end = bytes.indexOf("</value_", start);
                    if (start <= 0 || end < 0)
                        break;
                    decoded.resize(size_t((end - start) / 4 * 3 + 3));
                    const qsizetype size = DecodeBase64Block(bytes.constData() + start, end - start, decoded.data());
                    if (size < 0 || picture.write(reinterpret_cast<const char*>(decoded.data()), size) != size)
                        failed = true;
                    at = end;
                }
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    return !failed;
}

} // namespace bench_open_floor

// The floor on the open's own number of page readers, the folder removed after.
inline bool OpenFloor(const QString& book, const QString& folder)
{
    using namespace bench_open_floor;
    const bool done = ReadHashAndWritePictures(book, folder, PageImportReaderCount(Processors()));
    QDir(folder).removeRecursively();
    return done;
}

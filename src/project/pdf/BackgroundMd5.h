#pragma once
// The MD5 of bytes as they are written, hashed on a thread of its own: the
// order PDF's checksum covers the whole file, so hashing it after the file is
// written would keep the user waiting for a second pass over it. The bytes
// are copied in pieces; the writer waits only when the hashing is far behind.

#include <QByteArray>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

class CBackgroundMd5 {
public:
    CBackgroundMd5();
    ~CBackgroundMd5();
    CBackgroundMd5(const CBackgroundMd5&) = delete;
    CBackgroundMd5& operator=(const CBackgroundMd5&) = delete;

    void Add(const char* data, std::size_t size);
    // The digest of everything added, once it is hashed; nothing may be added after.
    std::array<std::uint8_t, 16> Finish();

private:
    void Hash();
    void Push(QByteArray piece);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queue;
    std::size_t m_queued = 0;
    bool m_ending = false;
    std::array<std::uint8_t, 16> m_digest{};
    // Small writes are gathered into one piece before they are handed over.
    QByteArray m_gathering;
    std::thread m_thread;
};

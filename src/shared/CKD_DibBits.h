#pragma once
// The pixel bytes of a CKD_DibBuffer, owned like a unique_ptr<BYTE[]>, with a
// stamp that says whether they may have changed since it was read. Caches of
// finished drawings compare the stamp instead of the bytes.
//
// Every way to the bytes that could write them (the non-const get() and [],
// a new block) clears the stamp; the next Stamp() then hands out one that no
// block has had before. Reading through a const record keeps it. A pointer
// taken for writing must be written through before the next Stamp(), which
// is how every filter and loader uses it.
//
// The bytes may also be another record's that nobody changes any more (a
// pool's preview in every box that shows it): they are read where they are,
// kept alive by the shared owner, and copied into a block of this record's
// own at the first way to write them.

#include "platform/WinTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

class CKD_DibBits {
public:
    CKD_DibBits() = default;
    CKD_DibBits(std::unique_ptr<BYTE[]> bytes) noexcept : m_bytes(std::move(bytes)), m_read(m_bytes.get()) {}
    // `size` bytes at `shared`, which must not change while anything holds them.
    CKD_DibBits(std::shared_ptr<const BYTE> shared, std::size_t size) noexcept
        : m_shared(shared ? std::move(shared) : nullptr), m_sharedSize(m_shared ? size : 0),
          m_read(m_shared.get()), m_isShared(bool(m_shared))
    {
    }
    // The stamp goes with the bytes it describes.
    CKD_DibBits(CKD_DibBits&& other) noexcept
        : m_bytes(std::move(other.m_bytes)), m_shared(std::move(other.m_shared)),
          m_sharedSize(std::exchange(other.m_sharedSize, 0)),
          m_read(other.m_read.exchange(nullptr, std::memory_order_relaxed)),
          m_isShared(other.m_isShared.exchange(false, std::memory_order_relaxed)),
          m_stamp(other.m_stamp.exchange(0, std::memory_order_relaxed))
    {
    }
    CKD_DibBits& operator=(CKD_DibBits&& other) noexcept
    {
        if (this != &other) {
            m_bytes = std::move(other.m_bytes);
            m_shared = std::move(other.m_shared);
            m_sharedSize = std::exchange(other.m_sharedSize, 0);
            m_read.store(other.m_read.exchange(nullptr, std::memory_order_relaxed), std::memory_order_relaxed);
            m_isShared.store(other.m_isShared.exchange(false, std::memory_order_relaxed), std::memory_order_relaxed);
            m_stamp.store(other.m_stamp.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
        }
        return *this;
    }
    CKD_DibBits& operator=(std::unique_ptr<BYTE[]> bytes) noexcept
    {
        m_bytes = std::move(bytes);
        DropShared();
        Touch();
        return *this;
    }

    void reset(BYTE* bytes = nullptr) noexcept
    {
        m_bytes.reset(bytes);
        DropShared();
        Touch();
    }

    // The bytes handed on, the record left empty.
    std::unique_ptr<BYTE[]> TakeBytes()
    {
        Own();
        std::unique_ptr<BYTE[]> bytes = std::move(m_bytes);
        DropShared();
        Touch();
        return bytes;
    }

    BYTE* get()
    {
        Own();
        Touch();
        return m_bytes.get();
    }
    const BYTE* get() const noexcept { return m_read.load(std::memory_order_acquire); }
    BYTE& operator[](std::size_t i)
    {
        Own();
        Touch();
        return m_bytes[i];
    }
    const BYTE& operator[](std::size_t i) const noexcept { return get()[i]; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    friend bool operator==(const CKD_DibBits& bits, std::nullptr_t) noexcept { return !bits; }

    // Equal for two reads with no way to a write between them; never equal
    // for different blocks or contents. 0 is never handed out.
    std::uint64_t Stamp() const noexcept;

private:
    void Touch() noexcept { m_stamp.store(0, std::memory_order_relaxed); }
    // The record's bytes are its own block (or none) from here on.
    void DropShared() noexcept
    {
        m_shared.reset();
        m_sharedSize = 0;
        m_isShared.store(false, std::memory_order_relaxed);
        m_read.store(m_bytes.get(), std::memory_order_release);
    }
    // Before any way to write: shared bytes become a copy of this record's own.
    void Own()
    {
        if (m_isShared.load(std::memory_order_acquire))
            CopyShared();
    }
    // Safe beside other threads that read the record or take it for writing
    // at the same time (page bands drawn in parallel may all reach for the
    // bytes at once): one of them copies, all get that copy. The shared bytes
    // stay held until the record's bytes are replaced, as a reader may still
    // be looking at them.
    void CopyShared();

    std::unique_ptr<BYTE[]> m_bytes;
    std::shared_ptr<const BYTE> m_shared;
    std::size_t m_sharedSize = 0;
    // What a read sees: the shared bytes until the copy, then m_bytes.
    std::atomic<const BYTE*> m_read{nullptr};
    std::atomic<bool> m_isShared{false};
    mutable std::atomic<std::uint64_t> m_stamp{0};
};

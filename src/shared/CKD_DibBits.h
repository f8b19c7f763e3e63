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
    CKD_DibBits(std::unique_ptr<BYTE[]> bytes) noexcept : m_bytes(std::move(bytes)) {}
    // `size` bytes at `shared`, which must not change while anything holds them.
    CKD_DibBits(std::shared_ptr<const BYTE> shared, std::size_t size) noexcept
        : m_shared(shared ? std::move(shared) : nullptr), m_sharedSize(m_shared ? size : 0)
    {
    }
    // The stamp goes with the bytes it describes.
    CKD_DibBits(CKD_DibBits&& other) noexcept
        : m_bytes(std::move(other.m_bytes)), m_shared(std::move(other.m_shared)),
          m_sharedSize(std::exchange(other.m_sharedSize, 0)),
          m_stamp(other.m_stamp.exchange(0, std::memory_order_relaxed))
    {
    }
    CKD_DibBits& operator=(CKD_DibBits&& other) noexcept
    {
        if (this != &other) {
            m_bytes = std::move(other.m_bytes);
            m_shared = std::move(other.m_shared);
            m_sharedSize = std::exchange(other.m_sharedSize, 0);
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
        Touch();
        return std::move(m_bytes);
    }

    BYTE* get()
    {
        Own();
        Touch();
        return m_bytes.get();
    }
    const BYTE* get() const noexcept { return m_shared ? m_shared.get() : m_bytes.get(); }
    BYTE& operator[](std::size_t i)
    {
        Own();
        Touch();
        return m_bytes[i];
    }
    const BYTE& operator[](std::size_t i) const noexcept { return get()[i]; }
    explicit operator bool() const noexcept { return m_bytes || m_shared; }
    friend bool operator==(const CKD_DibBits& bits, std::nullptr_t) noexcept { return !bits; }

    // Equal for two reads with no way to a write between them; never equal
    // for different blocks or contents. 0 is never handed out.
    std::uint64_t Stamp() const noexcept;

private:
    void Touch() noexcept { m_stamp.store(0, std::memory_order_relaxed); }
    void DropShared() noexcept
    {
        m_shared.reset();
        m_sharedSize = 0;
    }
    // Before any way to write: shared bytes become a copy of this record's own.
    void Own()
    {
        if (!m_shared)
            return;
        std::unique_ptr<BYTE[]> copy(new BYTE[m_sharedSize]);
        std::memcpy(copy.get(), m_shared.get(), m_sharedSize);
        m_bytes = std::move(copy);
        DropShared();
    }

    std::unique_ptr<BYTE[]> m_bytes;
    // Set only while m_bytes is null.
    std::shared_ptr<const BYTE> m_shared;
    std::size_t m_sharedSize = 0;
    mutable std::atomic<std::uint64_t> m_stamp{0};
};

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

#include "platform/WinTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class CKD_DibBits {
public:
    CKD_DibBits() = default;
    CKD_DibBits(std::unique_ptr<BYTE[]> bytes) noexcept : m_bytes(std::move(bytes)) {}
    // The stamp goes with the bytes it describes.
    CKD_DibBits(CKD_DibBits&& other) noexcept
        : m_bytes(std::move(other.m_bytes)), m_stamp(other.m_stamp.exchange(0, std::memory_order_relaxed))
    {
    }
    CKD_DibBits& operator=(CKD_DibBits&& other) noexcept
    {
        if (this != &other) {
            m_bytes = std::move(other.m_bytes);
            m_stamp.store(other.m_stamp.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
        }
        return *this;
    }
    CKD_DibBits& operator=(std::unique_ptr<BYTE[]> bytes) noexcept
    {
        m_bytes = std::move(bytes);
        Touch();
        return *this;
    }

    void reset(BYTE* bytes = nullptr) noexcept
    {
        m_bytes.reset(bytes);
        Touch();
    }

    // The bytes handed on, the record left empty.
    std::unique_ptr<BYTE[]> TakeBytes() noexcept
    {
        Touch();
        return std::move(m_bytes);
    }

    BYTE* get() noexcept
    {
        Touch();
        return m_bytes.get();
    }
    const BYTE* get() const noexcept { return m_bytes.get(); }
    BYTE& operator[](std::size_t i) noexcept
    {
        Touch();
        return m_bytes[i];
    }
    const BYTE& operator[](std::size_t i) const noexcept { return m_bytes[i]; }
    explicit operator bool() const noexcept { return bool(m_bytes); }
    friend bool operator==(const CKD_DibBits& bits, std::nullptr_t) noexcept { return !bits.m_bytes; }

    // Equal for two reads with no way to a write between them; never equal
    // for different blocks or contents. 0 is never handed out.
    std::uint64_t Stamp() const noexcept;

private:
    void Touch() noexcept { m_stamp.store(0, std::memory_order_relaxed); }

    std::unique_ptr<BYTE[]> m_bytes;
    mutable std::atomic<std::uint64_t> m_stamp{0};
};

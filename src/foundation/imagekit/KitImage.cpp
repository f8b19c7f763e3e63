/*
 * Keeps a pixel buffer and works out sizes and row addresses from the rectangle, so a caller
 * changing the buffer through Pixels() must keep its length at width x height x 4.
 */
#include "foundation/imagekit/KitImage.h"

#include <algorithm>

CKitImage::CKitImage(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_rect = RECT{0, 0, width, height};
    // Widened before multiplying, since the product of two large ints could overflow.
    m_pixels.assign(std::size_t(width) * std::size_t(height) * 4u, 0);
}

int CKitImage::Width() const { return std::max(0, int(m_rect.right - m_rect.left)); }

int CKitImage::Height() const { return std::max(0, int(m_rect.bottom - m_rect.top)); }

BYTE* CKitImage::Row(int y)
{
    if (y < 0 || y >= Height() || m_pixels.empty())
        return nullptr;
    return m_pixels.data() + std::size_t(y) * std::size_t(Width()) * 4u;
}

const BYTE* CKitImage::Row(int y) const { return const_cast<CKitImage*>(this)->Row(y); }

#pragma once
// The Exif and TIFF tags of one image as a block of property items, plus the
// picture's pixel size after orientation (set by the image loaders). The object
// owns one allocation holding the items followed by their values; every value
// pointer points into it. Items parsed from a SIGMA maker note are kept apart
// and point into the maker note's value inside the same block.

#include "platform/PropertyItem.h"

#include <QString>

#include <memory>
#include <vector>

class CKD_ExifData {
public:
    CKD_ExifData() = default;
    virtual ~CKD_ExifData() = default;
    CKD_ExifData(const CKD_ExifData&) = delete;
    CKD_ExifData& operator=(const CKD_ExifData&) = delete;

    // Copies a block (block size bytes, items first) and aims the value pointers
    // at the copy. A block whose items or values do not lie inside it is refused
    // (the object is left empty). Returns the number of items taken.
    virtual UINT SetPropertyItems(UINT blockSize, UINT count, const PropertyItem* items);
    virtual void Clear();

    // The first item of the block with the tag; the maker-note items are not searched.
    const PropertyItem* FindItem(int tag) const;

    // A JPEG file or a bare TIFF/Exif block in memory; true when the Exif directory was read.
    bool ParseExifBlock(const BYTE* bytes, std::size_t size);
    // The file's Exif directory (Photoshop files through their Exif resource).
    bool ReadFromFile(const QString& path);
    // All items a decoder reports for the file, with the oriented pixel size.
    bool ReadFromFileGdiplus(const QString& path);

    UINT GetBlockSize() const { return m_blockSize; }
    UINT GetCount() const { return m_count; }
    const PropertyItem* GetItems() const { return reinterpret_cast<const PropertyItem*>(m_block.get()); }
    const std::vector<std::unique_ptr<PropertyItem>>& GetMakerNoteItems() const { return m_makerNoteItems; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetPixelSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }

private:
    void ParseSigmaMakerNote(bool bigEndian, DWORD makerNoteOffset);

    UINT m_blockSize = 0;
    UINT m_count = 0;
    std::unique_ptr<BYTE[]> m_block;
    std::vector<std::unique_ptr<PropertyItem>> m_makerNoteItems;
    int m_width = 0;
    int m_height = 0;
};

/*
 * Packs property values into one allocation, and encodes and decodes the little-endian numbers
 * they hold. BuildPropertyBlock sizes the item table and the values together, then fills both in
 * one pass.
 */
#include "shared/PropertyBlock.h"

#include <cstring>

PropertyBlock BuildPropertyBlock(const std::vector<PropertyValue>& values)
{
    std::size_t total = values.size() * sizeof(PropertyItem);
    for (const PropertyValue& v : values)
        total += std::size_t(v.bytes.size());
    PropertyBlock block;
    block.bytes = std::make_unique<BYTE[]>(total);
    std::memset(block.bytes.get(), 0, total);
    block.size = UINT(total);
    block.count = UINT(values.size());
    BYTE* valueAt = block.bytes.get() + values.size() * sizeof(PropertyItem);
    for (std::size_t i = 0; i < values.size(); ++i) {
        PropertyItem item;
        item.id = values[i].id;
        item.type = values[i].type;
        item.length = DWORD(values[i].bytes.size());
        // The pointer is an absolute address inside this allocation. It stays valid when the
        // PropertyBlock is moved, but bytes copied elsewhere would still point back here. An empty
        // value gets a null pointer.
        item.value = item.length ? valueAt : nullptr;
        std::memcpy(valueAt, values[i].bytes.constData(), item.length);
        // Values follow each other without padding: after a SHORT the next value starts 2 bytes
        // on.
        valueAt += item.length;
        std::memcpy(block.bytes.get() + i * sizeof(PropertyItem), &item, sizeof item);
    }
    return block;
}

QByteArray PropertyShort(WORD v)
{
    QByteArray b(2, '\0');
    WriteLE<WORD>(b.data(), v);
    return b;
}

QByteArray PropertyLong(DWORD v)
{
    QByteArray b(4, '\0');
    WriteLE<DWORD>(b.data(), v);
    return b;
}

QByteArray PropertyRational(DWORD numerator, DWORD denominator)
{
    return PropertyLong(numerator) + PropertyLong(denominator);
}

bool ReadPropertyNumber(const PropertyItem* item, DWORD* value)
{
    if (!item || !item->value)
        return false;
    if (item->type == PropertyTagTypeShort && item->length >= 2) {
        *value = ReadLE<WORD>(item->value);
        return true;
    }
    // A signed long is returned as its raw bits, so -1 reads as 4294967295. On failure *value is
    // left unchanged.
    if ((item->type == PropertyTagTypeLong || item->type == PropertyTagTypeSLONG) && item->length >= 4) {
        *value = ReadLE<DWORD>(item->value);
        return true;
    }
    return false;
}

#pragma once
// Building a block of property items: the items one after the other, then
// their values in item order, every value pointer aimed at its value inside the
// block. This is the form CKD_ExifData::SetPropertyItems takes.

#include "platform/PropertyItem.h"

#include <QByteArray>

#include <memory>
#include <vector>

struct PropertyValue {
    DWORD id = 0;
    WORD type = 0;
    QByteArray bytes;  // little-endian
};

struct PropertyBlock {
    std::unique_ptr<BYTE[]> bytes;
    UINT size = 0;
    UINT count = 0;

    PropertyItem* Items() const { return reinterpret_cast<PropertyItem*>(bytes.get()); }
};

PropertyBlock BuildPropertyBlock(const std::vector<PropertyValue>& values);

// Little-endian value bytes of the common types.
QByteArray PropertyShort(WORD v);
QByteArray PropertyLong(DWORD v);
QByteArray PropertyRational(DWORD numerator, DWORD denominator);

// The value of an item as a SHORT or a LONG (a SHORT widened); false when the
// item is missing or too short.
bool ReadPropertyNumber(const PropertyItem* item, DWORD* value);

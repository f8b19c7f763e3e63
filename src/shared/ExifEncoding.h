#pragma once
// Turning property items back into file metadata: a little-endian TIFF
// structure (IFD0, the Exif directory, IFD1 with the embedded thumbnail) for
// the Exif segment of a JPEG file, and the ICC profile as APP2 segments.

#include "platform/PropertyItem.h"

#include <QByteArray>

#include <vector>

// The JPEG segments (markers included) that carry the items: APP1 "Exif" and,
// for an ICC profile item, APP2 "ICC_PROFILE" segments. An Exif structure that
// cannot fit one segment loses its thumbnail first, then is left out.
QByteArray BuildJpegMetadataSegments(const std::vector<const PropertyItem*>& items);

// A little-endian TIFF file with the items added: a new IFD0 holding the
// file's own entries (its layout tags always win) and the items, with the
// Exif directory, is appended and the header pointed at it. The file
// unchanged when it is not a readable little-endian TIFF.
QByteArray AddItemsToTiffFile(const QByteArray& tiff, const std::vector<const PropertyItem*>& items);

// Inserts segments after the SOI marker and any APP0 segment of a JPEG stream.
QByteArray InsertJpegSegments(const QByteArray& jpeg, const QByteArray& segments);

// The profile of a JPEG stream reassembled from its APP2 "ICC_PROFILE" segments
// (walks only the header segments); empty when there is none or it is incomplete.
QByteArray ExtractJpegIccProfile(const BYTE* data, std::size_t size);

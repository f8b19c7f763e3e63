#pragma once
// The image-resource block that carries a JPEG file's IPTC record: the APP13
// payload "Photoshop 3.0\0" followed by resources, each a four-letter
// signature, a 16-bit id, a padded Pascal name and padded data. The IPTC record
// is the "8BIM" resource 0x0404. Resources other than the IPTC record are kept
// as they stand when the payload is rebuilt.

#include "platform/WinTypes.h"

#include <QByteArray>

#include <vector>

struct SKitImageResource {
    QByteArray signature; // four bytes, usually "8BIM"
    WORD id = 0;
    QByteArray name;      // the Pascal string's characters, without the length byte
    QByteArray data;
};

constexpr WORD kImageResourceIptc = 0x0404;

// The fixed start of the payload: "Photoshop 3.0" and a zero byte.
const QByteArray& PhotoshopApp13Signature();

// Reads a payload; false when it does not start with the signature or a
// resource runs past its end. Trailing bytes too short for a resource header
// are ignored.
bool ParsePhotoshopApp13(const QByteArray& payload, std::vector<SKitImageResource>* resources);

// The signature followed by the resources in order.
QByteArray BuildPhotoshopApp13(const std::vector<SKitImageResource>& resources);

// The data of the first "8BIM" IPTC resource, or null when there is none.
const SKitImageResource* FindIptcResource(const std::vector<SKitImageResource>& resources);

// Sets the IIM stream as the IPTC resource: replaces the data of an existing
// one, or puts a new one first. An empty stream removes the resource.
void SetIptcResource(std::vector<SKitImageResource>* resources, const QByteArray& iim);

/*
 * Splits a Photoshop APP13 payload into its resources, joins them again, and finds, replaces or
 * removes the one holding the IPTC data. An edit runs from ParsePhotoshopApp13 through
 * SetIptcResource to BuildPhotoshopApp13, and the other resources keep their order and contents.
 * Parser and builder must agree on the padding: name field and data each fill an even number of
 * bytes, while the stored lengths leave the padding out.
 */
#include "foundation/imagekit/KitPhotoshopResources.h"

#include <algorithm>

namespace {

constexpr qsizetype kMinResourceHeader = 4 + 2 + 2 + 4; // signature, id, empty name, size

bool IsIptcResource(const SKitImageResource& resource)
{
    return resource.id == kImageResourceIptc && resource.signature == "8BIM";
}

} // namespace

const QByteArray& PhotoshopApp13Signature()
{
    // The explicit length keeps the closing zero byte, which is part of the signature and would be
    // lost if the text were measured as a C string.
    static const QByteArray signature("Photoshop 3.0\0", 14);
    return signature;
}

bool ParsePhotoshopApp13(const QByteArray& payload, std::vector<SKitImageResource>* resources)
{
    resources->clear();
    if (!payload.startsWith(PhotoshopApp13Signature()))
        return false;
    const auto* data = reinterpret_cast<const BYTE*>(payload.constData());
    const qsizetype size = payload.size();
    qsizetype pos = PhotoshopApp13Signature().size();
    // A rest too short for a header is ignored and the result is still true. A resource cut off
    // later gives false, with those before it left in the list.
    while (size - pos >= kMinResourceHeader) {
        SKitImageResource resource;
        resource.signature = payload.mid(pos, 4);
        resource.id = ReadBE<WORD>(data + pos + 4);
        pos += 6;
        // The name's length byte and characters together take an even count.
        const qsizetype nameLength = data[pos];
        // Length byte plus characters, rounded up to even: a name of 0 or 1 characters takes 2
        // bytes, one of 2 or 3 takes 4.
        const qsizetype nameField = (nameLength + 2) & ~qsizetype(1);
        if (size - pos < nameField + 4)
            return false;
        resource.name = payload.mid(pos + 1, nameLength);
        pos += nameField;
        const quint64 dataLength = ReadBE<DWORD>(data + pos);
        pos += 4;
        if (dataLength > quint64(size - pos))
            return false;
        resource.data = payload.mid(pos, qsizetype(dataLength));
        pos += qsizetype(dataLength);
        // Odd data is followed by a padding byte; the minimum accepts a last resource that lacks
        // it.
        if (dataLength & 1)
            pos = std::min(pos + 1, size);
        resources->push_back(std::move(resource));
    }
    return true;
}

QByteArray BuildPhotoshopApp13(const std::vector<SKitImageResource>& resources)
{
    QByteArray out = PhotoshopApp13Signature();
    char field[4];
    for (const SKitImageResource& resource : resources) {
        // The parser expects exactly four bytes here, so a shorter signature is filled with spaces
        // and a longer one cut.
        out.append(resource.signature.leftJustified(4, ' ', true));
        WriteBE<WORD>(field, resource.id);
        out.append(field, 2);
        // The length has to fit one byte, so longer names are cut to 255.
        const qsizetype nameLength = std::min<qsizetype>(resource.name.size(), 255);
        out.append(char(nameLength));
        out.append(resource.name.left(nameLength));
        // An even name makes an odd field together with its length byte, so it is the even one
        // that needs the zero.
        if ((nameLength & 1) == 0)
            out.append('\0');
        WriteBE<DWORD>(field, DWORD(resource.data.size()));
        out.append(field, 4);
        out.append(resource.data);
        if (resource.data.size() & 1)
            out.append('\0');
    }
    return out;
}

const SKitImageResource* FindIptcResource(const std::vector<SKitImageResource>& resources)
{
    // The pointer returned leads into the vector and holds only until the vector is changed.
    const auto it = std::find_if(resources.begin(), resources.end(), IsIptcResource);
    return it == resources.end() ? nullptr : &*it;
}

void SetIptcResource(std::vector<SKitImageResource>* resources, const QByteArray& iim)
{
    const auto it = std::find_if(resources->begin(), resources->end(), IsIptcResource);
    // Empty data removes the resource instead of leaving one without content. Only the first match
    // is touched.
    if (iim.isEmpty()) {
        if (it != resources->end())
            resources->erase(it);
        return;
    }
    if (it != resources->end()) {
        // Replacing just the data keeps the resource's name and its place in the list.
        it->data = iim;
        return;
    }
    SKitImageResource resource;
    resource.signature = "8BIM";
    resource.id = kImageResourceIptc;
    resource.data = iim;
    resources->insert(resources->begin(), std::move(resource));
}

#pragma once
// Reader of a book spec file: the pages of one product, the page shapes
// (white bases) with their areas and drawing objects, the conversions to
// other products, the overlap previews and the variable pages of the
// automatic layout. The file is streamed, not held: the handler keeps what
// the product needs.
//
// A load: construct with the product (or assign the handler's selectors),
// Verify the path, Load it; on failure show the error text and Clear. The
// project and the automatic layout take what they need out of the handler.

#include "definitions/CQVXXmlBookSpecContentHandler.h"
#include "definitions/CQVXXmlTemplateFile.h"

#include <QString>

class CQVXXmlBookSpec : public CQVXXmlTemplateFile {
public:
    CQVXXmlBookSpec() = default;
    CQVXXmlBookSpec(const QString& booktype, const QString& size, const QString& page, const QString& finish)
        : m_handler(booktype, size, page, finish)
    {
    }

    void Clear() override { m_handler.DeleteAll(); }

    // Parses the file into the handler. Runs no file test and empties
    // nothing first: what an earlier load read stays (until Clear), and so
    // does what this one read before it failed. False with the error text
    // when the file is malformed, a handler check stopped it or no page set
    // accepts the product.
    bool Load(const QString& path);

    CQVXXmlBookSpecContentHandler& GetHandler() { return m_handler; }
    const CQVXXmlBookSpecContentHandler& GetHandler() const { return m_handler; }

private:
    CQVXXmlBookSpecContentHandler m_handler;
};

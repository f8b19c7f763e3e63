#pragma once
// Reader of an order form: the sheet that the order PDF of a product carries
// (its fonts and text streams) and the name and typed parameters of the order
// file. The caller runs Verify on the path, then Load, and copies what it
// needs out of the handler.

#include "definitions/CQVXXmlOrderFormContentHandler.h"
#include "definitions/CQVXXmlTemplateFile.h"

#include <QString>

class CQVXXmlOrderForm : public CQVXXmlTemplateFile {
public:
    // Empties the fonts, streams and file parameters; the file name stays.
    void Clear() override;

    // Parses the file into the handler, appending to what it holds. False
    // with the parser's "<line> Line:<message>" text as the error text, or
    // the general read error when the parser reported nothing.
    bool Load(const QString& path);

    CQVXXmlOrderFormContentHandler& GetHandler() { return m_handler; }
    const CQVXXmlOrderFormContentHandler& GetHandler() const { return m_handler; }

private:
    CQVXXmlOrderFormContentHandler m_handler;
};

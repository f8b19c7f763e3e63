#pragma once
// The two ways every XML file of the program is read: whole into a tree for a
// read function, or streamed through SAX handlers. Neither interprets the
// document; the callers' read functions and handlers do. Both are reentrant
// and run on any thread. Parsing is safe: see platform/XmlFileParser.h.

#include "platform/XmlDom.h"
#include "platform/XmlSax.h"

#include <QString>

#include <functional>

// Reads the document; 0 for success. It may keep the document beyond the
// call by moving it out (element handles stay valid with it).
using XmlDomReadFunction = std::function<HRESULT(CXmlDocument& document)>;

// The read function's result when the document loaded; 1 without calling it
// when the file is missing, unreadable or not well formed; E_FAIL when the
// read function throws.
unsigned int LoadXmlDomFile(const QString& path, const XmlDomReadFunction& read);

// 0 when the whole file was parsed and no handler stopped it; the handler's
// code when one stopped it; 1 when the file is missing, unreadable or not well
// formed (what was wrong goes to the error handler). Either handler may be
// null.
unsigned int ParseXmlFileWithSax(const QString& path, ISAXContentHandler* content, ISAXErrorHandler* errors);

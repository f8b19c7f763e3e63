#pragma once
// Base of the program's SAX error handlers: reports that a derived handler
// does not take are ignored. Owned by the caller of the parse, like the
// content handlers.

#include "platform/XmlSax.h"

class CSAXErrorHandler : public ISAXErrorHandler {
public:
    void error(int, const QString&) override {}
    void fatalError(int, const QString&) override {}
    void ignorableWarning(int, const QString&) override {}
};

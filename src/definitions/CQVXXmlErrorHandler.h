#pragma once
// The error handler that every SAX reader of a definition file parses with:
// it keeps the last report as "<line> Line:<parser message>", which the
// reader turns into its error text when the parse fails.

#include "platform/XmlSax.h"

#include <QString>

class CQVXXmlErrorHandler : public ISAXErrorHandler {
public:
    void error(int line, const QString& message) override { Report(line, message); }
    void fatalError(int line, const QString& message) override { Report(line, message); }
    void ignorableWarning(int line, const QString& message) override { Report(line, message); }

    const QString& GetErrorText() const { return m_errorText; }

private:
    void Report(int line, const QString& message);

    QString m_errorText;
};

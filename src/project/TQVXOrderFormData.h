#pragma once
// The order form of a product as the book keeps it for the PDF output: the
// PDF fonts, the text streams, the order file's name and its typed
// parameters. Copied out of the order-form reader, so the book holds no
// reader.

#include "definitions/TQVXOrderFormFont.h"
#include "definitions/TQVXXmlFileStream.h"
#include "definitions/TQVXXmlStreamOrder.h"

#include <QString>

#include <vector>

struct TQVXOrderFormData {
    // Verifies and parses folder + file; the lists become the file's. False,
    // the lists untouched, with message kMsgDefinitionFileFailed (file test) or kMsgDefinitionFileUnreadable (parse)
    // formatted with the file name and the reader's text.
    bool Load(const QString& folder, const QString& file);

    QString errorText;
    std::vector<TQVXOrderFormFont> fonts;
    std::vector<TQVXXmlStreamOrder> streamOrders;
    QString name;
    std::vector<TQVXXmlFileStream> fileStreams;
};

#pragma once
// Messages of the book's definition files and their formatting.

#include <QString>

// The message formatted with the file name and the reader's own text.
QString FormatDefinitionFileMessage(int number, const QString& fileName, const QString& readerText);

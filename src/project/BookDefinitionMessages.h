#pragma once
// Messages of the book's definition files and their formatting.

#include <QString>

// A definition file missing, outside its folder or with a failed checksum.
constexpr int kMessageDefinitionFileFailed = 5007;
// A definition file that does not parse, or a spec without the product.
constexpr int kMessageDefinitionFileBroken = 5008;
// A page whose white base the spec does not define.
constexpr int kMessageWhiteBaseMissing = 41003;

// The message formatted with the file name and the reader's own text.
QString FormatDefinitionFileMessage(int number, const QString& fileName, const QString& readerText);

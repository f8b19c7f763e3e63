#pragma once
// One lookup per level of the book index: the first entry of that level's
// list whose id equals `id` without regard to case is copied into `value`.
// When none matches the record stays as it was and the result is still true:
// the next query of the index is the one that finds nothing.

#include <QString>

class CQVXXmlBookIndex;
struct TQVXColorSpace;
struct TQVXXMLValue;

bool LookupBookTypeValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index);
bool LookupSizeValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index);
bool LookupPageValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index);
bool LookupFinishValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index);
bool LookupColorSpaceValue(const QString& id, TQVXColorSpace* value, const CQVXXmlBookIndex& index);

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

struct TQVXBookSpecData;

// The definition of the book with these five values, through the office's
// book index (loaded here, or the one given, which the lookups move on). The
// colour space's profile file goes into `colorSpaceFile` when given. False
// when the index does not load, a level finds nothing or the spec fails.
bool LoadBookSpecByValues(TQVXBookSpecData& spec, const QString& bookType, const QString& size, const QString& page,
                          const QString& finish, const QString& colorSpace, QString* colorSpaceFile);
bool LoadBookSpecByValuesFromIndex(TQVXBookSpecData& spec, const QString& bookType, const QString& size,
                                   const QString& page, const QString& finish, const QString& colorSpace,
                                   QString* colorSpaceFile, CQVXXmlBookIndex& index);
// The office's book index, verified and loaded; false when it does not.
bool LoadOfficeBookIndex(CQVXXmlBookIndex& index);

#pragma once
// The conversion rules of a book definition, as free functions over the
// spec: the list test and the white-base rule table.

#include "foundation/CQVXConvertRule.h"

#include <QString>

#include <vector>

struct TQVXBookSpecData;

// The list split at "," into non-empty tokens: the single token "ALL"
// (without case) matches every value, otherwise a token equal to the value
// without case. An empty list matches nothing.
bool MatchConvertList(const QString& list, const QString& value);

// One rule per source white-base name of the source's conversions to the
// book type (compared exactly), each with all the target names of its entry;
// the table is emptied first. Entries are taken in name order.
void BuildConvertRuleTable(const QString& bookTypeValue, const TQVXBookSpecData& source,
                           std::vector<CQVXConvertRule>& table);

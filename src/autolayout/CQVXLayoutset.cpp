/*
 * Copies a set's name, flag and items; other fields stay empty.
 */
#include "autolayout/CQVXLayoutset.h"

#include "definitions/TQVXLayoutSet.h"

CQVXLayoutset::CQVXLayoutset(const TQVXLayoutSet& set) : name(set.name), user(set.custom), items(set.items) {}

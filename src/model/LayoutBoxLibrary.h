#pragma once
// The box library ("boxData.xml" in the data folder): many layouts in one XML
// file, read at start-up into the application's catalogue and written back,
// sorted by folder, at exit.

#include "platform/WinTypes.h"

class CQVXLayoutBox;
class CQVXLayoutBoxArray;
class CXmlDocument;

// The read function for LoadXmlDomFile: appends the library's layouts to
// those the array holds. Incomplete entries are skipped one by one (a folder
// without path, a file entry without name or display name, an item without
// one of its values); area names keep their case and every location has fit
// 0. Non-zero, adding nothing, without the root element.
HRESULT ReadBoxData(CXmlDocument& document, CQVXLayoutBoxArray* array);

// -1, 0 or 1 by the folders compared code unit by code unit, as unsigned
// 16-bit values, with case: the order in which the library is written.
int CompareLayoutBoxFolders(const CQVXLayoutBox& first, const CQVXLayoutBox& second);

#pragma once
// The drawing objects of a white base as the book spec file writes them:
// "*-line", "*-quadrangle" and "*-path" elements and the "line" and "arc"
// segments inside a path. Colours are hexadecimal digits without a prefix.

#include "definitions/CQVXXmlBezierObj.h"
#include "definitions/CQVXXmlDrawObjBase.h"
#include "platform/WinTypes.h"
#include "platform/XmlSax.h"

#include <QStringView>

#include <memory>

// The object of an element named "line", "quadrangle" or "path" (the name
// without its "wb-" or "pdf-" prefix); null for any other name. A quadrangle
// whose type is not one of the three kinds comes back as a standard one with
// *result set to E_INVALIDARG; *result is left alone otherwise.
std::unique_ptr<CQVXXmlDrawObjBase> ReadBookSpecDrawObject(QStringView kind, const CSAXAttributes& attributes,
                                                           HRESULT* result);

// Adds a "line" or "arc" child to the path; other names change nothing.
void ReadBookSpecPathSegment(CQVXXmlBezierObj& path, QStringView name, const CSAXAttributes& attributes);

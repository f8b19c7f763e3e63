/*
 * Answers questions about page objects by finding their concrete kind with dynamic casts. The flag
 * lookups hand out pointers into the object itself, so a caller can read and write the flag
 * through one call. The fix-box value is built on the test for a qualifying box, and the two file
 * checks compare only the values passed in, without touching the disk.
 */
#include "editor/ObjectCommandRules.h"

#include "model/CQVXBox.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "model/TQVX_LayerObject_Shape.h"
#include "shared/CKD_LayerObject_Ellipse.h"
#include "shared/CKD_LayerObject_Rectangle.h"


// The pointer is valid only as long as the object lives. A new lockable kind needs its own branch
// here, or it is reported as having no flag.
int* QVXLockFlagOf(CKD_LayerObjBase& object)
{
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(&object))
        return &box->lockValue;
    if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(&object))
        return &text->locked;
    if (auto* rectangle = dynamic_cast<TQVX_LayerObject_Shape<CKD_LayerObject_Rectangle>*>(&object))
        return &rectangle->locked;
    if (auto* ellipse = dynamic_cast<TQVX_LayerObject_Shape<CKD_LayerObject_Ellipse>*>(&object))
        return &ellipse->locked;
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object))
        return &line->locked;
    return nullptr;
}

int* QVXExplanationFlagOf(CKD_LayerObjBase& object)
{
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(&object))
        return &box->description;
    if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(&object))
        return &text->description;
    return nullptr;
}

bool QVXIsExplanationObject(const CKD_LayerObjBase& object)
{
    // The cast only lets the lookup be shared; the flag is read and not written.
    const int* flag = QVXExplanationFlagOf(const_cast<CKD_LayerObjBase&>(object));
    return flag && *flag != 0;
}

bool QVXIsFixBoxTarget(const CKD_LayerObjBase& object, bool grouped)
{
    const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object);
    return !grouped && box && box->templateBox && !box->illustration;
}

int QVXFixBoxMovableValue(const std::vector<TQVXLayerObjWithIndex>& selected, const std::vector<bool>& grouped)
{
    // The tests run from left to right, so an empty list or a null first object is caught before
    // it is dereferenced.
    if (selected.empty() || !selected.front().object || grouped.empty() ||
        !QVXIsFixBoxTarget(*selected.front().object, grouped.front()))
        return 0;
    // The static cast holds because the test above has already proved the kind and a non-null
    // template box.
    const auto* first = static_cast<const CQVX_LayerObject_Box*>(selected.front().object);
    return first->templateBox->movable ? 0 : 1;
}

bool QVXIsLinkedFileChanged(const QDateTime& stored, const QDateTime& current)
{
    if (stored.isNull() && current.isNull())
        return false;
    // msecsTo gives 0 for an invalid time, which would pass as unchanged, so validity comes first.
    // A difference of 499 ms is unchanged, 500 ms is changed.
    if (stored.isValid() && current.isValid())
        return qAbs(stored.msecsTo(current)) >= 500;
    return true;
}

bool QVXIsBoxInFolder(const CQVX_LayerObject_Box& box, const QString& folder)
{
    if (box.originalPath.isEmpty())
        return false;
    // "/photos/a.jpg" lies in "/photos", but not in "/photos/" or "/"; subfolders do not count.
    const int slash = box.originalPath.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 && box.originalPath.left(slash) == folder;
}

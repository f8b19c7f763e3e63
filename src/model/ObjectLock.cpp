/*
 * Decides whether a page object is locked by trying the known object classes in turn and reading
 * the lock field of the one that fits. Boxes and texts are also locked through their description
 * mark, which depends on the template editing setting.
 */
#include "model/ObjectLock.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/TQVX_LayerObject_Shape.h"
#include "model/IModelSettings.h"
#include "shared/CKD_LayerObject_Ellipse.h"
#include "shared/CKD_LayerObject_Rectangle.h"

bool IsObjectLocked(const CKD_LayerObjBase& object)
{
    const bool templateEditing = GetModelSettings().IsTemplateEditing();
    // With lockValue 0 and description 1 a box is locked in normal editing and free while
    // templates are edited; with lockValue 1 it is locked in both.
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->lockValue != 0 || (box->description != 0 && !templateEditing);
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->locked != 0 || (text->description != 0 && !templateEditing);
    // Shapes and lines have no description test, so template editing does not change their answer.
    if (const auto* rectangle = dynamic_cast<const TQVX_LayerObject_Shape<CKD_LayerObject_Rectangle>*>(&object))
        return rectangle->locked != 0;
    if (const auto* ellipse = dynamic_cast<const TQVX_LayerObject_Shape<CKD_LayerObject_Ellipse>*>(&object))
        return ellipse->locked != 0;
    if (const auto* line = dynamic_cast<const CQVX_LayerObject_Line*>(&object))
        return line->locked != 0;
    return false;
}

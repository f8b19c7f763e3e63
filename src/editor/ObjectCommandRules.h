#pragma once
// The decisions of the page view's object and page commands: the lock and
// explanation flags of each kind, the fix-box value, and when a linked image
// file counts as changed.

#include <QDateTime>
#include <QString>

#include <vector>

class CKD_LayerObjBase;
class CQVX_LayerObject_Box;
struct TQVXLayerObjWithIndex;

// The object's own lock flag; null for a kind without one (groups).
int* QVXLockFlagOf(CKD_LayerObjBase& object);
// The explanation flag of an image box or text; null for other kinds.
int* QVXExplanationFlagOf(CKD_LayerObjBase& object);
bool QVXIsExplanationObject(const CKD_LayerObjBase& object);

// The movable flag the fix-box command gives every qualifying box (an
// ungrouped image box with a template box that is no illustration): the
// negation of the first selected object's when that one qualifies, else 0.
// `grouped` tells for each entry whether it belongs to a group.
int QVXFixBoxMovableValue(const std::vector<TQVXLayerObjWithIndex>& selected, const std::vector<bool>& grouped);
bool QVXIsFixBoxTarget(const CKD_LayerObjBase& object, bool grouped);

// A linked file counts as changed unless its new time and the stored one are
// both valid and less than half a second apart, or both null.
bool QVXIsLinkedFileChanged(const QDateTime& stored, const QDateTime& current);
// The box's image lies in the folder: its original path's parent, compared
// exactly.
bool QVXIsBoxInFolder(const CQVX_LayerObject_Box& box, const QString& folder);

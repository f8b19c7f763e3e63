// The parts of CQVXLayerManager that read or write fields of one kind of
// object: description flags, work-folder copies of pictures, colours, and the
// stroke widths and picture offsets that follow a change of size or unit.

#include "model/CQVXLayerManager.h"

#include "model/LengthUnits.h"
#include "model/ModelServices.h"
#include "shared/NumericUtils.h"

bool CQVXLayerManager::IsDescriptionObject(const CKD_LayerObjBase& object)
{
    (void)object;
    return false;
}

void CQVXLayerManager::CopyPictureToWorkFolder(CKD_LayerObjBase& object)
{
    (void)object;
}

void CQVXLayerManager::ConvertObjectColors(CKD_LayerObjBase& object, const QString& fromProfile,
                                           const QString& toProfile)
{
    (void)object, (void)fromProfile, (void)toProfile;
}

void CQVXLayerManager::ResizeObjectDetails(CKD_LayerObjBase& object, double factor, bool convertStrokes, int dpi)
{
    (void)object, (void)factor, (void)convertStrokes, (void)dpi;
}

void CQVXLayerManager::FitObjectDetails(CKD_LayerObjBase& object, double scale,
                                        const std::function<CKD_PointW(CKD_PointW)>& place, int dpi)
{
    (void)object, (void)scale, (void)place, (void)dpi;
}

void CQVXLayerManager::DeriveStrokeWidths(int toUnit, int dpi)
{
    (void)toUnit, (void)dpi;
}

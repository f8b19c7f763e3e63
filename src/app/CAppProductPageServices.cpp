/*
 * Passes each question of the product pages straight to the application. The option getters and
 * setters work on one live options record, so a value set here is the one the next getter reads,
 * and nothing is written to disk in these methods.
 */
#include "app/CAppProductPageServices.h"

#include "app/CAppWebServices.h"
#include "app/CQuentarisZuzav2App.h"
#include "dialogs/project/IProductImageClient.h"
#include "web/CQVXServerClient.h"

int CAppProductPageServices::GetFileSaveStyle() const { return m_app.Options().fileSaveStyle; }

void CAppProductPageServices::SetFileSaveStyle(int style) { m_app.Options().fileSaveStyle = style; }

int CAppProductPageServices::GetDefaultColorSpace() const { return m_app.Options().defaultColorSpace; }

void CAppProductPageServices::SetDefaultColorSpace(int position) { m_app.Options().defaultColorSpace = position; }

bool CAppProductPageServices::GetSelvaroProduct(TQVXSelvaroProduct* product) const
{
    const TQVXSelvaroPhotoList& list = m_app.SelvaroPhotoList();
    // No folder means no product: the caller's record is left untouched. A null product only asks
    // whether one is there.
    if (list.GetFolderCount() == 0)
        return false;
    if (product)
        *product = list.GetProduct();
    return true;
}

std::unique_ptr<IProductImageClient> CAppProductPageServices::CreateProductImageClient()
{
    // Each call makes a new client, owned by the caller.
    return std::make_unique<CQVXServerClient>(InstalledWebRoles());
}

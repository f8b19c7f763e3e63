#pragma once
// The product pages' view of the application: the file save style and the
// default colour-space position of the options, the product of a loaded
// Selvaro photo list, and a service client for each product-picture job.

#include "dialogs/project/ProductPageServices.h"

class CQuentarisZuzav2App;

class CAppProductPageServices : public IProductPageServices {
public:
    explicit CAppProductPageServices(CQuentarisZuzav2App& app) : m_app(app) {}

    int GetFileSaveStyle() const override;
    void SetFileSaveStyle(int style) override;
    int GetDefaultColorSpace() const override;
    void SetDefaultColorSpace(int position) override;
    bool GetSelvaroProduct(TQVXSelvaroProduct* product) const override;
    std::unique_ptr<IProductImageClient> CreateProductImageClient() override;

private:
    CQuentarisZuzav2App& m_app;
};

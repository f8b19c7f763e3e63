#pragma once
// What the product pages of the new-project dialog need from the application:
// the file save style and default colour-space position (read for the lists,
// stored by OK before the project is created), the loaded Selvaro photo list's
// product, and a client of the maker's service for product pictures. The
// application installs its implementation; until one is installed the pages
// use style 1, no default colour space, no photo list, and every picture job
// finds no entry, as offline.

#include <memory>

class IProductImageClient;
struct TQVXSelvaroProduct;

class IProductPageServices {
public:
    virtual ~IProductPageServices() = default;

    virtual int GetFileSaveStyle() const = 0;
    // Also what a project created afterwards takes as its save style.
    virtual void SetFileSaveStyle(int style) = 0;
    virtual int GetDefaultColorSpace() const = 0;
    virtual void SetDefaultColorSpace(int position) = 0;
    // True with the product when a Selvaro photo list is loaded.
    virtual bool GetSelvaroProduct(TQVXSelvaroProduct* product) const = 0;
    // A new client for one picture job (used on the job's thread only); null
    // when there is none.
    virtual std::unique_ptr<IProductImageClient> CreateProductImageClient() = 0;
};

// Not owned; the installer keeps it alive until it installs another or null.
void SetProductPageServices(IProductPageServices* services);
IProductPageServices* GetProductPageServices();

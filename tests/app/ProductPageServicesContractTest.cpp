// What the new-project dialog's product pages read and store through the
// application, as the fake of tests/support answers and as the application's
// adapter answers over its options and a loaded Selvaro photo list. The same
// cases run on both. The picture client's talk with the maker's service is
// the web layer's to check; here only that each job gets one.

#include "app/CAppProductPageServices.h"
#include "app/CAppProjectServices.h"
#include "app/CQuentarisZuzav2App.h"
#include "dialogs/project/IProductImageClient.h"
#include "project/IProjectSettings.h"

#include "support/FakeProductPageServices.h"

#include "SelvaroListFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CAppProductPagesSubject {
public:
    IProductPageServices& Services() { return m_services; }
    // Reads the style through the project services and not through the pages' own, so the test
    // sees that a stored choice reaches new books.
    int NewBooksSaveStyle() { return m_app.ProjectServices().GetSettings().GetCurrentSaveStyle(); }
    // A Selvaro hand-over of one folder with one photo, naming the product when given.
    void LoadSelvaroList(const TQVXSelvaroProduct* product)
    {
        ASSERT_TRUE(m_app.LoadSelvaroData(WriteSelvaroList(QDir(m_folder.path()), {QStringLiteral("Trip")}, product)));
    }

private:
    // The folder comes first because the registry file lies in it. A fresh folder for each subject
    // also means that no choices are left from another test, and it is removed only after the
    // application is gone.
    QTemporaryDir m_folder;
    CQuentarisZuzav2App m_app{m_folder.filePath(QStringLiteral("registry.ini"))};
    CAppProductPageServices m_services{m_app};
};

class CFakeProductPagesSubject {
public:
    CFakeProductPagesSubject() { m_services.server = std::make_shared<SFakePictureServer>(); }
    IProductPageServices& Services() { return m_services; }
    int NewBooksSaveStyle() { return m_settings.GetCurrentSaveStyle(); }
    void LoadSelvaroList(const TQVXSelvaroProduct* product)
    {
        // A null product stands for a list that names none: an empty product is stored, which
        // differs from having loaded no list at all.
        m_services.selvaro = product ? *product : TQVXSelvaroProduct{};
    }

private:
    // Has to stand above m_services, which gets a pointer to it and passes the save style on to
    // it.
    CFakeProjectSettings m_settings;
    CFakeProductPageServices m_services{&m_settings};
};

template <class TSubject>
class ProductPageServicesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using ProductPageServicesSubjects = ::testing::Types<CFakeProductPagesSubject, CAppProductPagesSubject>;
TYPED_TEST_SUITE(ProductPageServicesContract, ProductPageServicesSubjects);

TYPED_TEST(ProductPageServicesContract, StoredChoicesAreAnsweredAndTheSaveStyleGoesToNewBooks)
{
    IProductPageServices& services = this->subject.Services();
    // Two different styles are stored in turn, so neither a fixed answer nor one kept from the
    // first round can pass.
    for (int style : {3, 2}) {
        services.SetFileSaveStyle(style);
        EXPECT_EQ(services.GetFileSaveStyle(), style);
        EXPECT_EQ(this->subject.NewBooksSaveStyle(), style);
    }
    for (int position : {2, 0}) {
        // Positions are stored as given, and 0 after 2 shows that the first position is a choice
        // like the others and not taken for "nothing stored".
        services.SetDefaultColorSpace(position);
        EXPECT_EQ(services.GetDefaultColorSpace(), position);
    }
}

TYPED_TEST(ProductPageServicesContract, TheProductIsTheLoadedPhotoListsOnly)
{
    IProductPageServices& services = this->subject.Services();
    TQVXSelvaroProduct product;
    // A marker value: when no list is loaded, the answer is false and the caller's product must
    // not be written to.
    product.bookType = QStringLiteral("untouched");
    EXPECT_FALSE(services.GetSelvaroProduct(&product));
    EXPECT_EQ(product.bookType, QStringLiteral("untouched"));

    TQVXSelvaroProduct named;
    named.state = 1;
    named.bookType = QStringLiteral("PHOTO");
    named.size = QStringLiteral("A4");
    named.page = QStringLiteral("24");
    named.finish = QStringLiteral("matte");
    // The same services object is asked before and after loading, so it has to look at the current
    // list each time.
    this->subject.LoadSelvaroList(&named);
    ASSERT_TRUE(services.GetSelvaroProduct(&product));
    EXPECT_EQ(product.state, 1);
    EXPECT_EQ(product.bookType, named.bookType);
    EXPECT_EQ(product.size, named.size);
    EXPECT_EQ(product.page, named.page);
    EXPECT_EQ(product.finish, named.finish);
}

TYPED_TEST(ProductPageServicesContract, AListNamingNoProductAnswersAnEmptyOne)
{
    this->subject.LoadSelvaroList(nullptr);
    TQVXSelvaroProduct product;
    // Here the old text must disappear. A loaded list without a product still answers true and
    // overwrites the caller's product with empty values, unlike the case with no list.
    product.bookType = QStringLiteral("left over");
    ASSERT_TRUE(this->subject.Services().GetSelvaroProduct(&product));
    EXPECT_EQ(product.state, 0);
    EXPECT_EQ(product.bookType, QString());
}

TYPED_TEST(ProductPageServicesContract, EveryPictureJobGetsAClientOfItsOwn)
{
    // Both clients are kept alive until the comparison. Were the first one freed early, the second
    // could be given the same address and the check would mislead.
    const std::unique_ptr<IProductImageClient> first = this->subject.Services().CreateProductImageClient();
    const std::unique_ptr<IProductImageClient> second = this->subject.Services().CreateProductImageClient();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
}

} // namespace

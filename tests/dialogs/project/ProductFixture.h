#pragma once
// The catalogue the product-page tests use: a book index over the two-product
// definition set (with a hidden book type first, a hidden size, a book type
// without page counts or finishes, page counts 32, 48, 24, two colour spaces
// and a text reference as a display text), the services the pages reach, and
// helpers that pick list entries as the user does.

#include "dialogs/project/CQVXProductPicture.h"

#include "foundation/AppFolders.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/widgets/CKD_ImageWndOrg.h"

#include "support/DefinitionFixtures.h"
#include "support/FakeProductPageServices.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

inline QByteArray ProductIndexXml()
{
    return R"(<bookindex id="bookindex" version="1" checksum="">
 <booktype>
  <booktype-item val="OLD" visible="false">Old book</booktype-item>
  <booktype-item val="PHOTO">#booktype['PHOTO']</booktype-item>
  <booktype-item val="CARD">Card</booktype-item>
 </booktype>
 <size>
  <size-set booktype="PHOTO">
   <size-item val="B5" visible="false">B5</size-item>
   <size-item val="A4">A4 portrait</size-item>
   <size-item val="SQ">Square</size-item>
  </size-set>
  <size-set booktype="CARD"><size-item val="SQ">Square</size-item></size-set>
 </size>
 <page>
  <page-set booktype="PHOTO" size="A4"><page-item val="4">4 pages</page-item></page-set>
  <page-set booktype="PHOTO" size="SQ">
   <page-item val="32">32 pages</page-item>
   <page-item val="48">48 pages</page-item>
   <page-item val="24">24 pages</page-item>
  </page-set>
 </page>
 <finish>
  <finish-set booktype="PHOTO" page="24"><finish-item val="gloss">Gloss</finish-item></finish-set>
  <finish-set booktype="PHOTO"><finish-item val="matte">Matte</finish-item><finish-item val="gloss">Gloss</finish-item></finish-set>
 </finish>
 <colorspace>
  <colorspace-set>
   <colorspace-item val="cmyk" filepath="color/Coated.icc">CMYK</colorspace-item>
   <colorspace-item val="srgb" filepath="color/sRGB.icc">sRGB</colorspace-item>
  </colorspace-set>
 </colorspace>
 <spec booktype="PHOTO" size="SQ" page="24" filepath="products/sq24/bookspec.xml"/>
 <spec filepath="products/photo/bookspec.xml"/>
 <orderform filepath="products/photo/orderform.xml"/>
 <ui filepath="products/photo/ui.xml"/>
 <xmlfmt filepath="products/photo/xmlfmt.xml"/>
</bookindex>
)";
}

// A tiny JPEG of that width (4 x n pixels), so tests can tell pictures apart.
inline QByteArray TinyJpeg(int width)
{
    QImage image(width, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

inline void Choose(QComboBox* list, int position)
{
    ASSERT_NE(list, nullptr);
    ASSERT_LT(position, list->count());
    list->setCurrentIndex(position);
    emit list->activated(position);
}

inline QStringList Entries(const QComboBox* list)
{
    QStringList entries;
    for (int i = 1; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

inline int ShownWidth(const CKD_ImageWndOrg* window)
{
    return window->HasImage() ? int(window->GetImage().header->bmi.biWidth) : 0;
}

class CProductTest : public ::testing::Test {
protected:
    CProductTest() : pageServices(&book.services)
    {
        const int numbers[] = {8011, 8012, 8013, 8014, 8015, 8016, 8017, 8018, 8035, 40008};
        for (int number : numbers)
            book.messages.m_messages.insert(number, QStringLiteral("M%1 %s %s").arg(number));
        book.definitions.m_charset.AddListEntry(QStringLiteral("booktype"), QStringLiteral("PHOTO"), QStringLiteral("Photo book"));
        dataRoot = GetAppFolderPath(APPFOLDER_DATA_ROOT);
        // The square book also comes with 24 pages.
        QByteArray square = BookSpecFixtureXml();
        square.replace(R"(size="SQ" page="2")", R"(size="SQ" page="24")");
        WriteFixtureFile(QDir(dataRoot).filePath("products/sq24"), "bookspec.xml", MakeChecksummedXml(square));
        indexPath = WriteFixtureFile(dataRoot, QStringLiteral("bookindex.xml"), MakeChecksummedXml(ProductIndexXml()));
    }

    // The numbers of the boxes shown, plain or with a formatted text.
    std::vector<int> Shown() const
    {
        std::vector<int> numbers = ui.ShownNumbers();
        for (const QString& text : ui.m_texts)
            numbers.push_back(text.mid(1, text.indexOf(u' ') - 1).toInt());
        return numbers;
    }

    void StorePicture(const QString& code, const QByteArray& bytes)
    {
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_PRODUCTIMAGE), code + QStringLiteral(".jpg"), bytes);
    }

    CProjectFixture book;
    CFakeUiServices ui;
    CFakeProductPageServices pageServices;
    QString dataRoot;
    QString indexPath;
};

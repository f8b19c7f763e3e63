#pragma once
// A checksummed definition set of two products of one photo book, as the
// project loads it: the book spec, the order form, the PDF dialog's option
// form and the stream formats; beside them the automatic layout's product
// (AutoLayoutSpecFixtureXml).
//
//   "PHOTO" / "A4" / "4" / "matte": cover, spread, inner, inner; 300 dpi.
//   "PHOTO" / "SQ" / "2" / "matte": square cover and inner; 300 dpi.
//
// White bases (internal unit = pixels / 300 x 25,400):
//   cover     5200 x 3508 px, origin (118, 118), a dashed centre line, a
//             PDF crop mark, two proof areas ("back", "front")
//   spread    4960 x 3508 px, origin (59, 59), guide stops, an image-box area
//             "photo", a layout box "spread-layout", a PDF line
//   inner     2480 x 3508 px (A4), origin (59, 59), a layout box "inner-layout"
//   sq-cover, sq-inner  2400 x 2400 px
// The A4 product converts to itself (its page-data files come back into
// it) and to the square one.
//
// Header only: the project test programs link what it uses.

#include "definitions/TQVXColorSpace.h"
#include "definitions/TQVXXMLValue.h"
#include "foundation/AppFolders.h"

#include "support/DefinitionFixtures.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QDir>
#include <QString>

// The chosen catalogue values of one product.
struct SBookProduct {
    TQVXXMLValue bookType;
    TQVXXMLValue size;
    TQVXXMLValue pageCount;
    TQVXXMLValue finish;
    TQVXColorSpace colorSpace;
};

inline SBookProduct MakeBookProduct(const char* size, const char* pageCount, bool pdfOutput = true)
{
    SBookProduct product;
    product.bookType =
        TQVXXMLValue{QStringLiteral("PHOTO"), QStringLiteral("Photo book"), 1, 0, 1, pdfOutput ? 1 : 0};
    product.size = TQVXXMLValue{QString::fromLatin1(size), QString::fromLatin1(size)};
    product.pageCount = TQVXXMLValue{QString::fromLatin1(pageCount), QString::fromLatin1(pageCount)};
    product.finish = TQVXXMLValue{QStringLiteral("matte"), QStringLiteral("Matte")};
    product.colorSpace =
        TQVXColorSpace{QStringLiteral("cmyk"), QStringLiteral("color/Coated.icc"), QStringLiteral("CMYK")};
    return product;
}

// The four-page A4 book; with pdfOutput false it is produced as JPEG files.
inline SBookProduct FourPageBook(bool pdfOutput = true) { return MakeBookProduct("A4", "4", pdfOutput); }
inline SBookProduct SquareBook() { return MakeBookProduct("SQ", "2"); }

// The book spec document without its declaration, checksum="" on the root.
inline QByteArray BookSpecFixtureXml()
{
    return R"(<bookspec checksum="">
 <page-set booktype="PHOTO" size="A4" page="4">
  <document file="cover" iofilename="cover" pdftitle="Cover">Cover</document>
  <document file="spread" iofilename="" pdftitle="Pages 1-2">Pages 1-2</document>
  <document file="inner" iofilename="p03" pdftitle="Page 3">Page 3</document>
  <document file="inner" iofilename="p04" pdftitle="Page 4">Page 4</document>
 </page-set>
 <page-set booktype="PHOTO" size="SQ" page="2">
  <document file="sq-cover" iofilename="cover" pdftitle="Cover">Cover</document>
  <document file="sq-inner" iofilename="p01" pdftitle="Page 1">Page 1</document>
 </page-set>
 <files>
  <datafile id="cover" filepath="cover.xml">
   <whitebase width="5200" height="3508" dpi="300" origin-x="118" origin-y="118"/>
   <name>Cover</name>
   <finish-area x="118" y="118" width="4964" height="3272"/>
   <adsorb left="118" right="118" top="118" bottom="118"/>
   <fill-area x="0" y="0" width="5200" height="3508"/>
   <pdf-pagesize width="5200" height="3508" offset-x="0" offset-y="0"/>
   <proof-area x="0" y="0" width="2600" height="3508">back</proof-area>
   <proof-area x="2600" y="0" width="2600" height="3508">front</proof-area>
   <wb-line dash="1" color="ff0000" opacity="100" x1="2600" y1="0" x2="2600" y2="3508"/>
   <pdf-quadrangle type="STANDERD" s-color="000000" s-opacity="100" f-color="000000" f-opacity="100" x="0" y="0" width="118" height="118"/>
  </datafile>
  <datafile id="spread" filepath="spread.xml">
   <whitebase width="4960" height="3508" dpi="300" origin-x="59" origin-y="59"/>
   <name>Spread</name>
   <finish-area x="59" y="59" width="4842" height="3390"/>
   <h-guideline-stop y="1754"/>
   <v-guideline-stop x="2480"/>
   <fill-area x="0" y="0" width="4960" height="3508"/>
   <al-box-mount-area boxid="spread-layout" x="59" y="59" width="4842" height="3390" max-x="0" max-y="0" max-width="4960" max-height="3508"/>
   <box-area boxid="photo" name="Photo">
    <box-mount-area offset="left" x="300" y="300" width="1800" height="2400" max-x="0" max-y="0" max-width="2480" max-height="3508"/>
   </box-area>
   <pdf-pagesize width="4960" height="3508" offset-x="0" offset-y="0"/>
   <pdf-line dash="" color="000000" opacity="100" x1="2480" y1="0" x2="2480" y2="59"/>
  </datafile>
  <datafile id="inner" filepath="inner.xml">
   <whitebase width="2480" height="3508" dpi="300" origin-x="59" origin-y="59"/>
   <name>Page</name>
   <finish-area x="59" y="59" width="2362" height="3390"/>
   <fill-area x="0" y="0" width="2480" height="3508"/>
   <al-box-mount-area boxid="inner-layout" x="59" y="59" width="2362" height="3390" max-x="0" max-y="0" max-width="2480" max-height="3508"/>
   <pdf-pagesize width="2480" height="3508" offset-x="0" offset-y="0"/>
  </datafile>
  <datafile id="sq-cover" filepath="sq-cover.xml">
   <whitebase width="4800" height="2400" dpi="300"/>
   <name>Square cover</name>
   <finish-area x="0" y="0" width="4800" height="2400"/>
   <pdf-pagesize width="4800" height="2400" offset-x="0" offset-y="0"/>
  </datafile>
  <datafile id="sq-inner" filepath="sq-inner.xml">
   <whitebase width="2400" height="2400" dpi="300"/>
   <name>Square page</name>
   <finish-area x="0" y="0" width="2400" height="2400"/>
   <pdf-pagesize width="2400" height="2400" offset-x="0" offset-y="0"/>
  </datafile>
 </files>
 <converts booktype="PHOTO" size="A4">
  <conv booktype="PHOTO" size="A4,SQ" page="ALL" finish="ALL"><conv-rule from="4" to="2"/></conv>
 </converts>
</bookspec>
)";
}

inline QByteArray OrderFormFixtureXml()
{
    return R"(<orderform checksum="">
 <file name="order.pdf"><file-param type="DATE">today</file-param><file-param>PHOTO</file-param></file>
 <font id="F1" name="Noto Sans CJK JP" subtype="Type0" encoding="UniJIS-UCS2-H"/>
 <stream><item>BT /F1 12 Tf</item><param>1</param></stream>
</orderform>
)";
}

inline QByteArray OptionFormFixtureXml()
{
    return R"(<form checksum=""><area width="400" height="300"/><label bounds="0,0,100,20">Copies</label></form>
)";
}

inline QByteArray StreamFormatFixtureXml()
{
    return R"(<xmlfmt checksum=""><stream><item>first</item><param>one</param></stream></xmlfmt>
)";
}

// The automatic layout's product, in a book spec of its own: "PHOTO" / "AL"
// in 20, 24 and 28 pages (cover, two spreads, then pages) and "PHOTO" / "CV"
// in 3 and 4 pages, all covers. At 254 dpi a pixel is 100 internal units.
//
//   cover   2000 x 1000 px; box-area set "cover-boxes": area "a" inner
//           (100, 100)-(1900, 900), outer the whole page
//   page    1000 x 1000 px; set "page-boxes": area "a" inner (50, 50)-(950, 950),
//           outer the whole page
//   spread  2000 x 1000 px; set "spread-left": area "left" inner
//           (50, 50)-(950, 950), outer (0, 0)-(1000, 1000); set "spread-right":
//           area "right" inner (1050, 50)-(1950, 950), outer (1000, 0)-(2000, 1000)
//
// Every page's document text is its template reference ("Cover", "Spread",
// "Page"); the variable pages are cover, spread and page.
inline QByteArray AutoLayoutSpecFixtureXml()
{
    const auto document = [](const char* file, const char* text) {
        return QByteArray("  <document file=\"") + file + "\" iofilename=\"\" pdftitle=\"\">" + text + "</document>\n";
    };
    QByteArray xml = "<bookspec checksum=\"\">\n";
    for (int pages : {20, 24, 28}) {
        xml += " <page-set booktype=\"PHOTO\" size=\"AL\" page=\"" + QByteArray::number(pages) + "\">\n";
        xml += document("cover", "Cover") + document("spread", "Spread") + document("spread", "Spread");
        for (int i = 3; i < pages; ++i)
            xml += document("page", "Page");
        xml += " </page-set>\n";
    }
    for (int pages : {3, 4}) {
        xml += " <page-set booktype=\"PHOTO\" size=\"CV\" page=\"" + QByteArray::number(pages) + "\">\n";
        for (int i = 0; i < pages; ++i)
            xml += document("cover", "Cover");
        xml += " </page-set>\n";
    }
    xml += R"( <files>
  <datafile id="cover" filepath="al-cover.xml">
   <whitebase width="2000" height="1000" dpi="254"/>
   <name>Cover</name>
   <finish-area x="0" y="0" width="2000" height="1000"/>
   <box-area boxid="cover-boxes" name="Cover photos">
    <box-mount-area offset="a" x="100" y="100" width="1800" height="800" max-x="0" max-y="0" max-width="2000" max-height="1000"/>
   </box-area>
   <pdf-pagesize width="2000" height="1000" offset-x="0" offset-y="0"/>
  </datafile>
  <datafile id="page" filepath="al-page.xml">
   <whitebase width="1000" height="1000" dpi="254"/>
   <name>Page</name>
   <finish-area x="0" y="0" width="1000" height="1000"/>
   <box-area boxid="page-boxes" name="Page photos">
    <box-mount-area offset="a" x="50" y="50" width="900" height="900" max-x="0" max-y="0" max-width="1000" max-height="1000"/>
   </box-area>
   <pdf-pagesize width="1000" height="1000" offset-x="0" offset-y="0"/>
  </datafile>
  <datafile id="spread" filepath="al-spread.xml">
   <whitebase width="2000" height="1000" dpi="254"/>
   <name>Spread</name>
   <finish-area x="0" y="0" width="2000" height="1000"/>
   <box-area boxid="spread-left" name="Left photos">
    <box-mount-area offset="left" x="50" y="50" width="900" height="900" max-x="0" max-y="0" max-width="1000" max-height="1000"/>
   </box-area>
   <box-area boxid="spread-right" name="Right photos">
    <box-mount-area offset="right" x="1050" y="50" width="900" height="900" max-x="1000" max-y="0" max-width="1000" max-height="1000"/>
   </box-area>
   <pdf-pagesize width="2000" height="1000" offset-x="0" offset-y="0"/>
  </datafile>
 </files>
 <autolayout><variable-page>cover,spread,page</variable-page></autolayout>
</bookspec>
)";
    return xml;
}

// Where the set lies and its file names (relative to the folder).
struct SBookDefinitionSet {
    QString folder; // ends with "/"
    QString specFile = QStringLiteral("bookspec.xml");
    QString orderFormFile = QStringLiteral("orderform.xml");
    QString optionFormFile = QStringLiteral("ui.xml");
    QString streamFormatFile = QStringLiteral("xmlfmt.xml");
    QString autoLayoutSpecFile = QStringLiteral("alspec.xml");

    QString PathOf(const QString& file) const { return folder + file; }
};

// Writes the set below the data root of the test's per-user tree (in
// `subfolder`), each file checksummed as the program's writers do.
inline SBookDefinitionSet WriteBookDefinitionSet(const QString& subfolder = QStringLiteral("products/photo"))
{
    SBookDefinitionSet set;
    const QString root = GetAppFolderPath(APPFOLDER_DATA_ROOT);
    EXPECT_FALSE(root.isEmpty()) << "no data root";
    set.folder = QDir(root).filePath(subfolder) + u'/';
    WriteFixtureFile(set.folder, set.specFile, MakeChecksummedXml(BookSpecFixtureXml()));
    WriteFixtureFile(set.folder, set.orderFormFile, MakeChecksummedXml(OrderFormFixtureXml()));
    WriteFixtureFile(set.folder, set.optionFormFile, MakeChecksummedXml(OptionFormFixtureXml()));
    WriteFixtureFile(set.folder, set.streamFormatFile, MakeChecksummedXml(StreamFormatFixtureXml()));
    WriteFixtureFile(set.folder, set.autoLayoutSpecFile, MakeChecksummedXml(AutoLayoutSpecFixtureXml()));
    return set;
}

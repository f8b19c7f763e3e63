#pragma once
// The automatic layout engine over a working book of the fixture's automatic
// layout product (BookDefinitionFixtures.h), with the book index offering its
// page counts, and helpers to write box files and add boxes to pages.

#include "autolayout/CQVXAutoLayoutEngine.h"

#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"

#include "support/FakeAutoLayoutHost.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"

#include <QStringList>

#include <array>
#include <vector>

#include <gtest/gtest.h>

// Page indices of the 28-page book.
constexpr int kCoverPage = 0;
constexpr int kFirstSpread = 1;
constexpr int kSecondSpread = 2;
constexpr int kFirstPage = 3;

// A box file for the box-area set: one location per rectangle (percent of
// the area, x1 y1 x2 y2).
inline QByteArray BoxFileText(const char* boxId, const char* area, const std::vector<std::array<double, 4>>& boxes)
{
    QByteArray text = QByteArray("[information]\nboxid=") + boxId + "\n";
    int n = 0;
    for (const auto& b : boxes) {
        text += "[num" + QByteArray::number(++n) + "]\noffset=" + area + "\nx1=" + QByteArray::number(b[0])
            + "\ny1=" + QByteArray::number(b[1]) + "\nx2=" + QByteArray::number(b[2])
            + "\ny2=" + QByteArray::number(b[3]) + "\nrotate=0\n";
    }
    return text;
}

// `count` boxes side by side over the whole area.
inline QByteArray RowBoxFileText(const char* boxId, const char* area, int count)
{
    std::vector<std::array<double, 4>> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back({i * 100.0 / count, 0.0, (i + 1) * 100.0 / count, 100.0});
    return BoxFileText(boxId, area, boxes);
}

// The index of the product: AL with the page counts given, CV with 3 pages;
// the four-page A4 book of the definition set besides.
inline QByteArray AutoLayoutIndexXml(const QList<QByteArray>& alPages)
{
    QByteArray items;
    for (const QByteArray& pages : alPages)
        items += "<page-item val=\"" + pages + "\">" + pages + "</page-item>";
    return R"(<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo book</booktype-item></booktype>
 <size><size-set booktype="PHOTO">
  <size-item val="AL">AL</size-item><size-item val="CV">CV</size-item><size-item val="A4">A4</size-item>
 </size-set></size>
 <page>
  <page-set booktype="PHOTO" size="AL">)" + items + R"(</page-set>
  <page-set booktype="PHOTO" size="CV"><page-item val="3">3</page-item></page-set>
  <page-set booktype="PHOTO" size="A4"><page-item val="4">4</page-item></page-set>
 </page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="cmyk" filepath="color/Coated.icc">CMYK</colorspace-item></colorspace-set></colorspace>
 <spec size="A4" filepath="products/photo/bookspec.xml"/>
 <spec filepath="products/photo/alspec.xml"/>
 <orderform filepath="products/photo/orderform.xml"/>
 <ui filepath="products/photo/ui.xml"/>
 <xmlfmt filepath="products/photo/xmlfmt.xml"/>
</bookindex>
)";
}

class AutoLayoutEngineTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override
    {
        messages.m_messages.insert(kMsgDefinitionUnusablePhoto, QStringLiteral("Cannot place %s"));
        WriteBookIndex(AutoLayoutIndexXml({"20", "24", "28"}));
        ASSERT_TRUE(CreateAutoBook("AL", "28"));
    }

    // A new working book of the product, from the automatic layout's spec
    // unless another is named.
    bool CreateAutoBook(const char* size, const char* pages, const QString& specFile = QString())
    {
        const SBookProduct product = MakeBookProduct(size, pages);
        auto book = std::make_unique<CProject>();
        const bool created = book->CreateProject(
            definitionSet.folder, specFile.isEmpty() ? definitionSet.autoLayoutSpecFile : specFile, definitionSet.orderFormFile,
            definitionSet.optionFormFile, definitionSet.streamFormatFile, product.bookType, product.size,
            product.pageCount, product.finish, product.colorSpace);
        EXPECT_TRUE(created) << book->lastErrorText.toStdString();
        engine.SetProject(std::move(book));
        return created;
    }

    CProject& Book() { return *engine.GetProject(); }
    const CQVXLayerManager& Page(int page) { return *Book().GetCurrentState(page); }

    // The image boxes of the page in stacking order.
    std::vector<const CQVX_LayerObject_Box*> Boxes(int page)
    {
        std::vector<const CQVX_LayerObject_Box*> boxes;
        const CQVXLayerManager& state = Page(page);
        for (int i = 0; i < state.GetObjectCount(); ++i) {
            if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(state.GetObjectAt(i)))
                boxes.push_back(box);
        }
        return boxes;
    }

    // Pushes a changed copy of the page's current state.
    template <class Change>
    void ChangePage(int page, Change change)
    {
        CQVXLayerManagerList* history = Book().GetPageHistory(page);
        ASSERT_NE(history, nullptr);
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        ASSERT_NE(state, nullptr);
        change(*state);
        history->Push(*state);
    }

    // An empty image box at the rectangle (internal unit, the pages' unit).
    static std::unique_ptr<CQVX_LayerObject_Box> MakeBox(const CKD_RectW& rect, double angle = 0.0)
    {
        auto box = std::make_unique<CQVX_LayerObject_Box>();
        box->rect = rect;
        box->angle = angle;
        box->templateBox = std::make_unique<CQVXBox>();
        return box;
    }

    void AddBox(int page, const CKD_RectW& rect, double angle = 0.0)
    {
        ChangePage(page, [&](CQVXLayerManager& state) { ASSERT_GE(state.AddObject(MakeBox(rect, angle)), 0); });
    }

    // The box file in the folder (an APPFOLDER_ number); its path.
    static QString WriteBoxFile(int folderId, const QString& name, const QByteArray& text)
    {
        return WriteFixtureFile(GetAppFolderPath(folderId) + u'/', name, text);
    }

    CFakeUiServices ui;
    FakeAutoLayoutHost host;
    CQVXAutoLayoutEngine engine{host, &ui, services};
};

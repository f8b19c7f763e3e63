#pragma once
// A ready book for project tests: every service the project reaches is faked
// and installed (message table, definition services, the page model's roles,
// the project's roles), the two-product definition set is written, and
// CreateBook makes a new CProject of one of its products.
//
// Use it as a member of a test fixture, or derive a fixture from
// CProjectTest. Header only: the project test programs link what it uses.

#include "project/CProject.h"

#include "foundation/AppFolders.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"

#include "support/BookDefinitionFixtures.h"
#include "support/DefinitionFixtures.h"
#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"
#include "support/FakeProjectServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

class CProjectFixture {
public:
    CProjectFixture()
    {
        messages.m_messages.insert(kMsgDefinitionFileFailed, QStringLiteral("Cannot use %s: %s"));
        messages.m_messages.insert(kMsgDefinitionFileUnreadable, QStringLiteral("Cannot read %s: %s"));
        messages.m_messages.insert(kMsgDefinitionWhiteBaseMissing, QStringLiteral("The page shape %s is not defined."));
        messages.m_messages.insert(kMsgDefinitionFileMissing, QStringLiteral("The file is missing."));
        messages.m_messages.insert(kMsgDefinitionChecksumInvalid, QStringLiteral("The file is damaged."));
        definitionSet = WriteBookDefinitionSet();
    }

    // A new project of the product (the four-page A4 book by default) in
    // `project`; false with the failure reported to the running test.
    // With `roles` the book is made on those project roles and the fixture's
    // model fakes, else on the installed services.
    bool CreateBook(const SBookProduct& product = FourPageBook(), IProjectServices* roles = nullptr)
    {
        project = roles ? std::make_unique<CProject>(TQVXBookRoles{*roles, model}) : std::make_unique<CProject>();
        const bool created = project->CreateProject(
            definitionSet.folder, definitionSet.specFile, definitionSet.orderFormFile, definitionSet.optionFormFile,
            definitionSet.streamFormatFile, product.bookType, product.size, product.pageCount, product.finish,
            product.colorSpace);
        EXPECT_TRUE(created) << project->lastErrorText.toStdString();
        return created;
    }

    // Pushes a changed copy of the page's current state: `change` receives
    // the copy (in the page's unit) to add objects or groups to.
    template <class Change>
    void ChangePage(int page, Change change)
    {
        CQVXLayerManagerList* history = project ? project->GetPageHistory(page) : nullptr;
        ASSERT_NE(history, nullptr) << "no page " << page;
        std::unique_ptr<CKD_LayerManager> copy = history->GetCurrent(false);
        auto* state = dynamic_cast<CQVXLayerManager*>(copy.get());
        ASSERT_NE(state, nullptr);
        change(*state);
        history->Push(*state);
    }

    // The book index that offers just the four-page A4 photo book, its book
    // spec at `specFile` below the data root.
    static QByteArray OneBookIndexXml(const QByteArray& specFile = "products/photo/bookspec.xml")
    {
        return R"(<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo book</booktype-item></booktype>
 <size><size-set booktype="PHOTO"><size-item val="A4">A4</size-item></size-set></size>
 <page><page-set><page-item val="4">4</page-item></page-set></page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="cmyk" filepath="color/Coated.icc">CMYK</colorspace-item></colorspace-set></colorspace>
 <spec filepath=")" + specFile + R"("/>
 <orderform filepath="products/photo/orderform.xml"/>
 <ui filepath="products/photo/ui.xml"/>
 <xmlfmt filepath="products/photo/xmlfmt.xml"/>
</bookindex>
)";
    }

    // Writes `index` (checksummed) as the data root's book index and names it
    // to the project.
    void WriteBookIndex(const QByteArray& index = OneBookIndexXml())
    {
        WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/', QStringLiteral("index/bookindex.xml"),
                         MakeChecksummedXml(index));
        services.bookIndexPath = QStringLiteral("index/bookindex.xml");
    }

    // Lets the project's loading-state calls reach the page model's role, as
    // the application wires them.
    void ForwardLoadingState()
    {
        services.onSetLoadingState = [this](int version, bool asTemplate) {
            model.loadingFormatVersion = version;
            model.loadingTemplate = asTemplate;
        };
    }

    CFakeFoundationServices messages;
    CFakeDefinitionServices definitions;
    CFakeModelServices model;
    CFakeProjectServices services;
    SBookDefinitionSet definitionSet;
    std::unique_ptr<CProject> project;
};

// A fixture with the four-page A4 book created before each test.
class CProjectTest : public ::testing::Test, public CProjectFixture {
protected:
    void SetUp() override { ASSERT_TRUE(CreateBook()); }
};

/*
 * Loads the installed definition files and checks that they fit together: an office names a book
 * index, the index yields products, and each product leads to its specification, order form, input
 * form and stream list. The fixture holds a character set per language, and the display texts met
 * on the way are resolved against both. The index is stateful, so a level has to be loaded before
 * its list is read. The last two tests leave this chain and walk the installed folders for
 * checksums and for names that are text references.
 */
#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/CQVXXmlBookSpec.h"
#include "definitions/CQVXXmlCharaSet.h"
#include "definitions/CQVXXmlLanguage.h"
#include "definitions/CQVXXmlOffice.h"
#include "definitions/CQVXXmlOrderForm.h"
#include "definitions/CQVXXmlUIControlInput.h"
#include "definitions/CQVXXmlUIControlLabel.h"
#include "definitions/CQVXXmlUIControlSelect.h"
#include "definitions/TQVXXmlStreamList.h"
#include "definitions/TQVXXmlUIForm.h"
#include "definitions/TextReference.h"
#include "definitions/XmlChecksum.h"

#include "InstalledData.h"

#include "support/FakeDefinitionServices.h"
#include "support/FakeFoundationServices.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <set>

namespace {

// Joins by plain concatenation, so the folder has to end with a separator and the relative path
// must not start with one.
QString Definition(const QString& relative) { return InstalledDefinitionFolder() + relative; }

// One product's five values and the texts its levels show.
struct SProduct {
    // These five values together are the key that LoadSpecFiles takes later. They are held by
    // value, so they stay usable while the index loads other products.
    QString bookType, size, page, finish, colorSpace;
    // Kept as the index gives them, which may be a reference starting with #; ExpectDisplayText
    // resolves them.
    QStringList texts;
    // Path of the colour profile, relative to the definition folder.
    QString profile;
};

// Walks the book index level by level, as the product dialogs do.
std::vector<SProduct> WalkProducts(CQVXXmlBookIndex& index)
{
    std::vector<SProduct> products;
    for (const TQVXXMLValue& bookType : index.GetBookTypes()) {
        // The checks here are the non-fatal kind because the fatal ones need a function returning
        // void. After a failed load the walk goes on with whatever list the index holds.
        EXPECT_TRUE(index.LoadSizes(bookType.value)) << index.GetErrorText().toStdString();
        EXPECT_FALSE(index.GetSizes().empty()) << bookType.value.toStdString();
        // The loop runs over a copy because the loads inside it work on the same index. Without
        // the copy, a load that touched this list would pull it away under the loop. The page and
        // finish levels do the same.
        for (const TQVXXMLValue& size : std::vector(index.GetSizes())) {
            EXPECT_TRUE(index.LoadPages(bookType.value, size.value)) << index.GetErrorText().toStdString();
            EXPECT_FALSE(index.GetPages().empty());
            for (const TQVXXMLValue& page : std::vector(index.GetPages())) {
                EXPECT_TRUE(index.LoadFinishes(bookType.value, size.value, page.value));
                EXPECT_FALSE(index.GetFinishes().empty());
                for (const TQVXXMLValue& finish : std::vector(index.GetFinishes())) {
                    EXPECT_TRUE(index.LoadColorSpaces(bookType.value, size.value, page.value, finish.value));
                    EXPECT_FALSE(index.GetColorSpaces().empty());
                    // The innermost level loads nothing further, so it can read the index's own
                    // list.
                    for (const TQVXColorSpace& colorSpace : index.GetColorSpaces())
                        products.push_back({bookType.value, size.value, page.value, finish.value, colorSpace.value,
                                            {bookType.text, size.text, page.text, finish.text, colorSpace.text},
                                            colorSpace.filePath});
                }
            }
        }
    }
    return products;
}

// Gives each test fresh character sets for English and Japanese and the check that a text shows in
// both.
class InstalledCatalogue : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests can rely on both character
    // sets being loaded.
    void SetUp() override
    {
        for (const char* language : {"EN", "JA"}) {
            auto charset = std::make_unique<CQVXXmlCharaSet>();
            // Load reports success as 0, unlike the loaders further down that return true.
            ASSERT_EQ(charset->Load(Definition(QStringLiteral("charset_%1.xml").arg(QLatin1String(language)))), 0u)
                << charset->GetErrorText().toStdString();
            m_charsets.push_back(std::move(charset));
        }
    }

    // Every display text must show as a non-empty text in both languages,
    // and must not be a text variable: none has a value before the main
    // window exists.
    void ExpectDisplayText(const QString& text)
    {
        EXPECT_FALSE(text.startsWith(u'%')) << text.toStdString();
        for (const auto& charset : m_charsets) {
            QString resolved;
            // Text without a leading # is literal and counts as found without a lookup; the order
            // of the condition matters, as the lookup is skipped for it.
            const bool found = !text.startsWith(u'#') || charset->ResolveReference(text, &resolved);
            EXPECT_TRUE(found) << "unresolved: " << text.toStdString();
            // The second check catches a reference that is found but leads to nothing or only to
            // blanks, which the lookup alone would accept.
            EXPECT_FALSE(ResolveTextReference(charset.get(), text).trimmed().isEmpty()) << text.toStdString();
        }
    }

    // The two fakes are declared before the character sets, so they exist when SetUp loads those
    // and are destroyed after them.
    CFakeFoundationServices m_messages;
    CFakeDefinitionServices m_definitions;
    std::vector<std::unique_ptr<CQVXXmlCharaSet>> m_charsets;
};

TEST_F(InstalledCatalogue, OfficesAndLanguagesLoadWithTextsInBothLanguages)
{
    CQVXXmlOffice offices;
    ASSERT_EQ(offices.Load(Definition(QStringLiteral("office.xml"))), 0u) << offices.GetErrorText().toStdString();
    // Two offices that order by file, one that signs in to the service.
    ASSERT_EQ(offices.GetOffices().size(), 3u);
    // Sets drop duplicates: three offices may share values, and the test asks only that both types
    // and both units occur and no others.
    std::set<int> types, units;
    int online = 0;
    for (const TQVXXmlOffeceContent& office : offices.GetOffices()) {
        types.insert(office.type);
        units.insert(office.unit);
        online += office.connectServer;
        EXPECT_TRUE(office.selvaroFile.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(Definition(office.bookIndex))) << office.bookIndex.toStdString();
        ExpectDisplayText(office.text);
    }
    EXPECT_EQ(online, 1);
    EXPECT_EQ(types, (std::set<int>{0, 1}));
    EXPECT_EQ(units, (std::set<int>{1, 2}));

    CQVXXmlLanguage languages;
    ASSERT_EQ(languages.Load(Definition(QStringLiteral("language.xml"))), 0u) << languages.GetErrorText().toStdString();
    // Fatal, because the loop below indexes the list by position and would read past the end of a
    // shorter one.
    ASSERT_EQ(languages.GetLanguages().size(), 2u);
    // The order counts: each entry is compared with the language at the same place in the file.
    const std::pair<const char*, int> expected[] = {{"EN", 1252}, {"JA", 932}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TQVXXmlLanguageContent& language = languages.GetLanguages()[i];
        EXPECT_EQ(language.id, QLatin1String(expected[i].first));
        EXPECT_EQ(language.pdfEncoding, expected[i].second);
        // A separate object from the fixture's, here only to prove that the file named by the
        // language entry loads.
        CQVXXmlCharaSet charset;
        EXPECT_EQ(charset.Load(Definition(language.charset)), 0u) << language.charset.toStdString();
        ExpectDisplayText(language.text);
    }
}

TEST_F(InstalledCatalogue, EveryProductLoadsItsFilesAndProfile)
{
    CQVXXmlOffice offices;
    ASSERT_EQ(offices.Load(Definition(QStringLiteral("office.xml"))), 0u);
    for (const TQVXXmlOffeceContent& office : offices.GetOffices()) {
        SCOPED_TRACE(office.id.toStdString());
        CQVXXmlBookIndex index;
        ASSERT_EQ(index.Load(Definition(office.bookIndex)), 0u) << index.GetErrorText().toStdString();
        for (const TQVXXMLValue& bookType : index.GetBookTypes())
            ExpectDisplayText(bookType.text);

        // The whole index is walked first, which leaves it at the last product. The loop below
        // therefore passes all five values again for each product.
        const std::vector<SProduct> products = WalkProducts(index);
        ASSERT_GE(products.size(), 6u);
        std::set<QString> bookTypes;
        for (const SProduct& product : products) {
            SCOPED_TRACE((QStringList{product.bookType, product.size, product.page, product.finish}.join(u'/'))
                             .toStdString());
            bookTypes.insert(product.bookType);
            for (const QString& text : product.texts)
                ExpectDisplayText(text);

            // Little CMS returns null when it can't open or read the profile. The failure is
            // recorded and the remaining checks still run, so only an opened profile is closed.
            cmsHPROFILE profile = cmsOpenProfileFromFile(qPrintable(Definition(product.profile)), "r");
            EXPECT_NE(profile, nullptr) << product.profile.toStdString();
            if (profile)
                cmsCloseProfile(profile);

            ASSERT_TRUE(index.LoadSpecFiles(product.bookType, product.size, product.page, product.finish,
                                            product.colorSpace))
                << index.GetErrorText().toStdString();
            const TQVXBookSpecFiles files = index.GetSpecFiles();

            // The specification is selected by four values; the colour space plays no part in it,
            // only in finding the files.
            CQVXXmlBookSpec spec(product.bookType, product.size, product.page, product.finish);
            ASSERT_TRUE(spec.Verify(Definition(files.spec))) << spec.GetErrorText().toStdString();
            ASSERT_TRUE(spec.Load(Definition(files.spec))) << spec.GetErrorText().toStdString();
            // A reference into spec, so it may be used only up to the Clear call below.
            const auto& handler = spec.GetHandler();
            // Being fatal, this also makes sure that taking the last document further down is
            // valid.
            ASSERT_GE(handler.documents.size(), 2u);
            for (const TQVXDocument& document : handler.documents) {
                // A document names its white base by key, so a name missing from the map would
                // leave it without one.
                EXPECT_TRUE(handler.whiteBases.count(document.file)) << document.file.toStdString();
                ExpectDisplayText(document.text);
                ExpectDisplayText(document.pdftitle);
            }
            for (const auto& [id, whiteBase] : handler.whiteBases) {
                // Checked apart from existence, since an empty path would resolve to the
                // definition folder itself, which exists.
                EXPECT_FALSE(whiteBase->filePath.isEmpty()) << id.toStdString();
                EXPECT_TRUE(QFileInfo::exists(Definition(whiteBase->filePath))) << whiteBase->filePath.toStdString();
                EXPECT_GT(whiteBase->dpi, 0);
                EXPECT_FALSE(whiteBase->boxAreas.empty());
            }
            // Lay-flat books print their inner pages on spreads.
            if (product.bookType == u"LF") {
                EXPECT_EQ(handler.documents.back().file, QStringLiteral("spread"));
            }
            spec.Clear();

            CQVXXmlOrderForm orderForm;
            ASSERT_TRUE(orderForm.Verify(Definition(files.orderForm))) << orderForm.GetErrorText().toStdString();
            ASSERT_TRUE(orderForm.Load(Definition(files.orderForm))) << orderForm.GetErrorText().toStdString();
            QStringList subtypes;
            for (const TQVXOrderFormFont& font : orderForm.GetHandler().fonts)
                subtypes << font.subtype;
            // The sheet is Latin-1 in a font every reader has.
            EXPECT_EQ(subtypes, (QStringList{"Type1"}));
            EXPECT_FALSE(orderForm.GetHandler().streams.empty());
            // The writer names the fonts F0, F1, ... in their order: every
            // font a line shows in is one of them.
            static const QRegularExpression fontTag(QStringLiteral("/F(\\d+) "));
            // With the single font required above, /F0 passes as 0 < 1, while /F1 fails as 1 < 1.
            for (const TQVXXmlStreamOrder& stream : orderForm.GetHandler().streams) {
                QRegularExpressionMatchIterator tags = fontTag.globalMatch(stream.text);
                while (tags.hasNext())
                    EXPECT_LT(tags.next().captured(1).toInt(), int(subtypes.size())) << stream.text.toStdString();
            }

            TQVXXmlUIForm form;
            ASSERT_TRUE(form.Load(InstalledDefinitionFolder(), files.ui)) << form.errorText.toStdString();
            int selects = 0, inputs = 0;
            for (const auto& control : form.controls) {
                // The order window is as large as the form's area: a field
                // beyond it would run into the window's edge.
                const RECT& bounds = control->bounds;
                // Right and bottom may equal the form's size, so a control can touch the edge but
                // not cross it.
                EXPECT_TRUE(bounds.left >= 0 && bounds.top >= 0 && bounds.right <= form.width && bounds.bottom <= form.height)
                    << files.ui.toStdString() << ": a control at " << bounds.left << ", " << bounds.top << " to "
                    << bounds.right << ", " << bounds.bottom << " leaves the area of " << form.width << " x " << form.height;
                // The concrete class decides which texts are checked. A control of another kind
                // gets only the bounds check above.
                if (const auto* select = dynamic_cast<const CQVXXmlUIControlSelect*>(control.get())) {
                    ++selects;
                    ExpectDisplayText(select->name);
                    for (const auto& option : select->options)
                        ExpectDisplayText(option.text);
                } else if (const auto* input = dynamic_cast<const CQVXXmlUIControlInput*>(control.get())) {
                    ++inputs;
                    ExpectDisplayText(input->name);
                } else if (const auto* label = dynamic_cast<const CQVXXmlUIControlLabel*>(control.get())) {
                    ExpectDisplayText(label->text);
                }
            }
            // Exactly one select and one input are required per form; labels are not counted.
            EXPECT_EQ(selects, 1);
            EXPECT_EQ(inputs, 1);

            TQVXXmlStreamList streams;
            ASSERT_TRUE(streams.Load(InstalledDefinitionFolder(), files.xmlFormat)) << streams.errorText.toStdString();
            EXPECT_FALSE(streams.streams.empty());
        }
        // Compared once per office after its products, so each office has to offer all three book
        // types and no other.
        EXPECT_EQ(bookTypes, (std::set<QString>{"SC", "HC", "LF"}));
        EXPECT_FALSE(index.GetBookOpenMessage(QStringLiteral("LF")).isEmpty());
        ExpectDisplayText(index.GetBookOpenMessage(QStringLiteral("LF")));
    }
}

TEST_F(InstalledCatalogue, EveryDefinitionFileCarriesAValidChecksum)
{
    int files = 0;
    QDirIterator it(InstalledDefinitionFolder(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The preset pages are page-data files, checked by their import.
        if (path.contains(QLatin1String("/Preset/")))
            continue;
        // Counted after the preset pages are skipped, so the minimum below covers only files whose
        // checksum was checked.
        ++files;
        EXPECT_TRUE(VerifyFileChecksum(path)) << path.toStdString();
    }
    // Without a minimum, a wrong or empty folder would let the test pass with no file checked.
    EXPECT_GE(files, 12);
}

TEST_F(InstalledCatalogue, MaterialCategoriesAndPresetNamesResolveInBothLanguages)
{
    // The first run renames copied category folders and preset files whose
    // names are references to the texts of the user's language.
    int references = 0;
    // Folders are listed as well as files, because category names are carried by folders.
    QDirIterator it(InstalledDataPath(QString()), QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Drops only the last suffix, so a dot inside the reference stays part of the name that is
        // looked up.
        const QString name = it.fileInfo().completeBaseName();
        if (!name.startsWith(u'#'))
            continue;
        ++references;
        ExpectDisplayText(name);
    }
    // Guards against a walk that meets no references and so checks nothing.
    EXPECT_GE(references, 14);
}

} // namespace

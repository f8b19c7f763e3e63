// The language changed in the options while the program runs: every pane
// speaks the new language, and the lists keep naming their items as they
// did: the material lists without file extensions, the folder tabs as the
// option says (with them, the option's first value).

#include "AcceptanceTest.h"

#include "dialogs/CDialogOptionBase.h"
#include "dialogs/CDialogOptionLanguage.h"
#include "frame/CMainFrame.h"
#include "panes/CFolderPane.h"
#include "panes/CMaterialPane.h"
#include "panes/CQVXMaterialThumbnailWnd.h"
#include "platform/AppMessageNumbers.h"

#include "support/TestWait.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The options window answered with the language listed at `language`.
CModalAnswers::Answer ChooseLanguage(int language)
{
    return [language](QWidget* window) {
        auto* options = dynamic_cast<CDialogOptionBase*>(window);
        if (!options || !options->m_pageLanguage || !options->m_pageLanguage->m_cmbLanguage->isEnabled())
            return false;
        CModalAnswers::ChooseInList(options->m_pageLanguage->m_cmbLanguage, language);
        options->m_btnOk->click();
        return true;
    };
}

QStringList Captions(const CQVXThumbnailWnd* list)
{
    QStringList captions;
    for (int i = 0; i < list->GetItemCount(); ++i)
        captions << list->GetItemCaption(i);
    return captions;
}

} // namespace

TEST_F(CAcceptanceTest, AChangeOfLanguageRelabelsThePanesAndTheirItemsKeepTheirNames)
{
    // The materials listed with a book open; the language changes with none.
    StartWithNewBook();
    CMaterialPane& masks = MaterialPane(WM_QVX_APPLYSTENCIL);
    ShowMaterials(masks);
    const CQVXThumbnailWnd* photos = ShowFolder(PhotoFolder()).GetThumbnailWnd();
    const QStringList photoNames = Captions(photos);
    ASSERT_FALSE(photoNames.isEmpty());
    for (const QString& name : photoNames)
        EXPECT_TRUE(name.contains(u'.')) << name.toStdString();
    ChooseMenuItem({QStringLiteral("File"), QStringLiteral("Close the book")});
    ASSERT_TRUE(WaitUntil([this] { return Frame().GetProject() == nullptr; }));
    QComboBox* categories = masks.GetCategoryCombo();
    ASSERT_NE(categories, nullptr);
    const QString allInEnglish = categories->itemText(0);
    // What a screen reader calls the list box follows the language too.
    const QString nameInEnglish = categories->accessibleName();
    ASSERT_FALSE(nameInEnglish.isEmpty());
    const QStringList names = Captions(masks.GetMaterialList());
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_FALSE(name.contains(u'.')) << name.toStdString();

    // Japanese (the list's "choose" line, English, Japanese), then English again.
    m_answers.Expect(QStringLiteral("options: Japanese"), ChooseLanguage(2));
    ChooseMenuItem({QStringLiteral("Tools"), QStringLiteral("Options...")});
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }));
    ASSERT_TRUE(WaitUntil([&] { return categories->itemText(0) != allInEnglish; }))
        << "the mask pane's list box stays English";
    EXPECT_TRUE(WaitUntil([&] { return categories->accessibleName() != nameInEnglish; }))
        << "the list box keeps its English name";
    EXPECT_EQ(Captions(masks.GetMaterialList()), names);
    EXPECT_EQ(Captions(photos), photoNames);

    m_answers.Expect(QStringLiteral("options: English"), ChooseLanguage(1));
    QAction* options = Frame().Action(ID_QVX_OPTIONS);
    ASSERT_NE(options, nullptr);
    options->trigger();
    ASSERT_TRUE(WaitUntil([this] { return m_answers.AllAnswered(); }));
    EXPECT_TRUE(WaitUntil([&] { return categories->itemText(0) == allInEnglish; }))
        << categories->itemText(0).toStdString();
    EXPECT_TRUE(WaitUntil([&] { return categories->accessibleName() == nameInEnglish; }))
        << categories->accessibleName().toStdString();
    EXPECT_EQ(Captions(masks.GetMaterialList()), names);
    EXPECT_EQ(Captions(photos), photoNames);
    ExpectReadable(VisibleTexts(), QStringLiteral("back in English"));
}

// A text the user typed over a page template's explanatory text takes its
// place when the template places its texts again: the nearest explanation
// goes, once for each such text, and nothing else does.

#include "model/ReplacedDescriptions.h"

#include "model/CQVXGroupObject.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"

#include "support/FakeModelServices.h"

#include <gtest/gtest.h>

namespace {

// Builds small pages of text objects by hand, has RemoveReplacedDescriptions clear explanations
// from them, and compares the words that remain. What a text is lies in two flags: an explanation
// carries description, a text typed over one carries replacedDescription, and the page's own text
// carries neither. The list of template objects has to be taken once the template's texts are on
// the page and before others are added, because that list is what tells the template's
// explanations from later ones.
enum EKind { kExplanation, kTypedOver, kOwn };

CQVX_LayerObject_Text* AddText(CQVXLayerManager& page, const QString& words, double top, EKind kind)
{
    auto text = std::make_unique<CQVX_LayerObject_Text>();
    text->text = words;
    text->rect = CKD_RectW(1000, top, 9000, top + 1000);
    text->description = kind == kExplanation ? 1 : 0;
    text->replacedDescription = kind == kTypedOver ? 1 : 0;
    // The address is taken before the move, since the page holds the object from then on; the
    // returned pointer does not own it.
    CQVX_LayerObject_Text* added = text.get();
    page.AddObject(std::move(text));
    return added;
}

std::vector<const CKD_LayerObjBase*> Objects(const CQVXLayerManager& page)
{
    std::vector<const CKD_LayerObjBase*> objects;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        objects.push_back(page.GetObjectAt(i));
    return objects;
}

QStringList Texts(const CQVXLayerManager& page)
{
    QStringList texts;
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(page.GetObjectAt(i)))
            texts << text->text;
    return texts;
}

TEST(ReplacedDescriptions, EachTextTypedOverTakesThePlaceOfTheNearestExplanation)
{
    struct Case {
        const char* what;
        std::vector<std::pair<QString, double>> typedOver; // text, top
        QStringList left;
    };
    // Tops decide what is nearest. Summer at 6500 is 1500 from Subtitle and 2500 from Date, so
    // Subtitle goes. A at 0 takes Title, which leaves B at 500 with Subtitle, 4500 away, rather
    // than Date at 8500. With four typed texts the three explanations run out and the last one
    // removes nothing.
    const Case cases[] = {
        {"none typed over", {}, {"Title", "Subtitle", "Date", "own"}},
        {"the subtitle, moved", {{"Summer", 6500}}, {"Title", "Date", "own", "Summer"}},
        {"two near the title", {{"A", 0}, {"B", 500}}, {"Date", "own", "A", "B"}},
        {"more than there are", {{"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}, {"own", "A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        CFakeModelServices services;
        CQVXLayerManager page;
        AddText(page, "Title", 1000, kExplanation);
        AddText(page, "Subtitle", 5000, kExplanation);
        AddText(page, "Date", 9000, kExplanation);
        const std::vector<const CKD_LayerObjBase*> templateObjects = Objects(page);
        // A picture of the page's own goes below the texts.
        page.AddObject(std::make_unique<CQVX_LayerObject_Box>());
        AddText(page, "own", 5000, kOwn);
        for (const auto& [words, top] : c.typedOver)
            AddText(page, words, top, kTypedOver);

        RemoveReplacedDescriptions(page, templateObjects);

        EXPECT_EQ(Texts(page), c.left) << c.what;
    }
}

TEST(ReplacedDescriptions, OnlyTheTemplatesOwnUngroupedExplanationsGo)
{
    CFakeModelServices services;
    CQVXLayerManager page;
    // The template grouped its title with a box; a later explanation is not the template's.
    CQVX_LayerObject_Text* grouped = AddText(page, "Title", 1000, kExplanation);
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    CKD_LayerObjBase* member = box.get();
    page.AddObject(std::move(box));
    auto group = std::make_unique<CQVXGroupObject>();
    // A grouped title still counts among the page's objects, so it enters the template list below;
    // only its membership here spares it from Summer, which has the same top.
    group->members = {grouped, member};
    page.AddGroup(std::move(group));
    const std::vector<const CKD_LayerObjBase*> templateObjects = Objects(page);
    AddText(page, "Later", 1000, kExplanation);
    AddText(page, "Summer", 1000, kTypedOver);

    RemoveReplacedDescriptions(page, templateObjects);

    EXPECT_EQ(Texts(page), (QStringList{"Title", "Later", "Summer"}));
    EXPECT_EQ(page.GetGroupCount(), 1);
}

} // namespace

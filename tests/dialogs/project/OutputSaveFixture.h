#pragma once
// Pages and page definitions for the box, guide-line and page-template
// save tests, and the save dialogs with their name prompt scripted.

#include "definitions/CQVXXmlBox.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>

struct TFixtureArea {
    const char* name;
    RECT inner;
    RECT outer;
};

inline std::unique_ptr<CQVXXmlBox> FixtureBoxSet(const char* id, std::initializer_list<TFixtureArea> areas)
{
    auto set = std::make_unique<CQVXXmlBox>(QString::fromUtf8(id), QStringLiteral("#name_") + QString::fromUtf8(id));
    for (const TFixtureArea& area : areas)
        set->offsets.insert(QString::fromUtf8(area.name), CQVXXmlBox::TQVXBoxRect{area.inner, area.outer});
    return set;
}

// Two box definitions in the internal unit: "SetA" with the overlapping
// areas "b" and "a" (added in that order; "a" comes first by name) and
// "SetB" with one area.
inline void FillFixtureSpec(CPageWhiteBase& spec)
{
    spec.dpi = 300;
    spec.pageWidth = 1000;
    spec.pageHeight = 500;
    spec.finishArea = CKD_RectW(0, 0, 1000, 500);
    spec.boxAreas.push_back(FixtureBoxSet("SetA", {{"b", {600, 100, 900, 400}, {450, 0, 1000, 500}},
                                                   {"a", {100, 100, 400, 400}, {0, 0, 500, 500}}}));
    spec.boxAreas.push_back(FixtureBoxSet("SetB", {{"c", {0, 0, 1000, 500}, {0, 0, 1000, 500}}}));
}

struct TFixtureBox {
    CKD_RectW rect;
    double angle = 0.0;
    int illustration = 0;
    int description = 0;
};

inline std::unique_ptr<CQVX_LayerObject_Box> FixtureBox(const TFixtureBox& spec)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->rect = spec.rect;
    box->angle = spec.angle;
    box->illustration = spec.illustration;
    box->description = spec.description;
    return box;
}

// A page of the book definition (internal unit) holding the boxes bottom first.
inline void FillFixturePage(CQVXLayerManager& page, const CPageWhiteBase& spec,
                            std::initializer_list<TFixtureBox> boxes)
{
    page.SetPageSpec(&spec);
    page.SetPageSize(spec.pageWidth, spec.pageHeight);
    for (const TFixtureBox& box : boxes)
        page.AddObject(FixtureBox(box));
}

// A save dialog whose name prompt answers from a script (an empty script
// cancels) and keeps the captions it was asked with.
template <class TDialog>
class TScriptedSave : public TDialog {
public:
    using TDialog::TDialog;
    using TDialog::keyPressEvent;

    QStringList answers;
    std::vector<int> captions;

protected:
    bool AskText(int caption, int, int, QString* text) override
    {
        captions.push_back(caption);
        if (answers.isEmpty())
            return false;
        *text = answers.takeFirst();
        return true;
    }
};

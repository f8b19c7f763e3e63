// What the selection trackers ask of the page view during a drag (its scroll
// position, a snapshot of its client area, the frames they show, scrolling at
// the edge, the current object) as the fake of tests/support answers it and
// as the page view's own tracker host answers it over a real page. The same
// cases run on both.

#include "PageViewFixture.h"

#include "support/FakeTrackerView.h"

#include <QImage>
#include <QPainter>

#include <array>

namespace {

enum class ECurrent { None, Text, JustifiedVerticalText, Line, Box };

// A page view showing a page of a text, a justified vertical text, a line and
// an image box without a picture, fitted into the view.
class CRealTrackerView {
public:
    explicit CRealTrackerView(PageViewTest& world) : m_world(world)
    {
        auto page = world.NewPage();
        auto text = PageViewTest::Text(PageViewTest::Px(20, 20, 120, 60));
        auto vertical = PageViewTest::Text(PageViewTest::Px(20, 80, 60, 200));
        vertical->equalSpacing = 1;
        vertical->vertical = 1;
        auto line = PageViewTest::Line(40000, 60000, 80000, 70000);
        auto box = PageViewTest::Box(PageViewTest::Px(250, 50, 350, 150));
        const std::array<const CKD_LayerObjBase*, 4> objects = {text.get(), vertical.get(), line.get(), box.get()};
        page->AddObject(std::move(text));
        page->AddObject(std::move(vertical));
        page->AddObject(std::move(line));
        page->AddObject(std::move(box));
        for (std::size_t i = 0; i < objects.size(); ++i)
            m_indices[i + 1] = PageViewTest::IndexOf(*page, objects[i]);
        world.settings.display.showSmartGuide = 0;
        world.Open(*page);
    }

    IQVXTrackerView& View() { return m_world.view->TrackerHost(); }
    QRect ClientArea() const
    {
        RECT area;
        m_world.view->GetViewClientRect(&area, true);
        return QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
    }
    QSize ClientSize() const { return m_world.view->viewport()->size(); }
    void MakeCurrent(ECurrent current)
    {
        m_world.view->Session().SelectLayerObject(m_indices[std::size_t(current)], false);
    }
    // Zoomed in, the page overflows the view and it has room to scroll.
    void LetScroll() { m_world.view->SetZoom(2.0, POINT{200, 150}); }
    // What the screen shows now.
    QImage Shown() const { return m_world.view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private:
    PageViewTest& m_world;
    // The page's object indices by kind; none is -1.
    std::array<int, 5> m_indices{-1, -1, -1, -1, -1};
};

// The fake, scripted as the page view above answers.
class CFakeSubject {
public:
    explicit CFakeSubject(PageViewTest&) {}

    IQVXTrackerView& View() { return m_fake; }
    QRect ClientArea() const { return QRect(QPoint(), m_fake.client.size()); }
    QSize ClientSize() const { return m_fake.client.size(); }
    void MakeCurrent(ECurrent current)
    {
        m_fake.current = SQVXTrackerObjectInfo();
        m_fake.current.isText = current == ECurrent::Text || current == ECurrent::JustifiedVerticalText;
        m_fake.current.justified = m_fake.current.vertical = current == ECurrent::JustifiedVerticalText;
        m_fake.current.isLine = current == ECurrent::Line;
    }
    // The page view steps by ten pixels.
    void LetScroll() { m_fake.scrollSteps = {QPointF(-10, 0)}; }
    QImage Shown() const { return m_fake.shown.isNull() ? m_fake.client : m_fake.shown; }

private:
    CFakeTrackerView m_fake{QSize(406, 326), QColor(210, 215, 220)};
};

template <class TSubject>
class TrackerViewContract : public PageViewTest {
protected:
    TSubject subject{*this};
};

using Subjects = ::testing::Types<CFakeSubject, CRealTrackerView>;
TYPED_TEST_SUITE(TrackerViewContract, Subjects);

TYPED_TEST(TrackerViewContract, TheCurrentObjectIsDescribedByItsKind)
{
    struct Case {
        ECurrent current;
        SQVXTrackerObjectInfo info;
    };
    const Case cases[] = {
        {ECurrent::Text, {true, false, false, false}},
        {ECurrent::JustifiedVerticalText, {true, false, true, true}},
        {ECurrent::Line, {false, true, false, false}},
        {ECurrent::None, {}},
        {ECurrent::Box, {}},
    };
    for (const Case& c : cases) {
        this->subject.MakeCurrent(c.current);
        const SQVXTrackerObjectInfo info = this->subject.View().GetCurrentObjectInfo();
        const int kind = int(c.current);
        EXPECT_EQ(info.isText, c.info.isText) << kind;
        EXPECT_EQ(info.isLine, c.info.isLine) << kind;
        EXPECT_EQ(info.justified, c.info.justified) << kind;
        EXPECT_EQ(info.vertical, c.info.vertical) << kind;
    }
}

TYPED_TEST(TrackerViewContract, TheEdgeScrollsOnlyOutsideTheClientAreaAndMovesTheScrollPosition)
{
    this->subject.LetScroll();
    IQVXTrackerView& view = this->subject.View();
    const QRect area = this->subject.ClientArea();
    const QPoint before = view.GetScrollPosition();
    const QPointF last = QPointF(area.bottomRight()) + QPointF(0.5, 0.5);
    for (const QPointF inside : {QPointF(area.center()), QPointF(area.topLeft()), last}) {
        EXPECT_EQ(view.AutoScrollAtEdge(inside), QPointF()) << inside.x() << "," << inside.y();
        EXPECT_EQ(view.GetScrollPosition(), before);
    }
    // Just past the right edge the page moves left, and so does the scroll
    // position.
    const QPointF step = view.AutoScrollAtEdge(QPointF(area.right() + 1, area.center().y()));
    EXPECT_EQ(step, QPointF(-10, 0));
    EXPECT_EQ(view.GetScrollPosition(), before + step.toPoint());
}

TYPED_TEST(TrackerViewContract, AFrameShowsInPlaceOfTheViewUntilItIsEnded)
{
    IQVXTrackerView& view = this->subject.View();
    const QImage own = view.GrabClientArea().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(own.size(), this->subject.ClientSize());
    EXPECT_EQ(this->subject.Shown(), own);

    QImage frame(own.size(), QImage::Format_RGB32);
    frame.fill(QColor(200, 30, 120));
    view.ShowTrackerFrame(frame);
    EXPECT_EQ(this->subject.Shown(), frame);
    // A snapshot taken meanwhile is of the view itself, never of the frame.
    EXPECT_EQ(view.GrabClientArea().convertToFormat(QImage::Format_RGB32), own);

    view.ShowTrackerFrame(QImage());
    EXPECT_EQ(this->subject.Shown(), own);
}

TYPED_TEST(TrackerViewContract, NoGuidesShownAndNoPictureToExchangeLeaveTheFrameAlone)
{
    this->subject.MakeCurrent(ECurrent::Box);
    IQVXTrackerView& view = this->subject.View();
    QImage frame(this->subject.ClientSize(), QImage::Format_RGB32);
    frame.fill(Qt::white);
    const QImage before = frame.copy();
    {
        QPainter painter(&frame);
        view.DrawSmartGuides(&painter, {QPointF(100, 100), QPointF(150, 120)});
        view.UpdateSwapTargetBox(&painter);
    }
    view.EndSwapTarget(POINT{100, 100});
    EXPECT_EQ(frame, before);
}

}  // namespace

/*
 * Builds small widget trees and checks how keyboard focus moves through them. The list made by
 * FocusStopsOf is also what FocusStopHolding searches, so the indices expected there follow from
 * the order checked first. Movement inside a tool bar is separate and goes through NextBarButton.
 */
#include "ui/FocusStops.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QToolButton* BarButton(QToolBar& bar, const QString& name)
{
    auto* button = new QToolButton(&bar);
    button->setObjectName(name);
    // The buttons refuse focus on their own, so the bar's stop cannot be found from their focus
    // policy.
    button->setFocusPolicy(Qt::NoFocus);
    bar.addWidget(button);
    return button;
}

} // namespace

TEST(FocusStops, ControlsInTheirOrderAndABarsButtonsAsOneStopAfterItsFields)
{
    QWidget part;
    auto* layout = new QVBoxLayout(&part);
    auto* bar = new QToolBar(&part);
    layout->addWidget(bar);
    QToolButton* first = BarButton(*bar, QStringLiteral("first"));
    // Made without a parent; addWidget hands it over to the bar.
    auto* field = new QLineEdit;
    bar->addWidget(field);
    QToolButton* second = BarButton(*bar, QStringLiteral("second"));
    QToolButton* off = BarButton(*bar, QStringLiteral("off"));
    off->setEnabled(false);
    auto* box = new QComboBox(&part);
    box->setEditable(true);
    layout->addWidget(box);
    auto* disabled = new QLineEdit(&part);
    disabled->setEnabled(false);
    layout->addWidget(disabled);
    auto* hidden = new QLineEdit(&part);
    layout->addWidget(hidden);
    auto* container = new QWidget(&part);
    auto* inner = new QListView(container);
    new QVBoxLayout(container);
    container->layout()->addWidget(inner);
    layout->addWidget(container);
    part.show();
    hidden->hide();

    const std::vector<TFocusStop> stops = FocusStopsOf(&part);
    // The disabled field, the hidden field and the plain container add no stops of their own.
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[0].widget, field) << "a bar's fields come before its buttons";
    EXPECT_EQ(stops[1].widget, first);
    EXPECT_EQ(stops[1].buttons, bar);
    EXPECT_EQ(stops[2].widget, box) << "a box's own field is a part of it";
    EXPECT_EQ(stops[3].widget, inner);

    EXPECT_EQ(FocusStopHolding(stops, second), 1) << "any of the bar's buttons holds the bar's stop";
    EXPECT_EQ(FocusStopHolding(stops, inner), 3);
    EXPECT_EQ(FocusStopHolding(stops, disabled), -1);

    // The arrow keys go round the bar's buttons that can be pressed.
    EXPECT_EQ(NextBarButton(*bar, first, true), second);
    // With the third button disabled, two remain, so a step past the last wraps to the first and a
    // step back from the first reaches the second.
    EXPECT_EQ(NextBarButton(*bar, second, true), first);
    EXPECT_EQ(NextBarButton(*bar, first, false), second);
}

TEST(FocusStops, AnEditorThatTypesTabKeepsIt)
{
    QPlainTextEdit text;
    // QPlainTextEdit inserts tabs by default, until tabChangesFocus is set.
    EXPECT_TRUE(TakesTabItself(&text));
    text.setTabChangesFocus(true);
    EXPECT_FALSE(TakesTabItself(&text));
    QLineEdit line;
    EXPECT_FALSE(TakesTabItself(&line));
}

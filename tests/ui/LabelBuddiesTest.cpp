/*
 * Builds a dialog whose labels stand before different kinds of neighbours, then checks the buddies
 * TieLabelsToFields gives them. The creation order of the widgets is the test data, because
 * children are looked at in that order; moving a line changes what is tested. Ties made beforehand
 * must survive the call.
 */
#include "ui/LabelBuddies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

TEST(LabelBuddies, EachLabelNamesTheFieldMadeRightAfterIt)
{
    QWidget dialog;
    auto* guide = new QLabel(QStringLiteral("Enter your details."), &dialog);
    auto* nameLabel = new QLabel(QStringLiteral("Name:"), &dialog);
    auto* name = new QLineEdit(&dialog);
    auto* beforeButton = new QLabel(QStringLiteral("Note"), &dialog);
    // The button stands between the label and the line edit, so neither the button nor the field
    // behind it gets tied.
    new QPushButton(QStringLiteral("OK"), &dialog);
    auto* untied = new QLineEdit(&dialog);
    auto* kept = new QLabel(QStringLiteral("Kept:"), &dialog);
    auto* keptField = new QComboBox(&dialog);
    kept->setBuddy(keptField);
    auto* spinLabel = new QLabel(QStringLiteral("Copies:"), &dialog);
    auto* spin = new QSpinBox(&dialog);
    auto* group = new QGroupBox(&dialog);
    auto* innerLabel = new QLabel(QStringLiteral("Size:"), group);
    auto* inner = new QComboBox(group);
    auto* beforeCheck = new QLabel(QStringLiteral("Options"), &dialog);
    new QCheckBox(QStringLiteral("Twice"), &dialog);

    TieLabelsToFields(&dialog);

    EXPECT_EQ(guide->buddy(), nullptr) << "a label before another label names nothing";
    EXPECT_EQ(nameLabel->buddy(), name);
    EXPECT_EQ(beforeButton->buddy(), nullptr) << "a button keeps its own text";
    EXPECT_EQ(kept->buddy(), keptField) << "a label tied already stays tied";
    EXPECT_EQ(spinLabel->buddy(), spin);
    EXPECT_EQ(innerLabel->buddy(), inner) << "labels inside a container name its fields";
    EXPECT_EQ(beforeCheck->buddy(), nullptr);
    // The field after the button has no label of its own.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        EXPECT_NE(label->buddy(), untied);
}

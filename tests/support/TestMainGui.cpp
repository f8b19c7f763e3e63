// Entry point of the test programs of the layers below the widgets.

#include "TestUserRoot.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PrepareTestProcess();
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    InstallTemporaryUserRoot();
    return RUN_ALL_TESTS();
}

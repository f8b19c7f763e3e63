// Entry point of the test programs of widgets and application windows.

#include "TestUserRoot.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PrepareTestProcess();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    InstallTemporaryUserRoot();
    return RUN_ALL_TESTS();
}

// Test entry for the widget library: one QApplication per binary, offscreen.
#include <QApplication>
#include <gtest/gtest.h>

#include "common/test_env.h"

int main(int argc, char** argv)
{
    setUpTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// Test entry for the libraries without widgets: one QCoreApplication per binary.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "common/test_env.h"

int main(int argc, char** argv)
{
    setUpTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

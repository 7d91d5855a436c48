// Entry of every test program: a fresh settings and data folder for this
// process (each discovered test runs in a process of its own), the offscreen
// platform and an application object.
#include "tests/support/test_env.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    vistrel::test::prepareEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

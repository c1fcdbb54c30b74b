// Test entry point for code without a display: a QCoreApplication exists for the whole run, so tests may use event
// loops, timers, processes and local sockets.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

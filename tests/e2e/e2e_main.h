#pragma once

#include "tests/e2e/desktop.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>

namespace zanto::e2e {

// The main() of an end-to-end test program: without an X server it reports itself skipped
// (scripts/test runs the tests under xvfb-run), otherwise it runs the test object's slots.
template <typename Test> int runE2eTest(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("SKIP: DISPLAY is not set; the end-to-end tests need an X server "
                  "(scripts/test runs them under xvfb-run)");
        return kSkipped;
    }
    QCoreApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zanto::e2e

#pragma once

// For tests that start the built program: it comes first on their command
// line, and the rest is Qt Test's.
//   tst_x PROGRAM [Qt Test options]

#include <QCoreApplication>
#include <QTest>
#include <cstdio>

// Runs `Test` with the program's path in `program`.
template <typename Test> int testBuiltProgram(int argc, char *argv[], QString &program)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [Qt Test options]\n", argv[0]);
        return 2;
    }
    program = QString::fromLocal8Bit(argv[1]);
    argv[1] = argv[0];
    int testArgc = argc - 1;
    QCoreApplication app(testArgc, argv + 1);
    Test test;
    return QTest::qExec(&test, testArgc, argv + 1);
}

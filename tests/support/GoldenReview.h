#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A golden file is never written over: with TESS_WRITE_GOLDEN=1 the output
// goes beside it as "<name>.new" for a reading against the rules, and the
// test fails, so that a regenerating run cannot pass for a checked one.
inline void WriteGoldenForReview(const QString& golden, const QByteArray& actual)
{
    if (qEnvironmentVariableIntValue("TESS_WRITE_GOLDEN") == 0)
        return;
    QFile f(golden + QStringLiteral(".new"));
    const bool written = f.open(QIODevice::WriteOnly) && f.write(actual) == actual.size();
    ADD_FAILURE() << (written ? "written for review, not compared: " : "could not write: ")
                  << f.fileName().toStdString();
}

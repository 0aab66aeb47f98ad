#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QString>

// The fixture folder, found from the test program's folder: the path is
// relative so that compiles do not depend on where the checkout lies, and
// a compiler cache serves every clone.
inline QString FixturePath(const QString& relative = {})
{
    const QString root = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" TESS_FIXTURES_FROM_BIN));
    return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
}
